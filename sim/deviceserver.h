#pragma once

#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace qx7::sim {

class Station;

/// The network-attached serial device server in front of a LAN station: a loopback TCP
/// service that greets each connection and sets the station's control pins from 9-byte
/// pin-control packets.
class DeviceServer : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kDefaultPort = 30704;
    static constexpr char kGreeting = 0x1A;
    static constexpr char kProtocolVersion = 0x01;
    static constexpr char kPinRequest = 0x1B;
    static constexpr char kReplyFlag = char(0x80);
    static constexpr char kRefused = char(0xFF);
    static constexpr int kPacketSize = 9;

    DeviceServer(Station *station, QObject *parent = nullptr);

    /// Port 0 takes any free port.
    bool listen(quint16 port, QString *error);
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept();
    void readFrom(QTcpSocket *socket);

    QTcpServer m_server;
    Station *m_station = nullptr;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

} // namespace qx7::sim
