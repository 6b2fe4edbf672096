#pragma once

#include <QByteArray>
#include <QObject>

namespace qx7 {

/// Line-error bits a port reports; several may arrive together.
enum class LineError : unsigned {
    Framing = 1u << 0,
    Parity = 1u << 1,
    Overrun = 1u << 2,
    Break = 1u << 3,
    Io = 1u << 4,
    UnsupportedMode = 1u << 5,
    InputOverflow = 1u << 6,
    OutputFull = 1u << 7,
};
Q_DECLARE_FLAGS(LineErrors, LineError)
Q_DECLARE_OPERATORS_FOR_FLAGS(LineErrors)

/// The byte path to the module as the link core sees it: it writes lines, hears received
/// bytes and line events. Implementations deliver their signals on the UI thread.
class PortInterface : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isOpen() const = 0;
    /// Queues bytes for sending; false when the port refused them.
    virtual bool write(const QByteArray &bytes) = 0;
    /// Drops whatever the driver still holds in either direction.
    virtual void discardBuffers() = 0;
    virtual bool dsr() const = 0;
    virtual bool cts() const = 0;
    virtual void setDtr(bool on) = 0;
    /// The reader has no room for more received bytes: while paused the port leaves them with
    /// the driver (which holds the line back) and delivers them once resumed. A port that
    /// cannot hold bytes back keeps delivering; its reader must then keep them itself.
    virtual void setReadingPaused(bool paused) { Q_UNUSED(paused) }

signals:
    void bytesReceived(const QByteArray &bytes);
    /// Bytes the port took for sending (a traffic record hears them here).
    void bytesSent(const QByteArray &bytes);
    /// Everything written so far has left the port.
    void outputEmpty();
    void lineErrors(qx7::LineErrors errors);
    void dsrChanged(bool on);
    void ctsChanged(bool on);
};

} // namespace qx7
