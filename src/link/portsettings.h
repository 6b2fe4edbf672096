#pragma once

#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <optional>

namespace qx7 {

/// Serial port parameters, each held in the text form the port dialog lists show
/// ("COM1", "19200", "8", "1", "None", "Hardware"), which is also how the settings
/// file stores them.
struct PortSettings
{
    QString port = QStringLiteral("COM1");
    QString baudRate = QStringLiteral("19200");
    QString dataBits = QStringLiteral("8");
    QString stopBits = QStringLiteral("1");
    QString parity = QStringLiteral("None");
    QString flowControl = QStringLiteral("Hardware");
    qint32 customBaudRate = 9600; ///< used when baudRate is the custom entry

    bool operator==(const PortSettings &) const = default;

    static QStringList baudRates();
    static QStringList dataBitsList();
    static QStringList stopBitsList();
    static QStringList parityList();
    static QStringList flowControlList();
    static QString customBaudEntry();

    bool usesCustomBaudRate() const { return !baudRates().contains(baudRate); }
    /// The rate in bit/s, or nothing when neither a listed nor a valid custom rate.
    std::optional<qint32> effectiveBaudRate() const;
    std::optional<QSerialPort::DataBits> qtDataBits() const;
    std::optional<QSerialPort::StopBits> qtStopBits() const;
    std::optional<QSerialPort::Parity> qtParity() const;
    std::optional<QSerialPort::FlowControl> qtFlowControl() const;

    /// The device to open ("COMn" names map to the platform's serial devices).
    QString devicePath() const;

    /// "Port: COM1 / Rate: 19200 bps"
    QString statusText() const;
};

} // namespace qx7
