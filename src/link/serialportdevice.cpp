/*
 * Wraps a QSerialPort as a PortInterface: received bytes are forwarded as soon as readyRead fires,
 * writes are queued without a flush, and outputEmpty follows each bytesWritten that leaves nothing
 * queued in the port. open() probes once whether the device reports modem lines; if it cannot, DSR
 * and CTS read as on and DTR is left alone. Read, write and resource errors become an Io line
 * error.
 */
#include "serialportdevice.h"

#include "linklog.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

namespace qx7 {

SerialPortDevice::SerialPortDevice(QObject *parent)
    : PortInterface(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this,
            [this] { emit bytesReceived(m_port.readAll()); });
    connect(&m_port, &QSerialPort::bytesWritten, this, &SerialPortDevice::onBytesWritten);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPortDevice::onErrorOccurred);
}

SerialPortDevice::~SerialPortDevice() = default;

QString SerialPortDevice::deviceFor(const QString &portName)
{
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comName.match(portName);
    if (!match.hasMatch()) {
        return portName;
    }
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        if (info.portName().compare(portName, Qt::CaseInsensitive) == 0) {
            return portName;
        }
    }
#ifdef Q_OS_WIN
    return portName;
#else
    return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
#endif
}

bool SerialPortDevice::open(const QString &portName)
{
    if (m_port.isOpen()) {
        m_port.close();
    }
    m_port.setPortName(deviceFor(portName));
    if (!m_port.open(QIODevice::ReadWrite)) {
        qCWarning(lcLink) << "cannot open" << m_port.portName() << m_port.errorString();
        return false;
    }
    // The signal read is only a probe: an error left by it means the device cannot report modem
    // lines, and the error is then cleared so it does not linger.
    m_port.pinoutSignals();
    m_linesKnown = m_port.error() == QSerialPort::NoError;
    m_port.clearError();
    qCDebug(lcLink) << "opened" << m_port.portName() << "modem lines"
                    << (m_linesKnown ? "reported" : "not reported");
    return true;
}

void SerialPortDevice::close()
{
    if (m_port.isOpen()) {
        m_port.close();
    }
}

bool SerialPortDevice::write(const QByteArray &bytes)
{
    if (!m_port.isOpen()) {
        return false;
    }
    return m_port.write(bytes) == bytes.size();
}

void SerialPortDevice::discardBuffers()
{
    if (m_port.isOpen()) {
        m_port.clear(QSerialPort::AllDirections);
    }
}

bool SerialPortDevice::modemLine(QSerialPort::PinoutSignal line) const
{
    if (!m_port.isOpen()) {
        return false;
    }
    if (!m_linesKnown) {
        return true;
    }
    const bool on = m_port.pinoutSignals().testFlag(line);
    // Each read clears any error it raised, so a failing read does not stay as the port's error.
    m_port.clearError();
    return on;
}

bool SerialPortDevice::dsr() const
{
    return modemLine(QSerialPort::DataSetReadySignal);
}

bool SerialPortDevice::cts() const
{
    return modemLine(QSerialPort::ClearToSendSignal);
}

void SerialPortDevice::setDtr(bool on)
{
    // DTR is driven only on devices whose lines open() could read.
    if (m_port.isOpen() && m_linesKnown) {
        m_port.setDataTerminalReady(on);
        m_port.clearError();
    }
}

void SerialPortDevice::onBytesWritten()
{
    // bytesWritten can come several times for one write; only the one that empties the port's
    // queue reports output empty.
    if (m_port.bytesToWrite() == 0) {
        emit outputEmpty();
    }
}

void SerialPortDevice::onErrorOccurred(QSerialPort::SerialPortError error)
{
    switch (error) {
    // Other errors, such as open or timeout errors, are not forwarded; a vanished device is
    // reported the same way as a failed read.
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
        qCWarning(lcLink) << "port error:" << m_port.errorString();
        emit lineErrors(LineError::Io);
        break;
    default:
        break;
    }
}

} // namespace qx7
