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

namespace qx7 {

SerialModulePort::SerialModulePort(QObject *parent)
    : ModulePort(parent)
    , m_port(new QSerialPort(this))
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &SerialModulePort::poll);
    connect(m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_port->readAll();
        if (!bytes.isEmpty())
            emit bytesReceived(bytes);
    });
    connect(m_port, &QSerialPort::bytesWritten, this, [this] {
        if (m_port->bytesToWrite() == 0)
            emit outputEmpty();
    });
    connect(m_port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { handleError(e); });
}

SerialModulePort::~SerialModulePort()
{
    close();
}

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
    if (!rate || !dataBits || !stopBits || !parity || !flow) {
        m_errorText = QStringLiteral("invalid port parameters");
        return false;
    }

    const QString path = settings.devicePath();
    m_port->setPortName(path);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_errorText = m_port->errorString();
        m_permissionDenied = m_port->error() == QSerialPort::PermissionError;
        if (m_permissionDenied) {
            const QFileInfo device(
                path.startsWith(QLatin1Char('/')) ? path : QStringLiteral("/dev/") + path);
            m_accessGroup = device.exists() ? device.group() : QString();
            if (m_accessGroup.isEmpty() || m_accessGroup == QLatin1String("root"))
                m_accessGroup = QStringLiteral("dialout");
        }
        m_port->clearError();
        return false;
    }
    const bool configured = m_port->setBaudRate(*rate) && m_port->setDataBits(*dataBits) &&
                            m_port->setStopBits(*stopBits) && m_port->setParity(*parity) &&
                            m_port->setFlowControl(*flow);
    if (!configured) {
        m_errorText = m_port->errorString();
        m_port->close();
        return false;
    }
    m_port->setReadBufferSize(0);
    m_port->setDataTerminalReady(true);
    m_counters = readErrorCounters();
    readModemLines(true);
    m_poll.start();
    qCDebug(lcLink) << "port open" << path << *rate;
    return true;
}

void SerialModulePort::close()
{
    m_poll.stop();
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
    if (m_port->write(bytes) != bytes.size())
        return false;
    emit bytesSent(bytes);
    return true;
}

void SerialModulePort::discardBuffers()
{
    if (m_port->isOpen())
        m_port->clear();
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
    readModemLines(false);
    const std::optional<ErrorCounters> now = readErrorCounters();
    if (!now || !m_counters) {
        m_counters = now;
        return;
    }
    static constexpr std::array<LineError, 5> kinds = {LineError::Framing, LineError::Parity,
                                                       LineError::Overrun, LineError::Break,
                                                       LineError::InputOverflow};
    LineErrors errors;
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
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::UnsupportedOperationError:
    case QSerialPort::OpenError:
    case QSerialPort::PermissionError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::NotOpenError:
        return;
    case QSerialPort::ResourceError:
        // The device is gone; polling it further would only repeat the error.
        if (m_lost)
            return;
        m_lost = true;
        m_poll.stop();
        qCWarning(lcLink) << "port lost:" << m_port->errorString();
        m_port->clearError();
        emit lineErrors(LineError::Io);
        emit portLost();
        return;
    default:
        qCWarning(lcLink) << "port error:" << m_port->errorString();
        m_port->clearError();
        emit lineErrors(LineError::Io);
        return;
    }
}

} // namespace qx7
