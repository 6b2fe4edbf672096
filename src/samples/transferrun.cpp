#include "transferrun.h"

#include "link/uitext.h"

#include "sampleslog.h"
#include "texts.h"

#include <QPointer>

#include <limits>

namespace qx7 {

TransferRun::TransferRun(LinkEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    m_clock.start();
    m_ackTimer.setSingleShot(true);
    m_ackTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_ackTimer, &QTimer::timeout, this, &TransferRun::ackTimedOut);
    connect(&engine, &LinkEngine::bulkItemSent, this, &TransferRun::bulkItemSent);
    // Whether the module's acknowledgement is counted is the transfer's to say. The run goes
    // with its owner and the engine with the link, in either order.
    engine.setAcknowledgementFilter([run = QPointer<TransferRun>(this)] {
        return run ? run->ackArrived(TransferSender::AckSource::Module) : true;
    });
}

TransferRun::~TransferRun() = default;

int TransferRun::ackTimeoutMs(int relays, int airRate, int speedUp)
{
    // A model without a known rate is taken at the slowest rate of the family.
    return TransferSender::ackTimeoutMs(relays, airRate > 0 ? airRate : kSlowestAirRate) /
           std::max(speedUp, 1);
}

QList<int> TransferRun::soonestAcksMs(const QList<QByteArray> &packets, int relays, int airRate,
                                      int speedUp)
{
    // A model without a known rate is taken at the fastest: these are least times.
    const int rate = airRate > 0 ? airRate : TransferSender::kFastestAirRate;
    QList<int> soonest;
    soonest.reserve(packets.size());
    for (const QByteArray &packet : packets) {
        // "@DT" and the two hexadecimal digits of the data length.
        const int dataBytes = packet.mid(3, 2).toInt(nullptr, 16);
        soonest << TransferSender::soonestAckMs(relays, rate, dataBytes) / std::max(speedUp, 1);
    }
    return soonest;
}

void TransferRun::cancel()
{
    m_engine.release(std::exchange(m_claim, 0));
    m_engine.abandonBulk();
    m_ackTimer.stop();
    m_sender.stop();
}

bool TransferRun::start(const QList<QByteArray> &packets, int relays, int airRate)
{
    cancel();
    if (packets.isEmpty())
        return false;
    m_packets = packets;
    m_base = 0;
    const int bound = ackTimeoutMs(relays, airRate, m_airSpeedUp);
    m_sender.start(soonestAcksMs(m_packets, relays, airRate, m_airSpeedUp), bound);
    qCDebug(lcSamples) << "transfer out:" << m_packets.size()
                       << "packets, acknowledgements waited for at most" << bound << "ms";
    m_claim = m_engine.takeOver(LinkClaim::operation(
        FrameKind::FileTransfer, uiText(samplestexts::kTransferOperation), this, [this] {
            m_claim = 0;
            stopSending();
            emit abandoned();
        }));
    m_engine.startBulk(m_claim, m_packets);
    return true;
}

void TransferRun::bulkItemSent()
{
    if (m_sender.state() != TransferSender::State::Sending)
        return;
    const int index = m_base + m_engine.session().BulkIndex - 1;
    if (index < 0 || index >= m_packets.size())
        return;
    const qint64 now = m_clock.elapsed();
    m_sender.sent(index, now);
    if (m_sender.resends() == 0)
        m_firstSentAt = now;
    qCDebug(lcSamples) << "packet" << index << "out, its acknowledgement waited for"
                       << m_sender.waitMs() << "ms";
    armAckTimer();
    emit packetSent(index, m_sender.resends());
}

void TransferRun::armAckTimer()
{
    m_ackTimer.start(int(std::clamp<qint64>(m_sender.deadline() - m_clock.elapsed(), 0,
                                            std::numeric_limits<int>::max())));
}

bool TransferRun::dataFrameArrived()
{
    return ackArrived(TransferSender::AckSource::DataFrame);
}

bool TransferRun::ackArrived(TransferSender::AckSource source)
{
    const int acknowledged = m_sender.current();
    const int resends = m_sender.resends();
    const qint64 now = m_clock.elapsed();
    const TransferSender::Ack ack = m_sender.acknowledged(now, source);
    if (ack == TransferSender::Ack::NotCounted) {
        if (m_sender.state() == TransferSender::State::Sending)
            qCDebug(lcSamples) << "an acknowledgement that cannot be the one of packet"
                               << acknowledged << "is not counted";
        return false;
    }
    m_ackTimer.stop();
    if (ack == TransferSender::Ack::Complete) {
        // Every packet is confirmed: the link is free again, and the bulk list ends with
        // the claim whichever kind of acknowledgement came last.
        m_engine.release(std::exchange(m_claim, 0));
        emit packetAcknowledged(acknowledged, resends, now - m_firstSentAt);
        emit finished();
        return true;
    }
    // A data frame stands for an acknowledgement the engine does not count: the bulk list
    // goes on from the next packet.
    if (source == TransferSender::AckSource::DataFrame) {
        m_base = acknowledged + 1;
        m_engine.startBulk(m_claim, m_packets.mid(m_base));
    }
    emit packetAcknowledged(acknowledged, resends, now - m_firstSentAt);
    return true;
}

void TransferRun::ackTimedOut()
{
    if (!m_sender.sending())
        return;
    // Another transmission took the link over: the transfer has been abandoned.
    if (!m_engine.holds(m_claim)) {
        stopSending();
        emit abandoned();
        return;
    }
    const TransferSender::Action action = m_sender.poll(m_clock.elapsed());
    switch (action.kind) {
    case TransferSender::Action::None:
        armAckTimer();
        break;
    case TransferSender::Action::Resend:
        qCDebug(lcSamples) << "no acknowledgement of packet" << action.packet << "; sent again";
        // The module's answer to the lost packet is not waited for any longer.
        m_engine.releaseWait();
        m_base = action.packet;
        m_engine.startBulk(m_claim, m_packets.mid(m_base));
        break;
    case TransferSender::Action::Fail:
        stopSending();
        emit failed(action.packet);
        break;
    }
}

void TransferRun::stopSending()
{
    m_ackTimer.stop();
    m_sender.stop();
    m_engine.release(std::exchange(m_claim, 0));
    m_engine.releaseWait();
}

} // namespace qx7
