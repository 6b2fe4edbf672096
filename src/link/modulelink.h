#pragma once

#include "linkengine.h"
#include "moduleport.h"
#include "portsettings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qx7 {

class DeviceServerLink;

/// The conversation with the module as one object: the port (and, for LAN models, the
/// device server that drives the module's data-mode line), the engine, the opening and
/// closing sequences, port settings changed on an open link, the write-back of the
/// module's own channel and equipment ID, and their capture and restore around the air
/// monitor. Windows forward the user's intent and reflect what it reports.
class ModuleLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int kOpenSettleMs = 200;
    static constexpr int kRestorePauseMs = 250;

    /// Why an opening did not succeed.
    struct OpenFailure
    {
        QString device; ///< the path that was tried
        QString reason; ///< the system's words
        bool permissionDenied = false;
        QString accessGroup; ///< the group that grants access, where known
    };

    /// Without a port the link uses the platform's serial port.
    explicit ModuleLink(std::unique_ptr<ModulePort> port = {}, QObject *parent = nullptr);
    ~ModuleLink() override;

    LinkEngine &engine() { return *m_engine; }
    TSession &session() { return m_engine->session(); }
    const TSession &session() const { return m_engine->session(); }
    ModulePort *port() const { return m_port.get(); }
    DeviceServerLink *deviceServer() const { return m_deviceServer; }

    const PortSettings &portSettings() const { return m_portSettings; }
    void setPortSettings(const PortSettings &settings) { m_portSettings = settings; }

    /// The port device is open (possibly still without the module answering DSR).
    bool deviceOpen() const { return m_deviceOpen; }
    bool isTcpIp() const;

    /// LAN models: the device server is reached before the port opens.
    bool deviceServerConnected() const;
    bool connectDeviceServer(const QString &address, const QString &port);

    /// Opens the port; after the settle time either `hardwareMissing` (no DSR: the device
    /// stays open until the next close) or `opened`, with the opening lines queued. A
    /// failure to open reports `openFailed` at once.
    void open(bool sgCommands);
    /// Closes the port and forgets everything pending; `closed` follows.
    void close();
    /// The port closes while its parameters change; what is pending stays pending.
    void suspendForSettings();

    /// The data-mode line: DTR of the port, or the device server's pin for LAN models;
    /// false when the device server is no longer there to set its pin.
    bool SetModeLine(bool on);
    /// "ｺﾏﾝﾄﾞ", "ﾃｷｽﾄ", "ﾊﾞｲﾅﾘ": false when the module is not in command mode for the latter
    /// two, and for all three when the data-mode line could not be set (the link is lost).
    bool commandMode();
    bool textMode();
    bool binaryMode();
    /// A line typed by the user (one byte per character): a new exchange in command mode.
    void sendUserLine(const QByteArray &line);
    /// A byte typed in binary mode goes out at once; false when nothing was sent.
    bool sendTypedByte(const QByteArray &byte);

    /// Entering the air monitor: the module's channel and equipment ID are read, then its
    /// equipment ID is set to FF.
    void captureForAirMonitor();
    /// Leaving it: the module gets back what was read.
    void restoreAfterAirMonitor();
    /// The close box: the module gets back the channel and equipment ID read when the link
    /// opened, 250 ms apart, the port closes, then `done` runs. Runs `done` at once when
    /// the device is not open.
    void writeBackAndClose(std::function<void()> done);

signals:
    void opened();
    void openFailed(const qx7::ModuleLink::OpenFailure &failure);
    /// The device opened but the module does not answer DSR.
    void hardwareMissing();
    void closed();
    /// The link went away while open (the device vanished, the device server cannot set
    /// the pin any more); it has been closed, `closed` came first. `message` says why.
    void lost(const QString &message);
    /// An "MD" answer to a user's command moved the module to mode 0, 1 or 2.
    void modeAnswered(qx7::LinkMode mode);
    void dsrChanged(bool on);
    void ctsChanged(bool on);
    /// A line of the device server's connection for the end of the console.
    void deviceServerLine(const QString &line);
    void networkError(const QString &reason);

private:
    void settled();
    void linkLost(const QString &message);
    /// Sets the data-mode line for a mode change; a line that cannot be set loses the link.
    bool switchModeLine(bool on);
    void modeAnswer(int option);
    void writeLine(const QByteArray &line);

    std::unique_ptr<ModulePort> m_port;
    LinkEngine *m_engine = nullptr;
    DeviceServerLink *m_deviceServer = nullptr;
    PortSettings m_portSettings;
    bool m_deviceOpen = false;
    bool m_sgCommands = false;
    int m_openGeneration = 0;
};

} // namespace qx7
