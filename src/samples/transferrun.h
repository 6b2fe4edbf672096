#pragma once

#include "filetransfer.h"

#include "link/linkengine.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

namespace qx7 {

/// The sending side of one picture or file transfer on the link, without a window: it takes
/// the link over for the transfer, hands the packets to the engine's bulk sender one per
/// acknowledgement, sends a packet again when its acknowledgement does not come in time
/// (TransferSender) and tells what became of each packet.
///
/// The engine asks it before it counts an acknowledgement, so that a late one is not taken
/// for a later packet's; a data frame that arrives while the transfer holds the link stands
/// for an acknowledgement and is handed in by whoever owns those frames (dataFrameArrived).
/// One run per engine: the engine has one acknowledgement filter.
class TransferRun : public QObject
{
    Q_OBJECT
public:
    /// The air rate taken for a model whose rate is not known, for the longest wait.
    static constexpr int kSlowestAirRate = 4800;

    explicit TransferRun(LinkEngine &engine, QObject *parent = nullptr);
    ~TransferRun() override;

    /// Divides the times that follow from the air (the least and the longest an
    /// acknowledgement takes), for a simulated air that runs that many times faster than a
    /// real one.
    void setAirSpeedUp(int factor) { m_airSpeedUp = std::max(factor, 1); }
    int airSpeedUp() const { return m_airSpeedUp; }

    /// Takes the link over (whoever holds it is ended) and sends `packets`
    /// (transfer::buildPackets) over a route of `relays` relays at `airRate` bit/s (0: not
    /// known). A transfer of its own still sending gives way without a word. False, and
    /// nothing sent, for no packets.
    bool start(const QList<QByteArray> &packets, int relays, int airRate);
    /// Ends a transfer still sending without a word (no signal): the link is given back and
    /// the engine's bulk list dropped.
    void cancel();

    /// A data frame arrived while the transfer expects its acknowledgements: true when it is
    /// counted as the acknowledgement of the packet in flight.
    bool dataFrameArrived();

    bool sending() const { return m_sender.state() == TransferSender::State::Sending; }
    const TransferSender &sender() const { return m_sender; }
    const QList<QByteArray> &packets() const { return m_packets; }
    int packetCount() const { return int(m_packets.size()); }

    /// The longest a packet's acknowledgement is waited for over `relays` relays at `airRate`
    /// bit/s (0: not known), for an air `speedUp` times faster than a real one.
    static int ackTimeoutMs(int relays, int airRate, int speedUp = 1);
    /// The least time each packet's acknowledgement can take over that route.
    static QList<int> soonestAcksMs(const QList<QByteArray> &packets, int relays, int airRate,
                                    int speedUp = 1);

signals:
    /// Packet `index` (0 is the header) went out; `resends` copies of it went before.
    void packetSent(int index, int resends);
    /// Packet `index` was acknowledged, `resends` copies after its first, `ms` after its first
    /// copy went out.
    void packetAcknowledged(int index, int resends, qint64 ms);
    /// Every packet is acknowledged; the link is free again.
    void finished();
    /// Packet `index` was not acknowledged, however often it went; the transfer stopped.
    void failed(int index);
    /// Another transmission took the link over: the transfer stopped.
    void abandoned();

private:
    void bulkItemSent();
    /// True when the acknowledgement is counted for the packet in flight.
    bool ackArrived(TransferSender::AckSource source);
    void ackTimedOut();
    void armAckTimer();
    void stopSending();

    LinkEngine &m_engine;
    TransferSender m_sender;
    QList<QByteArray> m_packets;
    int m_base = 0;      ///< the packet the engine's bulk list starts with
    ClaimId m_claim = 0; ///< the link, held while sending
    int m_airSpeedUp = 1;
    QElapsedTimer m_clock;
    qint64 m_firstSentAt = 0; ///< of the packet in flight
    QTimer m_ackTimer;
};

} // namespace qx7
