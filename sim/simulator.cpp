/*
 * Builds the running simulator from a network config and options. start() creates the Network and
 * opens a pseudo-terminal for each station that names a PC, wiring station and port in both
 * directions. It then makes the requested links, the optional device server and the control
 * server, and prints a summary ending in "ready". Any failure returns false with the reason in
 * error. Ports created so far stay in m_ports, where the destructor deletes them.
 */
#include "simulator.h"

#include "controlserver.h"
#include "deviceserver.h"
#include "hex.h"
#include "network.h"
#include "printout.h"
#include "ptyport.h"
#include "simlog.h"
#include "station.h"

namespace qx7::sim {

Simulator::Simulator(const NetworkConfig &config, const SimOptions &options, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_options(options)
{}

Simulator::~Simulator()
{
    // Ports first: they remove their links while the stations still exist.
    qDeleteAll(m_ports);
    m_ports.clear();
}

bool Simulator::start(QString *error)
{
    // The network is a child of this object, so QObject cleanup deletes it only after the
    // destructor body has removed the ports.
    m_network = new Network(m_config, NetworkOptions{m_options.seed, m_options.speed}, this);

    for (Station *station : m_network->stations()) {
        if (station->pcName().isEmpty())
            continue;
        // Ports have no QObject parent, so m_ports owns them. Each port is appended before open(),
        // so one that fails to open is still deleted.
        auto *port = new PtyPort(station->pcName(), m_options.pacing);
        m_ports.append(port);
        if (!port->open(error))
            return false;
        // The serial line keeps pace with the air, so a fast run stays in proportion.
        const double speed = m_options.speed;
        // For example, a 960 chars/s line at --speed 2 runs at 1920 chars/s. Later rate changes
        // from the station are scaled by the same factor.
        port->setCharsPerSecond(station->settings().charsPerSecond() * speed);
        connect(station, &Station::toPc, port, &PtyPort::send);
        connect(station, &Station::serialRateChanged, port, [port, speed](double charsPerSecond) {
            port->setCharsPerSecond(charsPerSecond * speed);
        });
        connect(port, &PtyPort::received, station, &Station::fromPc);
    }

    for (const auto &[name, path] : m_options.links) {
        // A --link name must match a PC port name exactly. On a miss, the error lists the names
        // the network has, or "none".
        const auto it = std::find_if(m_ports.begin(), m_ports.end(),
                                     [&](const PtyPort *p) { return p->name() == name; });
        if (it == m_ports.end()) {
            QStringList names;
            for (const PtyPort *p : m_ports)
                names.append(p->name());
            *error = QStringLiteral("no PC port named %1 (the network has: %2)")
                         .arg(name, names.isEmpty() ? QStringLiteral("none") : names.join(u", "));
            return false;
        }
        if (!(*it)->createLink(path, error))
            return false;
    }

    if (!m_options.linkDir.isEmpty()) {
        for (PtyPort *port : m_ports) {
            const QString path =
                m_options.linkDir + QStringLiteral("/qx7-") + port->name().toLower();
            // Ports already linked by --link are skipped. Names are lowered, so port A becomes
            // dir/qx7-a.
            if (port->linkPath().isEmpty() && !port->createLink(path, error))
                return false;
        }
    }

    Station *serverStation = m_config.deviceServerStation
                                 ? m_network->stationById(*m_config.deviceServerStation)
                                 : nullptr;
    // The server needs both a station named in the config and a --tcp-port of at least 0.
    if (serverStation && m_options.tcpPort >= 0) {
        m_deviceServer = new DeviceServer(serverStation, this);
        QString problem;
        if (!m_deviceServer->listen(quint16(m_options.tcpPort), &problem)) {
            // The radio network is useful without it; say so and go on.
            qCWarning(lcSim).noquote() << problem;
            delete m_deviceServer;
            m_deviceServer = nullptr;
        }
    }

    m_control = new ControlServer(m_network, this);
    connect(m_control, &ControlServer::quitRequested, this, &Simulator::quitRequested);
    // Standard input is always a command source; the socket below is an extra one.
    m_control->readStandardInput();
    if (!m_options.controlSocket.isEmpty() && !m_control->listen(m_options.controlSocket, error))
        return false;

    printLine(QStringLiteral("qx7sim: band %1 MHz, seed %2, speed %3, pacing %4")
                  .arg(m_config.band.mhz)
                  .arg(m_options.seed)
                  .arg(m_options.speed)
                  .arg(m_options.pacing ? QStringLiteral("on") : QStringLiteral("off"))
                  .toUtf8());
    for (const PtyPort *port : m_ports) {
        const Station *station = nullptr;
        // If several stations match, the last one wins. The id printed is 0 when none matches.
        for (const Station *s : m_network->stations()) {
            if (s->pcName() == port->name())
                station = s;
        }
        QByteArray line = "port " + port->name().toUtf8() + " station " +
                          toHex(station ? station->configuredId() : 0) + ' ' +
                          port->devicePath().toUtf8();
        if (!port->linkPath().isEmpty())
            line += " link " + port->linkPath().toUtf8();
        printLine(line);
    }
    if (m_deviceServer)
        printLine("device-server 127.0.0.1:" + QByteArray::number(m_deviceServer->port()) +
                  " station " + toHex(serverStation->configuredId()));
    if (!m_options.controlSocket.isEmpty())
        printLine("control " + m_control->socketPath().toUtf8());
    // This comes only after every port, link and server is up, so a caller can wait for this line
    // before connecting.
    printLine("ready");
    return true;
}

} // namespace qx7::sim
