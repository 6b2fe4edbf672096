#pragma once

#include "moduleport.h"

#include <QTimer>

#include <array>
#include <optional>

class QSerialPort;

namespace qx7 {

/// The module's serial port, on a serial device or a pseudo-terminal (as the tests and the
/// module simulator use). Where the platform gives no events for the modem lines and line
/// errors, they are polled while the port is open; a port that cannot report modem lines
/// at all (a pseudo-terminal) reads DSR and CTS as on while open. A closed port reads
/// them as off.
class SerialModulePort : public ModulePort
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;
    static constexpr int kDriverBufferSize = 256;
    /// The most received bytes taken from the driver at once; while reading is paused, no
    /// more than this waits outside the driver.
    static constexpr int kReadChunk = 4096;
    /// How often the driver's output queue is looked at until the last byte has left: the
    /// pump waits for it before the next line, so the look must come soon after the byte.
    static constexpr int kDrainPollMs = 1;
    /// A read of at least this many bytes that leaves nothing in the driver means the module
    /// is streaming and the port has caught up: what it sends next waits in the driver for
    /// kHoldMs and is then taken with one wake-up instead of several.
    static constexpr int kStreamingRead = 128;
    /// Reads larger than this come seldom enough by themselves, or from a module sending
    /// flat out, which a hold would only slow down.
    static constexpr int kLargestHeldRead = 1024;
    static constexpr int kHoldMs = 8;

    explicit SerialModulePort(QObject *parent = nullptr);
    ~SerialModulePort() override;

    /// The device a port name means here: "COMn" names that are no device of this system
    /// map to the n-th standard serial device (/dev/ttyS{n-1} on Linux); anything else is
    /// used as given (a name such as "ttyUSB0" or a full path).
    static QString deviceFor(const QString &portName);

    bool open(const PortSettings &settings) override;
    void close() override;
    QString errorText() const override { return m_errorText; }
    bool permissionDenied() const override { return m_permissionDenied; }
    QString accessGroup() const override { return m_accessGroup; }

    bool isOpen() const override;
    bool write(const QByteArray &bytes) override;
    void discardBuffers() override;
    bool dsr() const override { return isOpen() && m_dsr; }
    bool cts() const override { return isOpen() && m_cts; }
    void setDtr(bool on) override;
    void setReadingPaused(bool paused) override;

private:
    struct ErrorCounters
    {
        std::array<int, 5> counts{}; // frame, parity, overrun, break, buffer overrun
    };

    void poll();
    /// Output is empty once the driver has sent its last byte, not when it took the bytes.
    void reportWhenDrained();
    bool driverHoldsOutput() const;
    /// Received bytes are waiting in the driver (or it cannot tell).
    bool driverHoldsInput() const;
    void readModemLines(bool initial);
    std::optional<ErrorCounters> readErrorCounters() const;
    void handleError(int error);
    void deliverReceived();
    void endHold();
    /// The far end hung up or the device vanished: what a read or write error means then.
    bool deviceGone() const;
    void lose();

    QSerialPort *m_port = nullptr;
    QTimer m_poll;
    QTimer m_drain;
    QTimer m_hold;
    QString m_errorText;
    QString m_accessGroup;
    std::optional<ErrorCounters> m_counters;
    bool m_permissionDenied = false;
    bool m_dsr = true;
    bool m_cts = true;
    bool m_linesReadable = false;
    bool m_lost = false;
    bool m_readingPaused = false;
    bool m_writing = false;
};

} // namespace qx7
