/*
 * Tests DeviceServerLink against a real loopback TCP peer, ScriptedServer, which runs on its own
 * thread so the link's blocking calls get answers. Each test connects the link, collects every
 * lineAdded text into a list and compares that list, while a QSignalSpy watches networkError. The
 * scripted peer either sends a greeting and then answers each 9-byte packet, or hangs up at once.
 * The packets it kept can be read only after the link has gone, because reading them joins the
 * server thread.
 */
#include "link/deviceserverlink.h"
#include "mainwindow/texts.h"

#include <QSignalSpy>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace qx7;

namespace {

/// A device server on a thread of its own, so it can answer while the client blocks:
/// it greets with three bytes, then answers every 9-byte packet with five bytes; or it
/// closes every connection at once.
class ScriptedServer
{
public:
    // Binds to loopback with port zero, since address{} zero-fills sin_port, so the system picks a
    // free port; getsockname then reads that port back into m_port. The serving thread starts
    // last, after the socket and the port are set.
    explicit ScriptedServer(bool closeAtOnce = false)
        : m_closeAtOnce(closeAtOnce)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listen, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // Shutting the listening socket down first lets an accept that is still waiting for a client
    // return, so the join in finish cannot hang when no client ever came.
    ~ScriptedServer()
    {
        ::shutdown(m_listen, SHUT_RDWR);
        finish();
        ::close(m_listen);
    }
    quint16 port() const { return m_port; }
    /// The packets received, once the client has gone.
    QByteArray packets()
    {
        // Blocks until the serving thread ends, which happens only once the client has closed its
        // side. After the join, m_packets can be read without racing the thread that wrote it.
        finish();
        return m_packets;
    }

private:
    // Joins at most once. After the first join the thread is no longer joinable, so when packets()
    // has already run, the destructor's call does nothing.
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // Serves a single connection. accept fails, and the thread ends, once the destructor shuts the
    // listening socket down.
    void serve()
    {
        const int peer = ::accept(m_listen, nullptr, nullptr);
        if (peer < 0)
            return;
        if (m_closeAtOnce) {
            ::close(peer);
            return;
        }
        ::send(peer, "\x1B\x02\x03", 3, 0);
        char packet[9];
        for (;;) {
            qsizetype got = 0;
            // recv may return part of a packet, so bytes are gathered until all nine have arrived.
            // Example: reads of 4 and then 5 bytes take got from 4 to 9. Zero or an error means
            // the client closed, and the thread ends.
            while (got < 9) {
                const ssize_t n = ::recv(peer, packet + got, 9 - got, 0);
                if (n <= 0) {
                    ::close(peer);
                    return;
                }
                got += n;
            }
            // Each whole packet is kept, then answered with the five fixed bytes.
            m_packets.append(packet, 9);
            ::send(peer, "\x1B\x00\x00\x00\xFF", 5, 0);
        }
    }

    bool m_closeAtOnce = false;
    int m_listen = -1;
    quint16 m_port = 0;
    QByteArray m_packets;
    std::thread m_thread;
};

} // namespace

class DeviceServerLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void greetingAndPinRepliesAreShownByteByByte()
    {
        ScriptedServer server;
        DeviceServerLink link;
        QStringList lines;
        connect(&link, &DeviceServerLink::lineAdded, this,
                [&](const QString &line) { lines << line; });
        QSignalSpy errors(&link, &DeviceServerLink::networkError);

        // Only three greeting bytes arrive, but eleven byte lines are shown, the last eight being
        // "00  0". Each line is the byte in hex, two spaces, then the byte in decimal.
        QVERIFY(link.connectTo(QStringLiteral("127.0.0.1"), QString::number(server.port())));
        const QString received = QStringLiteral("XPortからデータを受信しました");
        // The received notice is dropped before comparing, so how often it appears does not
        // matter.
        lines.removeAll(received);
        QCOMPARE(lines, (QStringList{QStringLiteral("XPortが接続されました"), "1B  27", "02  2",
                                     "03  3", "00  0", "00  0", "00  0", "00  0", "00  0", "00  0",
                                     "00  0", "00  0"}));

        lines.clear();
        // The five reply bytes come back one line each, with no padding.
        link.setPin(true);
        lines.removeAll(received);
        QCOMPARE(lines, (QStringList{"1B  27", "00  0", "00  0", "00  0", "FF  255"}));
        QCOMPARE(errors.count(), 0);

        // packets() is called only after the disconnect, because the server thread ends only once
        // the link has closed the socket. The single packet kept is the pin-on packet.
        link.disconnectFromServer();
        QCOMPARE(lines.last(), QStringLiteral("XPort切断されました"));
        QVERIFY(!link.isConnected());
        QCOMPARE(server.packets(), QByteArray::fromHex("1B0200000002000000"));
    }

    void serverThatClosesAtOnceShowsNoReply()
    {
        ScriptedServer server(true);
        DeviceServerLink link;
        QStringList lines;
        connect(&link, &DeviceServerLink::lineAdded, this,
                [&](const QString &line) { lines << line; });
        QVERIFY(link.connectTo(QStringLiteral("127.0.0.1"), QString::number(server.port())));
        // connectTo still succeeds. The hang-up is noticed later from the event loop, which
        // QTRY_VERIFY keeps running while it polls.
        QTRY_VERIFY(!link.isConnected());
        QCOMPARE(lines, (QStringList{QStringLiteral("XPortが接続されました"),
                                     QStringLiteral("XPort切断されました")}));
        // With no connection, setPin fails and adds no line.
        QVERIFY(!link.setPin(true));
        QCOMPARE(lines.size(), 2);
    }

    void unreachableServerIsAnOpeningFailure()
    {
        DeviceServerLink link;
        QSignalSpy errors(&link, &DeviceServerLink::networkError);
        // Port 1 on loopback, an empty host, and port 70000, which is above the 16-bit range, all
        // fail inside connectTo itself, and none of them raises networkError.
        QVERIFY(!link.connectTo(QStringLiteral("127.0.0.1"), QStringLiteral("1")));
        QVERIFY(!link.connectTo(QString(), QStringLiteral("30704")));
        QVERIFY(!link.connectTo(QStringLiteral("127.0.0.1"), QStringLiteral("70000")));
        QCOMPARE(errors.count(), 0);
    }
};

QTEST_MAIN(DeviceServerLinkTest)
#include "deviceserverlink_test.moc"
