/*
 * Supplies the fixed choice lists for the port dialog and converts the chosen texts into Qt serial
 * port enums and a numeric rate. Each qt* conversion finds the text's position in its list and
 * maps that position, so a list and its switch must keep the same order. Text that is not in its
 * list yields nothing rather than a default, and the caller decides what to do. statusText builds
 * the status bar line from the port name and the rate.
 */
#include "portsettings.h"

#include "texts.h"

#include "serialmoduleport.h"

namespace qx7 {

QStringList PortSettings::baudRates()
{
    return {QStringLiteral("110"),    QStringLiteral("300"),    QStringLiteral("600"),
            QStringLiteral("1200"),   QStringLiteral("2400"),   QStringLiteral("4800"),
            QStringLiteral("9600"),   QStringLiteral("14400"),  QStringLiteral("19200"),
            QStringLiteral("38400"),  QStringLiteral("57600"),  QStringLiteral("115200"),
            QStringLiteral("128000"), QStringLiteral("256000"), QStringLiteral("460800"),
            QStringLiteral("921600")};
}

QStringList PortSettings::dataBitsList()
{
    return {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
}

QStringList PortSettings::stopBitsList()
{
    return {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")};
}

QStringList PortSettings::parityList()
{
    return {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"),
            QStringLiteral("Mark"), QStringLiteral("Space")};
}

QStringList PortSettings::flowControlList()
{
    return {QStringLiteral("Hardware"), QStringLiteral("Software"), QStringLiteral("None")};
}

QString PortSettings::customBaudEntry()
{
    return QString::fromUtf8(linktexts::kComCustomBaud);
}

// A baudRate text outside the standard list counts as custom, and then only a positive
// customBaudRate is a rate: 0 gives nothing. Every listed entry is a plain number, so the
// non-custom branch always parses.
std::optional<qint32> PortSettings::effectiveBaudRate() const
{
    if (usesCustomBaudRate()) {
        if (customBaudRate > 0)
            return customBaudRate;
        return std::nullopt;
    }
    bool ok = false;
    const qint32 rate = baudRate.toInt(&ok);
    return ok ? std::optional<qint32>(rate) : std::nullopt;
}

std::optional<QSerialPort::DataBits> PortSettings::qtDataBits() const
{
    // indexOf returns -1 for text missing from the list, which falls to default; "8" is index 3
    // and so gives Data8.
    switch (dataBitsList().indexOf(dataBits)) {
    case 0:
        return QSerialPort::Data5;
    case 1:
        return QSerialPort::Data6;
    case 2:
        return QSerialPort::Data7;
    case 3:
        return QSerialPort::Data8;
    default:
        return std::nullopt;
    }
}

std::optional<QSerialPort::StopBits> PortSettings::qtStopBits() const
{
    switch (stopBitsList().indexOf(stopBits)) {
    case 0:
        return QSerialPort::OneStop;
    case 1:
        return QSerialPort::OneAndHalfStop;
    case 2:
        return QSerialPort::TwoStop;
    default:
        return std::nullopt;
    }
}

std::optional<QSerialPort::Parity> PortSettings::qtParity() const
{
    switch (parityList().indexOf(parity)) {
    case 0:
        return QSerialPort::NoParity;
    case 1:
        return QSerialPort::OddParity;
    case 2:
        return QSerialPort::EvenParity;
    case 3:
        return QSerialPort::MarkParity;
    case 4:
        return QSerialPort::SpaceParity;
    default:
        return std::nullopt;
    }
}

std::optional<QSerialPort::FlowControl> PortSettings::qtFlowControl() const
{
    // The list order is Hardware, Software, None, so index 2 means no flow control, not index 0.
    switch (flowControlList().indexOf(flowControl)) {
    case 0:
        return QSerialPort::HardwareControl;
    case 1:
        return QSerialPort::SoftwareControl;
    case 2:
        return QSerialPort::NoFlowControl;
    default:
        return std::nullopt;
    }
}

QString PortSettings::devicePath() const
{
    // Delegates to SerialModulePort::deviceFor, so the mapping from port name to device lives
    // there.
    return SerialModulePort::deviceFor(port);
}

QString PortSettings::statusText() const
{
    // With no usable rate the raw baudRate text is shown instead, so an invalid custom entry still
    // appears in the line.
    const std::optional<qint32> rate = effectiveBaudRate();
    return QString::fromUtf8(linktexts::kPortStatusPort) + port +
           QString::fromUtf8(linktexts::kPortStatusRate) +
           (rate ? QString::number(*rate) : baudRate) +
           QString::fromUtf8(linktexts::kPortStatusBps);
}

} // namespace qx7
