/*
 * Emulates the device server on loopback TCP. Each new connection is greeted with 0x1A, version
 * 0x01 and the station's current pins as four little-endian bytes. Incoming bytes collect in a
 * per-socket buffer that is consumed in whole 9-byte packets. A packet starting 0x1B sets the pins
 * from its two little-endian 32-bit values, and any other packet is refused. Every reply ends with
 * the pins as they now stand.
 */
#include "deviceserver.h"

#include "hex.h"
#include "simlog.h"
#include "station.h"

#include <QTcpSocket>

namespace qx7::sim {

namespace {
// Assembles the value from the highest byte down, so bytes 01 02 03 04 give 0x04030201. The caller
// must supply four bytes from `offset`.
quint32 readLe32(const QByteArray &bytes, int offset)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(bytes.at(offset + i));
    return v;
}

QByteArray le32(quint32 v)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}
} // namespace

DeviceServer::DeviceServer(Station *station, QObject *parent)
    : QObject(parent)
    , m_station(station)
{
    connect(&m_server, &QTcpServer::newConnection, this, &DeviceServer::accept);
}

bool DeviceServer::listen(quint16 port, QString *error)
{
    if (m_server.listen(QHostAddress::LocalHost, port))
        return true;
    *error = QStringLiteral("device server cannot listen on port %1: %2")
                 .arg(port)
                 .arg(m_server.errorString());
    return false;
}

void DeviceServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // Each socket's buffer is created empty here and removed on disconnect.
        m_pending.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        QByteArray greeting;
        greeting.append(kGreeting).append(kProtocolVersion).append(le32(m_station->pins()));
        socket->write(greeting);
        qCDebug(lcSim) << "device server: connection from" << socket->peerAddress().toString();
    }
}

void DeviceServer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer.append(socket->readAll());
    // A remainder shorter than 9 bytes waits for the next readyRead.
    while (buffer.size() >= kPacketSize) {
        const QByteArray packet = buffer.left(kPacketSize);
        buffer.remove(0, kPacketSize);
        qCDebug(lcSim).noquote() << "device server >" << packet.toHex(' ');
        QByteArray reply;
        if (packet.at(0) == kPinRequest) {
            m_station->setPins(readLe32(packet, 1), readLe32(packet, 5));
            // The reply code is the request code with its high bit set: 0x1B becomes 0x9B.
            reply.append(char(kPinRequest | kReplyFlag));
        } else {
            reply.append(kRefused);
        }
        socket->write(reply.append(le32(m_station->pins())));
    }
}

} // namespace qx7::sim
