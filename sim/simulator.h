#pragma once

#include "networkconfig.h"
#include "simoptions.h"

#include <QList>
#include <QObject>

namespace qx7::sim {

class ControlServer;
class DeviceServer;
class Network;
class PtyPort;

/// The running simulator: the network, a pseudo-terminal per PC port, the device
/// server and the control interface, wired together.
class Simulator : public QObject
{
    Q_OBJECT

public:
    Simulator(const NetworkConfig &config, const SimOptions &options, QObject *parent = nullptr);
    ~Simulator() override;

    /// Opens everything and prints which station is on which path; ends with the line
    /// "ready".
    bool start(QString *error);

signals:
    void quitRequested();

private:
    NetworkConfig m_config;
    SimOptions m_options;
    Network *m_network = nullptr;
    QList<PtyPort *> m_ports;
    DeviceServer *m_deviceServer = nullptr;
    ControlServer *m_control = nullptr;
};

} // namespace qx7::sim
