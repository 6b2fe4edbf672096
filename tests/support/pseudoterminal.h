#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <functional>

namespace qx7::test {

/// Runs the event loop until `done` holds or the time is up; returns `done()`.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    return done();
}

/// A pseudo-terminal whose slave end the code under test opens as its serial port while
/// the test plays the module on the master end and reads exactly what reached it. Every
/// read keeps the event loop running, so the port can write meanwhile.
class Pty
{
public:
    Pty()
    {
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
            return;
        termios raw{};
        ::tcgetattr(m_slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_path = QString::fromLocal8Bit(::ttyname(m_slave));
    }
    ~Pty()
    {
        closeMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    bool isValid() const { return m_master >= 0 && !m_path.isEmpty(); }
    QString slavePath() const { return m_path; }
    int masterFd() const { return m_master; }

    void write(const QByteArray &bytes) const
    {
        qsizetype done = 0;
        while (m_master >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, bytes.size() - done);
            if (n > 0)
                done += n;
            else if (n < 0 && errno != EAGAIN)
                break;
            else
                pollFor(POLLOUT, 10);
        }
    }

    /// Exactly `count` bytes, or what arrived before the time ran out.
    QByteArray read(qsizetype count, int timeoutMs = 5000)
    {
        fill([&] { return m_pending.size() >= count; }, timeoutMs);
        return take(count);
    }

    /// One line up to and including CR LF (or what came before the time ran out).
    QByteArray readLine(int timeoutMs = 5000)
    {
        fill([&] { return m_pending.contains("\r\n"); }, timeoutMs);
        const qsizetype end = m_pending.indexOf("\r\n");
        return take(end < 0 ? m_pending.size() : end + 2);
    }

    /// Up to `count` CR LF terminated lines, as they came.
    QByteArray readLines(int count, int timeoutMs = 5000)
    {
        fill([&] { return m_pending.count("\r\n") >= count; }, timeoutMs);
        qsizetype end = 0;
        for (int i = 0; i < count; ++i) {
            const qsizetype next = m_pending.indexOf("\r\n", end);
            if (next < 0)
                return take(m_pending.size());
            end = next + 2;
        }
        return take(end);
    }

    /// Whatever arrives within the given time (nothing waited for by default).
    QByteArray readFor(int ms)
    {
        fill([] { return false; }, ms);
        return take(m_pending.size());
    }
    QByteArray readAvailable(int waitMs = 0) { return readFor(waitMs); }

    /// The far end goes away, as when a USB adapter is pulled out.
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    QByteArray take(qsizetype count)
    {
        const QByteArray out = m_pending.left(count);
        m_pending.remove(0, out.size());
        return out;
    }

    void fill(const std::function<bool()> &enough, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        drain();
        while (!enough() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            pollFor(POLLIN, 2);
            drain();
        }
    }

    void drain()
    {
        char buffer[4096];
        while (m_master >= 0) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                return;
            m_pending.append(buffer, n);
        }
    }

    void pollFor(short events, int ms) const
    {
        pollfd p{m_master, events, 0};
        ::poll(&p, 1, ms);
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QByteArray m_pending;
};

} // namespace qx7::test
