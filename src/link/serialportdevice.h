#pragma once

#include "portinterface.h"

#include <QSerialPort>
#include <QString>

namespace qx7 {

/// PortInterface on a serial device (or a pseudo-terminal, as the tests and the module
/// simulator use). The caller sets the line parameters on serialPort() before open().
class SerialPortDevice : public PortInterface
{
    Q_OBJECT
public:
    explicit SerialPortDevice(QObject *parent = nullptr);
    ~SerialPortDevice() override;

    /// The device a port name means here: "COMn" names that are no device of this system
    /// map to the n-th standard serial device (/dev/ttyS{n-1} on Linux); anything else is
    /// used as given (a name such as "ttyUSB0" or a full path).
    static QString deviceFor(const QString &portName);

    QSerialPort &serialPort() { return m_port; }

    bool open(const QString &portName);
    void close();
    /// The last failure of open() or write(), for messages and logs.
    QString errorString() const { return m_port.errorString(); }

    bool isOpen() const override { return m_port.isOpen(); }
    bool write(const QByteArray &bytes) override;
    void discardBuffers() override;
    /// Modem lines of a device that cannot report them (a pseudo-terminal) count as on.
    bool dsr() const override;
    bool cts() const override;
    void setDtr(bool on) override;

private:
    bool modemLine(QSerialPort::PinoutSignal line) const;
    void onBytesWritten();
    void onErrorOccurred(QSerialPort::SerialPortError error);

    mutable QSerialPort m_port;
    bool m_linesKnown = false;
};

} // namespace qx7
