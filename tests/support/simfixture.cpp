/*
 * Runs the simulator as a child process for one test and talks to it over its standard input and
 * output. start() launches it with a seed, a speed, TCP port 0 and a link folder inside a fresh
 * temporary directory. It then reads output lines until "ready", recording each "port" line
 * (station, device, link) and the "device-server" port. control() and start() share readLine(),
 * which returns a null array on timeout or exit. stop() asks the process to quit, then terminates
 * and kills it if needed, and deletes the directory; start() calls it first, so a fixture can be
 * restarted.
 */
#include "simfixture.h"

#include "simulatorpath.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace qx7::test {

namespace {
// Used twice in start(): once for the launch and again for the "ready" handshake, so start() can
// take up to about 30 s.
constexpr int kStartTimeoutMs = 15000;
// stop() can wait three times with this, so it can block for about 15 s.
constexpr int kStopTimeoutMs = 5000;
} // namespace

// argc and argv are static because QCoreApplication keeps referring to them. The application is
// allocated once and never deleted, so it lasts until the program ends.
void ensureCoreApplication()
{
    // An existing application, whether made here or by the test program, is reused, so repeated
    // calls make at most one.
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "qx7test";
    static char *argv[] = {name, nullptr};
    static auto *app = new QCoreApplication(argc, argv);
    Q_UNUSED(app);
}

SimFixture::SimFixture() = default;

SimFixture::~SimFixture()
{
    stop();
}

QString SimFixture::executable()
{
    // An unset variable and an empty one both fall back to the path built into the test.
    const QString fromEnvironment = qEnvironmentVariable("QX7SIM");
    return fromEnvironment.isEmpty() ? QString::fromUtf8(kSimulatorPath) : fromEnvironment;
}

bool SimFixture::start(const SimStart &options)
{
    // Stops any earlier run and clears its results, so ports and the device-server port from that
    // run are not left behind.
    stop();
    m_error.clear();
    m_ports.clear();
    m_deviceServerPort = 0;
    // Each run gets a new temporary directory; stop() deletes it again.
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("cannot create a temporary folder");
        return false;
    }

    QStringList args{QStringLiteral("--seed"),     QString::number(options.seed),
                     QStringLiteral("--speed"),    QString::number(options.speed),
                     QStringLiteral("--tcp-port"), QStringLiteral("0"),
                     QStringLiteral("--link-dir"), m_dir->path()};
    if (!options.pacing)
        args << QStringLiteral("--no-pacing");
    if (options.band > 0)
        args << QStringLiteral("--band") << QString::number(options.band);
    args << options.extraArguments;
    if (!options.networkFile.isEmpty())
        args << options.networkFile;

    m_process = std::make_unique<QProcess>();
    // The child's stderr goes straight to the test's own stderr, which is why the failure message
    // below says its messages are "above". Stdout stays readable for the protocol lines.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(executable(), args);
    if (!m_process->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(executable(), m_process->errorString());
        m_process.reset();
        return false;
    }

    // The handshake deadline starts only after the launch has succeeded.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    for (;;) {
        const QByteArray line = readLine(int(deadline.remainingTime()));
        // A null line means the deadline passed or the process ended. The exit code is only
        // meaningful once the process is not running, so -1 is reported otherwise.
        if (line.isNull()) {
            m_error =
                QStringLiteral("qx7sim did not come up (exit code %1; its messages are "
                               "above)")
                    .arg(m_process->state() == QProcess::NotRunning ? m_process->exitCode() : -1);
            stop();
            return false;
        }
        const QList<QByteArray> words = line.split(' ');
        // Only a line that is exactly "ready" ends the wait; lines that are not recognised are
        // skipped.
        if (line == "ready")
            return true;
        if (words.value(0) == "port" && words.size() >= 5) {
            // Fields: words[1] is the port name, words[3] the station, words[4] the device. For
            // "port A x 0A /dev/pts/3 link /tmp/d/A B" this gives port A, station 0A, device
            // /dev/pts/3, and link "/tmp/d/A B", taken after the 6 characters of " link ".
            Port port{QString::fromUtf8(words.at(3)), QString::fromUtf8(words.at(4)), {}};
            // The link path is the rest of the line: it may hold spaces.
            const qsizetype link = line.indexOf(" link ");
            if (link >= 0)
                port.link = QString::fromUtf8(line.mid(link + 6));
            // A later line for the same port name replaces the earlier one.
            m_ports.insert(QString::fromUtf8(words.at(1)), port);
        } else if (words.value(0) == "device-server" && words.size() >= 2) {
            m_deviceServerPort = words.at(1).mid(words.at(1).lastIndexOf(':') + 1).toUShort();
        }
    }
}

bool SimFixture::stop()
{
    // Stays true when there is no process to stop.
    bool clean = true;
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) {
            m_process->write("quit\n");
            if (!m_process->waitForFinished(kStopTimeoutMs)) {
                clean = false;
                m_process->terminate();
                if (!m_process->waitForFinished(kStopTimeoutMs)) {
                    m_process->kill();
                    m_process->waitForFinished(kStopTimeoutMs);
                }
            }
        }
        // Also covers a process that had already exited before stop(): a crash or a nonzero exit
        // code still makes the result false.
        clean =
            clean && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
        m_process.reset();
    }
    // Deleted even when no process ran, so workDir() is empty afterwards.
    m_dir.reset();
    return clean;
}

bool SimFixture::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QString SimFixture::portPath(const QString &port) const
{
    // An unknown port name yields a default Port, so these getters return an empty string.
    return m_ports.value(port).link;
}

QString SimFixture::devicePath(const QString &port) const
{
    return m_ports.value(port).device;
}

QString SimFixture::stationOf(const QString &port) const
{
    return m_ports.value(port).station;
}

QByteArray SimFixture::readLine(int timeoutMs)
{
    // A negative timeout is clamped to 0. A line that is already buffered is still returned;
    // otherwise the function returns at once.
    const QDeadlineTimer deadline(std::max(0, timeoutMs));
    // Returns only complete lines. A trailing partial line left by a process that has exited is
    // reported as a timeout (null).
    while (m_process && !m_process->canReadLine()) {
        if (m_process->state() == QProcess::NotRunning || deadline.hasExpired())
            return {};
        // Waits at least 1 ms and never passes a negative value, which QProcess would treat as no
        // timeout.
        m_process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    if (!m_process)
        return {};
    QByteArray line = m_process->readLine();
    // Strips both CR and LF, so "ready\r\n" still matches exactly.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // An empty line comes back as a non-null "" so callers can tell it apart from the null timeout
    // result.
    return line.isNull() ? QByteArray("") : line;
}

QByteArray SimFixture::control(const QByteArray &command, int timeoutMs)
{
    if (!isRunning())
        return {};
    // The reply deadline starts after the write has been waited for, so one call can take up to
    // twice timeoutMs.
    m_process->write(command + '\n');
    m_process->waitForBytesWritten(timeoutMs);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const QByteArray line = readLine(int(deadline.remainingTime()));
        if (line.isNull())
            return {};
        // Any other output in between, such as status lines, is read and discarded.
        if (line.startsWith("ok") || line.startsWith("error:"))
            return line;
    }
}

QByteArray SimFixture::stateValue(const QByteArray &station, const QByteArray &key)
{
    // For a reply "ok a=1 key=42" and key "key", this returns "42". Matching on "key=" keeps
    // "keys=" from matching. A missing key or no reply returns a null array.
    const QByteArray reply = control("state " + station);
    for (const QByteArray &word : reply.split(' ')) {
        if (word.startsWith(key + '='))
            return word.mid(key.size() + 1);
    }
    return {};
}

} // namespace qx7::test
