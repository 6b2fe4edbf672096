/*
 * Drives the module's serial link through QSerialPort: open() converts and applies the line
 * settings, then starts a 100 ms poll for modem lines, line-error counters and a vanished device.
 * Received bytes leave through bytesReceived unless reading is paused or a short hold keeps a
 * streaming module's next bytes in the driver, so they arrive in one larger read. Output-empty is
 * emitted only once the driver's own transmit queue is empty, which is rechecked every millisecond
 * while it still holds bytes. Resource errors, and read or write errors on a hung-up device, mark
 * the port lost; isOpen() then stays false until open() runs again.
 */
#include "serialmoduleport.h"

#include "linklog.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif
#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/ioctl.h>
#endif

namespace qx7 {

SerialModulePort::SerialModulePort(QObject *parent)
    : ModulePort(parent)
    , m_port(new QSerialPort(this))
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &SerialModulePort::poll);
    connect(m_port, &QSerialPort::readyRead, this, &SerialModulePort::deliverReceived);
    m_drain.setInterval(kDrainPollMs);
    m_drain.setTimerType(Qt::PreciseTimer);
    connect(&m_drain, &QTimer::timeout, this, &SerialModulePort::reportWhenDrained);
    // The hold fires once, kHoldMs after a large read, to widen the read buffer again and take
    // what gathered in the driver meanwhile.
    m_hold.setSingleShot(true);
    m_hold.setInterval(kHoldMs);
    m_hold.setTimerType(Qt::PreciseTimer);
    connect(&m_hold, &QTimer::timeout, this, &SerialModulePort::endHold);
    // bytesWritten only says the port handed its bytes to the driver; reportWhenDrained then
    // checks the driver's queue before outputEmpty is emitted.
    connect(m_port, &QSerialPort::bytesWritten, this, [this] {
        if (m_port->bytesToWrite() != 0)
            return;
        // Output-empty never reaches the writer from inside its own write.
        if (m_writing)
            QMetaObject::invokeMethod(this, &SerialModulePort::reportWhenDrained,
                                      Qt::QueuedConnection);
        else
            reportWhenDrained();
    });
    connect(m_port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { handleError(e); });
}

SerialModulePort::~SerialModulePort()
{
    close();
}

// Example: "com3" matches case-insensitively, and if no port of that name exists it becomes
// /dev/ttyS2 outside Windows; "COM0" or "COM1000" fail the pattern and are returned unchanged.
QString SerialModulePort::deviceFor(const QString &portName)
{
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comName.match(portName);
    if (!match.hasMatch())
        return portName;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        if (info.portName().compare(portName, Qt::CaseInsensitive) == 0)
            return portName;
    }
#ifdef Q_OS_WIN
    return portName;
#else
    return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
#endif
}

bool SerialModulePort::open(const PortSettings &settings)
{
    // Closing first stops the timers and drops any earlier counters; the failure fields are
    // cleared so they describe only this attempt.
    close();
    m_errorText.clear();
    m_permissionDenied = false;
    m_accessGroup.clear();
    m_lost = false;

    const auto rate = settings.effectiveBaudRate();
    const auto dataBits = settings.qtDataBits();
    const auto stopBits = settings.qtStopBits();
    const auto parity = settings.qtParity();
    const auto flow = settings.qtFlowControl();
    // Any setting that converts to no value fails here, before the device is touched.
    if (!rate || !dataBits || !stopBits || !parity || !flow) {
        m_errorText = QStringLiteral("invalid port parameters");
        return false;
    }

    const QString path = settings.devicePath();
    m_port->setPortName(path);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_errorText = m_port->errorString();
        m_permissionDenied = m_port->error() == QSerialPort::PermissionError;
        // For a permission failure the group owning the device node is offered as the one to join;
        // a bare name such as ttyUSB0 is looked up under /dev, and a missing node or a root-owned
        // one falls back to dialout.
        if (m_permissionDenied) {
            const QFileInfo device(
                path.startsWith(QLatin1Char('/')) ? path : QStringLiteral("/dev/") + path);
            m_accessGroup = device.exists() ? device.group() : QString();
            if (m_accessGroup.isEmpty() || m_accessGroup == QLatin1String("root"))
                m_accessGroup = QStringLiteral("dialout");
        }
        // The port's error goes back to NoError for the next attempt, while m_errorText keeps the
        // message.
        m_port->clearError();
        return false;
    }
    // The setters run in order and stop at the first failure, whose errorString becomes the
    // message.
    const bool configured = m_port->setBaudRate(*rate) && m_port->setDataBits(*dataBits) &&
                            m_port->setStopBits(*stopBits) && m_port->setParity(*parity) &&
                            m_port->setFlowControl(*flow);
    if (!configured) {
        m_errorText = m_port->errorString();
        m_port->close();
        return false;
    }
    // A bounded read buffer makes the port stop taking bytes from the driver while reading
    // is paused, so the line is held back there rather than bytes piling up here.
    m_port->setReadBufferSize(kReadChunk);
    m_hold.stop();
    m_readingPaused = false;
    m_port->setDataTerminalReady(true);
    // This reading is the baseline: poll() reports only the kinds whose counts move away from it.
    m_counters = readErrorCounters();
    // With initial set, dsrChanged and ctsChanged are emitted even when the lines match the stored
    // values, so listeners learn this session's state.
    readModemLines(true);
    m_poll.start();
    qCDebug(lcLink) << "port open" << path << *rate;
    return true;
}

void SerialModulePort::reportWhenDrained()
{
    // A module holding CTS off keeps the bytes in the driver: no output-empty for them.
    if (isOpen() && driverHoldsOutput()) {
        // Starting the timer only when inactive keeps every bytesWritten from restarting its 1 ms
        // interval.
        if (!m_drain.isActive())
            m_drain.start();
        return;
    }
    // The queue is empty, or the platform cannot tell, so polling stops and output-empty is
    // emitted.
    m_drain.stop();
    if (isOpen())
        emit outputEmpty();
}

bool SerialModulePort::driverHoldsOutput() const
{
#if defined(Q_OS_LINUX) && defined(TIOCOUTQ)
    int queued = 0;
    // TIOCOUTQ gives the bytes still queued for transmit; a failed ioctl counts as nothing held,
    // so the pump is not kept waiting.
    return ::ioctl(static_cast<int>(m_port->handle()), TIOCOUTQ, &queued) == 0 && queued > 0;
#else
    return false;
#endif
}

bool SerialModulePort::driverHoldsInput() const
{
#if defined(Q_OS_UNIX) && defined(FIONREAD)
    int waiting = 0;
    // The opposite default to driverHoldsOutput: a failed ioctl counts as bytes waiting, which
    // keeps deliverReceived from starting a hold.
    return ::ioctl(static_cast<int>(m_port->handle()), FIONREAD, &waiting) != 0 || waiting > 0;
#else
    // Always true here, so no hold ever starts on these platforms.
    return true;
#endif
}

void SerialModulePort::close()
{
    m_poll.stop();
    m_drain.stop();
    m_hold.stop();
    if (m_port->isOpen()) {
        m_port->clear();
        m_port->close();
    }
    m_counters.reset();
}

bool SerialModulePort::isOpen() const
{
    return m_port->isOpen() && !m_lost;
}

bool SerialModulePort::write(const QByteArray &bytes)
{
    if (!isOpen())
        return false;
    // A short write returns false without flushing or emitting bytesSent.
    if (m_port->write(bytes) != bytes.size())
        return false;
    // The bytes go to the driver now rather than on the next turn of the event loop, which
    // may first repaint the window: the module's answer comes that much sooner.
    m_writing = true;
    m_port->flush();
    m_writing = false;
    emit bytesSent(bytes);
    return true;
}

void SerialModulePort::discardBuffers()
{
    m_drain.stop();
    if (m_port->isOpen())
        m_port->clear();
}

void SerialModulePort::deliverReceived()
{
    // While paused or held, bytes wait in the port's bounded buffer and in the driver;
    // setReadingPaused and endHold call back here to take them.
    if (m_readingPaused || m_hold.isActive())
        return;
    // Reading also re-arms the port's own reading once its buffer had filled up.
    const QByteArray bytes = m_port->readAll();
    // Example: a 300-byte read with nothing left in the driver starts the 8 ms hold; a 100- or
    // 2000-byte read, or any read with bytes already waiting, does not.
    if (bytes.size() >= kStreamingRead && bytes.size() <= kLargestHeldRead && !driverHoldsInput()) {
        // The port takes one byte more and then leaves the rest with the driver until the
        // hold ends. A small read (an answer awaited by the pump) is never held up, nor are
        // bytes that are waiting already or a module sending faster than holds would save.
        m_port->setReadBufferSize(1);
        m_hold.start();
    }
    if (!bytes.isEmpty())
        emit bytesReceived(bytes);
}

void SerialModulePort::endHold()
{
    // The buffer is widened before reading, or the port would keep taking one byte at a time; the
    // read below may start the next hold if streaming goes on.
    m_port->setReadBufferSize(kReadChunk);
    if (m_port->isOpen())
        deliverReceived();
}

void SerialModulePort::setReadingPaused(bool paused)
{
    if (paused == m_readingPaused)
        return;
    m_readingPaused = paused;
    // Resuming queues a read, so bytes kept while paused are taken even if no more arrive and
    // readyRead does not fire again.
    if (!paused && m_port->isOpen())
        QMetaObject::invokeMethod(this, &SerialModulePort::deliverReceived, Qt::QueuedConnection);
}

void SerialModulePort::setDtr(bool on)
{
    if (isOpen())
        m_port->setDataTerminalReady(on);
}

void SerialModulePort::poll()
{
    if (!isOpen())
        return;
    // A hung-up device is caught before its lines and counters are read.
    if (deviceGone()) {
        lose();
        return;
    }
    readModemLines(false);
    const std::optional<ErrorCounters> now = readErrorCounters();
    // With no reading now or none before there is nothing to compare; storing now makes the next
    // successful reading the baseline.
    if (!now || !m_counters) {
        m_counters = now;
        return;
    }
    static constexpr std::array<LineError, 5> kinds = {LineError::Framing, LineError::Parity,
                                                       LineError::Overrun, LineError::Break,
                                                       LineError::InputOverflow};
    LineErrors errors;
    // kinds is in the same order as ErrorCounters::counts, so index i pairs each counter with its
    // LineError; any change sets that kind.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (now->counts[i] != m_counters->counts[i])
            errors |= kinds[i];
    }
    m_counters = now;
    if (errors)
        emit lineErrors(errors);
}

void SerialModulePort::readModemLines(bool initial)
{
    bool dsr = true;
    bool cts = true;
#ifdef Q_OS_LINUX
    int status = 0;
    // Where TIOCMGET fails, as on a pseudo-terminal, dsr and cts stay true, which is how such a
    // port reads both lines as on.
    m_linesReadable = ::ioctl(static_cast<int>(m_port->handle()), TIOCMGET, &status) == 0;
    if (m_linesReadable) {
        dsr = status & TIOCM_DSR;
        cts = status & TIOCM_CTS;
    }
#else
    const QSerialPort::PinoutSignals pins = m_port->pinoutSignals();
    m_linesReadable = m_port->error() == QSerialPort::NoError;
    if (m_linesReadable) {
        dsr = pins & QSerialPort::DataSetReadySignal;
        cts = pins & QSerialPort::ClearToSendSignal;
    } else {
        m_port->clearError();
    }
#endif
    if (initial || dsr != m_dsr) {
        m_dsr = dsr;
        emit dsrChanged(dsr);
    }
    if (initial || cts != m_cts) {
        m_cts = cts;
        emit ctsChanged(cts);
    }
}

std::optional<SerialModulePort::ErrorCounters> SerialModulePort::readErrorCounters() const
{
#if defined(Q_OS_LINUX) && defined(TIOCGICOUNT)
    serial_icounter_struct icount{};
    // A failed ioctl gives no counters, and poll() then compares nothing.
    if (::ioctl(static_cast<int>(m_port->handle()), TIOCGICOUNT, &icount) != 0)
        return std::nullopt;
    return ErrorCounters{
        {icount.frame, icount.parity, icount.overrun, icount.brk, icount.buf_overrun}};
#else
    return std::nullopt;
#endif
}

void SerialModulePort::handleError(int error)
{
    // Once the device is gone every further notification repeats the same failure.
    if (m_lost)
        return;
    // Open-time and idle errors are ignored here; open() reports its own failures through
    // m_errorText.
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::UnsupportedOperationError:
    case QSerialPort::OpenError:
    case QSerialPort::PermissionError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::NotOpenError:
        return;
    // A resource error means the device is unusable, so the port is lost without further checks.
    case QSerialPort::ResourceError:
        lose();
        return;
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        if (deviceGone()) {
            lose();
            return;
        }
        // A read or write error on a device that is still present is logged and reported as an Io
        // line error.
        [[fallthrough]];
    default:
        qCWarning(lcLink) << "port error:" << m_port->errorString();
        m_port->clearError();
        emit lineErrors(LineError::Io);
        return;
    }
}

bool SerialModulePort::deviceGone() const
{
#ifdef Q_OS_UNIX
    // POLLHUP, POLLERR and POLLNVAL are reported even with no events requested, and a timeout of 0
    // makes this check return at once.
    pollfd p{static_cast<int>(m_port->handle()), 0, 0};
    // No handle or a failed poll counts as the device still present.
    if (p.fd < 0 || ::poll(&p, 1, 0) < 0)
        return false;
    return p.revents & (POLLHUP | POLLERR | POLLNVAL);
#else
    return false;
#endif
}

void SerialModulePort::lose()
{
    // Polling a device that is gone would only repeat the error.
    m_lost = true;
    // Only the poll timer stops; m_lost makes isOpen() false, so write, setDtr and the drain check
    // do nothing until open() runs again.
    m_poll.stop();
    qCWarning(lcLink) << "port lost:" << m_port->portName();
    m_port->clearError();
    emit portLost();
}

} // namespace qx7
