/*
 * Turns SIGINT and SIGTERM into the signalled Qt signal through a self-pipe. onSignal writes each
 * signal number as one byte, a notifier on the read end wakes readPipe on the event loop, and the
 * destructor puts the default actions back before closing the pipe.
 */
#include "signalwatcher.h"

#include "ctllog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qx7 {

namespace {

// The pipe's two ends; the handler may touch nothing else.
int g_pipe[2] = {-1, -1};

extern "C" void onSignal(int number)
{
    // write may change errno, and the interrupted code may be reading it.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // A full pipe already holds a signal that has not been handled yet.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

constexpr int kWatched[] = {SIGINT, SIGTERM};

} // namespace

SignalWatcher::SignalWatcher(QObject *parent)
    : QObject(parent)
{
    // Non-blocking keeps the handler from stopping on a full pipe, and lets readPipe's loop end
    // once the pipe is empty.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcCtl) << "no pipe for the signals:" << strerror(errno);
        return;
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kWatched) {
        if (::sigaction(number, &action, nullptr) != 0)
            qCWarning(lcCtl) << "cannot catch signal" << number << strerror(errno);
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::readPipe);
}

SignalWatcher::~SignalWatcher()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : kWatched)
        ::sigaction(number, &action, nullptr);
    for (int &fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SignalWatcher::readPipe()
{
    char byte = 0;
    // Drains every queued byte, so two signals that arrive before the loop runs give two
    // emissions.
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit signalled(static_cast<unsigned char>(byte));
}

} // namespace qx7
