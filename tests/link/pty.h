#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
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
/// the test plays the module on the master end.
class Pty
{
public:
    Pty()
    {
        char name[128] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) {
            m_path = QString::fromLocal8Bit(name);
            ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pty()
    {
        if (m_master >= 0) {
            ::close(m_master);
        }
        if (m_slave >= 0) {
            ::close(m_slave);
        }
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_path; }

    void write(const QByteArray &bytes) const
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, bytes.size() - done);
            if (n > 0) {
                done += n;
            } else {
                pollFor(POLLOUT, 10);
            }
        }
    }

    /// Everything that reaches the master end until `count` bytes are in or the time is up;
    /// the event loop keeps running meanwhile so the port can write.
    QByteArray read(qsizetype count, int timeoutMs = 5000)
    {
        fill([&] { return m_pending.size() >= count; }, timeoutMs);
        const QByteArray out = m_pending.left(count);
        m_pending.remove(0, out.size());
        return out;
    }

    /// One line up to and including CR LF (or what came before the time ran out).
    QByteArray readLine(int timeoutMs = 5000)
    {
        fill([&] { return m_pending.contains("\r\n"); }, timeoutMs);
        const qsizetype end = m_pending.indexOf("\r\n");
        const QByteArray line = end < 0 ? m_pending : m_pending.left(end + 2);
        m_pending.remove(0, line.size());
        return line;
    }

    /// Whatever arrives within the given time.
    QByteArray readFor(int ms)
    {
        fill([] { return false; }, ms);
        const QByteArray out = m_pending;
        m_pending.clear();
        return out;
    }

private:
    void fill(const std::function<bool()> &enough, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        drain();
        while (!enough() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            pollFor(POLLIN, 2);
            drain();
        }
    }

    void drain()
    {
        char buffer[512];
        for (;;) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0) {
                return;
            }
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
