/*
 * Drives the PC end of a pseudo-terminal for tests. Opening sets the device raw and non-blocking,
 * and writes retry until every byte is sent or 5 s pass. Every read goes through fill, which polls
 * once and takes up to 4096 bytes into a shared buffer; readFor, readUntil and readResponse then
 * cut their results from that buffer. readResponse relies on responseEnd to frame either a CR LF
 * line or a counted data frame. Closing discards the buffer, so a reopened client starts empty.
 */
#include "ptyclient.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace qx7::test {

namespace {
// Returns -1 for a non-hex character so that responseEnd can fall back to CR LF framing.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

PtyClient::~PtyClient()
{
    close();
}

bool PtyClient::open(const QString &path)
{
    close();
    // Closing first means reopening never keeps the old descriptor or its buffered bytes.
    // Non-blocking mode lets every wait go through poll with a time limit.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    termios tio{};
    // Raw mode turns off echo, line editing and CR/LF translation, so bytes compare exactly. If
    // tcgetattr fails, the port still counts as open.
    if (::tcgetattr(m_fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_fd, TCSANOW, &tio);
    }
    return true;
}

void PtyClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
}

bool PtyClient::write(QByteArrayView bytes)
{
    qsizetype done = 0;
    const QDeadlineTimer deadline(5000);
    while (m_fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (deadline.hasExpired())
                return false;
            pollfd pfd{m_fd, POLLOUT, 0};
            ::poll(&pfd, 1, 10);
        } else {
            return false;
        }
    }
    return done == bytes.size();
}

bool PtyClient::fill(int timeoutMs)
{
    if (m_fd < 0)
        return false;
    pollfd pfd{m_fd, POLLIN, 0};
    // Returns false on time-out or error. Each call does at most one read.
    if (::poll(&pfd, 1, std::max(0, timeoutMs)) <= 0)
        return false;
    char chunk[4096];
    const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
    if (n <= 0)
        return false;
    m_buffer.append(chunk, n);
    return true;
}

QByteArray PtyClient::readFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    // Keeps collecting until the time is up, even after data has arrived, then hands over
    // everything including bytes buffered earlier.
    while (!deadline.hasExpired())
        fill(int(deadline.remainingTime()));
    return std::exchange(m_buffer, {});
}

QByteArray PtyClient::readUntil(QByteArrayView marker, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype at = m_buffer.indexOf(marker);
        if (at >= 0) {
            const QByteArray out = m_buffer.left(at + marker.size());
            m_buffer.remove(0, out.size());
            return out;
        }
        if (deadline.hasExpired())
            return {};
        // The wait is at least 1 ms, so a nearly expired deadline still polls once.
        fill(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

qsizetype PtyClient::responseEnd() const
{
    const qsizetype star = m_buffer.indexOf('*');
    // The buffer must reach star + 3, the place where "=" belongs.
    if (star < 0 || m_buffer.size() < star + 4)
        return -1;
    const QByteArray code = m_buffer.mid(star + 1, 2);
    qsizetype countAt = -1;
    // DR and PR put a two-digit hex count right after "=", while DS and DC put it two characters
    // later. For "*DR=03abc\r\n", the count 03 sits at star + 4, so the end is star + 4 + 2 + 3 +
    // 2 = star + 11, just past the CR LF.
    if (code == "DR" || code == "PR")
        countAt = star + 4;
    else if (code == "DS" || code == "DC")
        countAt = star + 6;
    if (countAt >= 0 && m_buffer.at(star + 3) == '=') {
        if (m_buffer.size() < countAt + 2)
            return -1;
        const int hi = hexDigit(m_buffer.at(countAt));
        const int lo = hexDigit(m_buffer.at(countAt + 1));
        if (hi >= 0 && lo >= 0) {
            const qsizetype end = countAt + 2 + hi * 16 + lo + 2;
            return m_buffer.size() >= end ? end : -1;
        }
    }
    // Other codes, and counts that are not hex, end at the first CR LF after the "*".
    const qsizetype crlf = m_buffer.indexOf("\r\n", star);
    return crlf < 0 ? -1 : crlf + 2;
}

QByteArray PtyClient::readResponse(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype end = responseEnd();
        if (end >= 0) {
            const QByteArray out = m_buffer.left(end);
            // Any bytes before the "*" leave together with the response.
            m_buffer.remove(0, end);
            return out;
        }
        if (deadline.hasExpired())
            return {};
        fill(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

QByteArray PtyClient::request(QByteArrayView command, int timeoutMs)
{
    QByteArray line = command.toByteArray();
    // append changes line in place, so the CR LF is both sent and kept.
    if (!write(line.append("\r\n")))
        return {};
    return readResponse(timeoutMs);
}

void PtyClient::discard(int ms)
{
    readFor(ms);
    m_buffer.clear();
}

} // namespace qx7::test
