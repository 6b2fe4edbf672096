/*
 * A pseudo-terminal pair stands in for the serial line. Both ends are raw and the master is
 * non-blocking. Reads poll the master while processing events, so the tool under test, running in
 * the same thread, can write in between. Writes retry until every byte has been accepted.
 */
#include "pseudoterminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace qx7::test {

PseudoTerminal::PseudoTerminal()
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        // On failure both descriptors are -1: isValid reports false and the destructor closes
        // nothing.
        m_master = m_slave = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    // Raw on both sides: the wire carries bytes, not terminal lines.
    for (int fd : {m_master, m_slave}) {
        termios t{};
        tcgetattr(fd, &t);
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
    // Non-blocking, so a read on an empty master returns at once and the inner loop can end.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

QByteArray PseudoTerminal::readAvailable(int waitMs)
{
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    do {
        // Events are processed first so the tool can write into the slave before the read.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        char buffer[512];
        for (;;) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, n);
        }
        // Sleeps only while time remains. A waitMs of 0 gives a single pass.
        if (timer.elapsed() < waitMs)
            QThread::msleep(2);
    } while (timer.elapsed() < waitMs);
    return out;
}

QByteArray PseudoTerminal::readLines(int count, int timeoutMs)
{
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    // Counts CR LF pairs across everything read so far, polling in 5 ms slices.
    while (out.count("\r\n") < count && timer.elapsed() < timeoutMs)
        out += readAvailable(5);
    return out;
}

void PseudoTerminal::write(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, bytes.size() - done);
        // A write that takes nothing, as when the buffer is full, is retried after 1 ms.
        if (n > 0)
            done += n;
        else
            QThread::msleep(1);
    }
}

} // namespace qx7::test
