/*
 * Exposes a station's serial line as a pseudo-terminal whose master end this object owns. open()
 * creates the pair and its notifiers, and createLink() can give the slave device a fixed path.
 * send() queues outgoing bytes, which pump() writes either as fast as the master accepts them or
 * paced by an elapsed clock and a 1 ms timer. Bytes the PC writes are re-emitted as received() by
 * readInput().
 */
#include "ptyport.h"

#include "hex.h"
#include "simlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace qx7::sim {

namespace {
// What has gone down the line reaches the PC at the next tick: an answer of a few characters
// at a fast rate takes less than one, so a longer tick would make it that much later.
constexpr int kPaceTickMs = 1;

// Reads errno, so it must run before any other call can change it.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

PtyPort::PtyPort(const QString &name, bool pacing, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_pacing(pacing)
{
    m_paceTimer.setInterval(kPaceTickMs);
    m_paceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_paceTimer, &QTimer::timeout, this, &PtyPort::pump);
}

PtyPort::~PtyPort()
{
    removeLink();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PtyPort::open(QString *error)
{
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        *error = QStringLiteral("cannot create a pseudo-terminal: %1").arg(systemError());
        return false;
    }
    m_master = master;
    m_slave = slave;
    char path[128] = {};
    if (::ptsname_r(m_master, path, sizeof path - 1) != 0) {
        *error = QStringLiteral("cannot name the pseudo-terminal: %1").arg(systemError());
        return false;
    }
    m_devicePath = QString::fromLocal8Bit(path);

    termios tio{};
    // Raw mode keeps the terminal layer from echoing, translating line ends or buffering by line,
    // so bytes pass through unchanged; if tcgetattr fails the defaults stay. The master is made
    // non-blocking because readInput() reads until EAGAIN and pump() treats EAGAIN as try again
    // later.
    if (::tcgetattr(m_slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetspeed(&tio, B19200);
        ::tcsetattr(m_slave, TCSANOW, &tio);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);

    // The write notifier starts disabled; pump() enables it only for unpaced output the master
    // could not take at once.
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyPort::readInput);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtyPort::pump);
    return true;
}

bool PtyPort::createLink(const QString &path, QString *error)
{
    const QFileInfo info(path);
    const QString target = info.absoluteFilePath();
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    const QByteArray native = QFile::encodeName(target);
    struct stat st
    {
    };
    // lstat looks at the name itself rather than its target, so an older link whose device has
    // gone is still found and replaced.
    if (::lstat(native.constData(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            *error = QStringLiteral("%1 exists and is not a link; not replacing it").arg(path);
            return false;
        }
        ::unlink(native.constData());
    }
    if (::symlink(QFile::encodeName(m_devicePath).constData(), native.constData()) != 0) {
        *error = QStringLiteral("cannot create the link %1: %2").arg(path, systemError());
        return false;
    }
    m_linkPath = target;
    return true;
}

void PtyPort::removeLink()
{
    if (m_linkPath.isEmpty())
        return;
    // Leave the link alone if a newer simulator has taken the name meanwhile.
    if (QFileInfo(m_linkPath).symLinkTarget() == m_devicePath)
        ::unlink(QFile::encodeName(m_linkPath).constData());
    m_linkPath.clear();
}

void PtyPort::send(const QByteArray &bytes)
{
    if (m_master < 0 || bytes.isEmpty())
        return;
    // A chunk that would push the queue past kMaxQueue is dropped whole. The warning is printed
    // once, until a later send fits again.
    if (m_queue.size() + bytes.size() > kMaxQueue) {
        if (!m_overflowReported)
            qCWarning(lcSim).noquote() << "port" << m_name << "is not being read; dropping output";
        m_overflowReported = true;
        return;
    }
    m_overflowReported = false;
    m_queue.append(bytes);
    pump();
}

void PtyPort::setCharsPerSecond(double charsPerSecond)
{
    if (charsPerSecond <= 0)
        return;
    // With nothing queued the rate applies now; otherwise pump() applies it once the queue
    // empties.
    if (m_queue.isEmpty())
        m_charsPerSecond = charsPerSecond;
    else
        m_pendingCharsPerSecond = charsPerSecond;
}

void PtyPort::pump()
{
    qint64 allowed = m_queue.size();
    // The clock starts at the first byte of a burst, and due counts the characters the rate allows
    // since then. At 1920 per second, 2.6 ms in gives due 4, so with 3 already sent only 1 more
    // may go. On the very first call due is 0, so nothing goes out until the timer fires.
    if (m_pacing && allowed > 0) {
        if (!m_paceClock.isValid()) {
            m_paceClock.start();
            m_sentSinceStart = 0;
        }
        const auto due = qint64(double(m_paceClock.nsecsElapsed()) * 1e-9 * m_charsPerSecond);
        allowed = std::min<qint64>(allowed, due - m_sentSinceStart);
    }
    if (allowed > 0) {
        const ssize_t n = ::write(m_master, m_queue.constData(), size_t(allowed));
        if (n > 0) {
            qCDebug(lcSim).noquote() << m_name << "<" << printable(m_queue.left(n));
            m_queue.remove(0, n);
            m_sentSinceStart += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            qCWarning(lcSim).noquote() << "port" << m_name << "write failed:" << systemError();
            m_queue.clear();
        }
    }

    // Invalidating the clock means idle time earns no credit: the next burst is paced from its own
    // start instead of going out in one write.
    if (m_queue.isEmpty()) {
        m_paceClock.invalidate();
        m_paceTimer.stop();
        m_writeNotifier->setEnabled(false);
        if (m_pendingCharsPerSecond > 0) {
            m_charsPerSecond = m_pendingCharsPerSecond;
            m_pendingCharsPerSecond = 0;
        }
    } else if (m_pacing) {
        if (!m_paceTimer.isActive())
            m_paceTimer.start();
    } else {
        m_writeNotifier->setEnabled(true);
    }
}

// Drains everything available in one activation. A read error other than EAGAIN disables the
// notifier so it stops firing, while a zero-length read just returns.
void PtyPort::readInput()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            const QByteArray bytes(buffer, n);
            qCDebug(lcSim).noquote() << m_name << ">" << printable(bytes);
            emit received(bytes);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            m_readNotifier->setEnabled(false);
        return;
    }
}

} // namespace qx7::sim
