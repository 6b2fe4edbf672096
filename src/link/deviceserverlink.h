#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace qx7 {

/// The control connection to a LAN model's device server: it drives the module's
/// data-mode line through a pin of the server and reports what the server answers.
/// Every call blocks the caller while it waits for the server's reply.
class DeviceServerLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int kReplyQuietMs = 500;  ///< a reply ends after this long without data
    static constexpr int kReplyLimitMs = 5000; ///< a server that never stops talking
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kReceiveBufferSize = 101;
    static constexpr int kConnectReplyBytes = 10;
    static constexpr int kConnectReplyLines = 11;
    static constexpr int kPinReplyBytes = 5;

    explicit DeviceServerLink(QObject *parent = nullptr);

    /// Connects and shows the server's greeting; false when the connection failed.
    bool connectTo(const QString &address, const QString &port);
    void disconnectFromServer();
    bool isConnected() const;
    /// Sends the pin-control packet and shows the reply; false when the server is not
    /// there to take it.
    bool setPin(bool on);

signals:
    /// A line to add at the end of the console.
    void lineAdded(const QString &line);
    /// The connection reported an error once it was up.
    void networkError(const QString &reason);

private:
    /// The number of bytes the reply brought.
    qsizetype readReply(int maxBytes);
    qsizetype storeReceived(qsizetype maxBytes);
    void showBuffer(int lines);

    QTcpSocket *m_socket = nullptr;
    QByteArray m_buffer = QByteArray(kReceiveBufferSize, '\0');
    bool m_up = false;
    bool m_inReply = false;
};

} // namespace qx7
