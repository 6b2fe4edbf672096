/*
 * Talks to a device server over TCP, and every public call blocks. connectTo opens the socket and
 * shows the greeting, setPin writes the pin-control packet and shows the reply, and
 * disconnectFromServer closes the connection. Replies are polled in readReply, while bytes
 * arriving outside a reply go through the readyRead handler; both paths write into one fixed
 * buffer of kReceiveBufferSize bytes, from its start. m_up marks an established connection, so the
 * disconnection notice is emitted once and errors are reported only while it is up.
 */
#include "deviceserverlink.h"

#include "linklog.h"
#include "pincontrol.h"
#include "texts.h"

#include <QElapsedTimer>
#include <QTcpSocket>

namespace qx7 {

DeviceServerLink::DeviceServerLink(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        emit lineAdded(QString::fromUtf8(linktexts::kXPortReceived));
        // Data nobody asked for still passes through the receive buffer, so a later
        // reply is not read behind it.
        if (!m_inReply)
            storeReceived(kReceiveBufferSize);
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        // After disconnectFromServer has already cleared m_up, the socket's own disconnected
        // signal adds no second notice.
        if (!m_up)
            return;
        m_up = false;
        emit lineAdded(QString::fromUtf8(linktexts::kXPortDisconnected));
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A server closing the connection is a disconnection, reported as such; a time-out
        // is only the end of our own wait for a reply.
        if (!m_up || e == QAbstractSocket::RemoteHostClosedError ||
            e == QAbstractSocket::SocketTimeoutError)
            return;
        qCWarning(lcLink) << "device server:" << m_socket->errorString();
        emit networkError(m_socket->errorString());
    });
}

bool DeviceServerLink::connectTo(const QString &address, const QString &port)
{
    bool ok = false;
    const uint number = port.toUInt(&ok);
    // A port such as "abc" or "70000", or an empty address, is refused before the socket is
    // touched.
    if (!ok || number > 65535 || address.isEmpty())
        return false;
    // Any earlier connection is dropped at once, without waiting for it to close.
    m_socket->abort();
    m_socket->connectToHost(address, static_cast<quint16>(number));
    if (!m_socket->waitForConnected(kConnectTimeoutMs)) {
        qCWarning(lcLink) << "device server connect failed:" << m_socket->errorString();
        m_socket->abort();
        return false;
    }
    // m_up is set only now, so errors raised while connecting are not emitted as networkError.
    m_up = true;
    emit lineAdded(QString::fromUtf8(linktexts::kXPortConnected));
    // A server that says nothing leaves nothing to show: the buffer would be stale.
    if (readReply(kConnectReplyBytes) > 0)
        showBuffer(kConnectReplyLines);
    return true;
}

void DeviceServerLink::disconnectFromServer()
{
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState &&
        !m_socket->waitForDisconnected(kReplyQuietMs))
        m_socket->abort();
    if (m_up) {
        m_up = false;
        emit lineAdded(QString::fromUtf8(linktexts::kXPortDisconnected));
    }
}

bool DeviceServerLink::isConnected() const
{
    // Both are needed: m_up is false after a reported disconnection, and the state catches a
    // socket that closed before that signal came.
    return m_up && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool DeviceServerLink::setPin(bool on)
{
    if (!isConnected())
        return false;
    const QByteArray packet = PinControlPacket(on);
    if (m_socket->write(packet) != packet.size())
        return false;
    // The wait's result is not checked; the reply is read whatever it returns.
    m_socket->waitForBytesWritten(kReplyQuietMs);
    if (readReply(kPinReplyBytes) > 0)
        showBuffer(kPinReplyBytes);
    return true;
}

qsizetype DeviceServerLink::readReply(int maxBytes)
{
    // waitForReadyRead can emit readyRead inside this loop; the flag keeps that handler from
    // consuming the bytes this loop reads.
    m_inReply = true;
    qsizetype received = 0;
    QElapsedTimer limit;
    limit.start();
    // The loop ends after kReplyQuietMs without data, after kReplyLimitMs in all, or on
    // disconnection. received adds up every chunk, while the buffer keeps only the latest chunk at
    // its start.
    while (isConnected() && limit.elapsed() < kReplyLimitMs) {
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(kReplyQuietMs))
            break;
        received += storeReceived(maxBytes);
    }
    m_inReply = false;
    return received;
}

qsizetype DeviceServerLink::storeReceived(qsizetype maxBytes)
{
    const QByteArray data = m_socket->read(qMin<qsizetype>(maxBytes, kReceiveBufferSize));
    // Replacing with the same length keeps the buffer at kReceiveBufferSize bytes: a 4-byte read
    // overwrites positions 0 to 3, and later positions keep older bytes.
    m_buffer.replace(0, data.size(), data);
    return data.size();
}

void DeviceServerLink::showBuffer(int lines)
{
    for (const QString &line : deviceReplyLines(m_buffer, lines))
        emit lineAdded(line);
}

} // namespace qx7
