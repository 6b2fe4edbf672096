#include "filetransfer.h"

#include "boardframe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace qx7 {

namespace transfer {

namespace {

QByteArray packet(int lengthDigits, QByteArrayView data, QByteArrayView routeSuffix)
{
    QByteArray p;
    p.reserve(5 + data.size() + routeSuffix.size() + 2);
    p.append("@DT");
    p.append(QByteArray::number(lengthDigits, 16).toUpper().rightJustified(2, '0'));
    p.append(data);
    p.append(routeSuffix);
    p.append("\r\n");
    return p;
}

} // namespace

std::optional<QList<QByteArray>> buildPackets(QByteArrayView file, int type,
                                              QByteArrayView routeSuffix)
{
    if (file.isEmpty() || file.size() > kMaxFileBytes)
        return std::nullopt;
    if (type != sampleframe::Picture && type != sampleframe::TextFile)
        return std::nullopt;
    const int total = packetCount(file.size());
    QList<QByteArray> packets;
    packets.reserve(total);
    auto data = [&](int sequence, QByteArrayView payload) {
        QByteArray d;
        d.reserve(kHeaderBytes + payload.size());
        d.append(char(type)).append(char(total)).append(char(sequence)).append(payload);
        return d;
    };
    packets.append(packet(kHeaderBytes, data(0, {}), routeSuffix));
    for (int sequence = 1; sequence < total; ++sequence) {
        const qsizetype from = qsizetype(sequence - 1) * kPayloadBytes;
        const QByteArrayView payload =
            file.sliced(from, std::min<qsizetype>(kPayloadBytes, file.size() - from));
        packets.append(
            packet(kHeaderBytes + int(payload.size()), data(sequence, payload), routeSuffix));
    }
    return packets;
}

FileToSend readFileToSend(const QString &path)
{
    FileToSend result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = FileToSend::Unreadable;
        result.error = file.errorString();
        return result;
    }
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.problem = FileToSend::Unreadable;
        result.error = file.errorString();
    } else if (bytes.size() > kMaxFileBytes) {
        result.problem = FileToSend::TooLarge;
    } else {
        result.bytes = std::move(bytes);
    }
    return result;
}

QByteArray screenBytes(QByteArrayView file, bool hex)
{
    return hex ? file.toByteArray().toHex().toUpper() : file.toByteArray();
}

QString workingFolder()
{
    const QString current = QDir::currentPath();
    if (QFileInfo(current).isWritable())
        return current;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}

} // namespace transfer

TransferReceiver::Result TransferReceiver::accept(QByteArrayView frame)
{
    if (frame.size() < transfer::kHeaderBytes)
        return Result::Discarded;
    const int type = static_cast<unsigned char>(frame[0]);
    const int total = static_cast<unsigned char>(frame[1]);
    const int sequence = static_cast<unsigned char>(frame[2]);
    if (type != sampleframe::Picture && type != sampleframe::TextFile)
        return Result::Discarded;

    if (sequence == 0) {
        // A header announcing a count no file can have prepares nothing.
        m_collecting = total >= transfer::kMinPackets && total <= transfer::kMaxPackets &&
                       frame.size() == transfer::kHeaderBytes;
        m_packets.clear();
        m_stored = 0;
        m_lastAccepted = -1;
        if (!m_collecting) {
            m_total = 0;
            return Result::Discarded;
        }
        m_type = type;
        m_total = total;
        m_lastAccepted = 0;
        m_packets.reserve(total - 1);
        return Result::Header;
    }

    // Packets of another transfer (another count or type) are not ours.
    if (total != m_total || type != m_type)
        return Result::Discarded;
    if (sequence == m_lastAccepted)
        return Result::Repeat;
    if (!m_collecting)
        return Result::Discarded;

    const int expected = m_lastAccepted + 1;
    const qsizetype payload = frame.size() - transfer::kHeaderBytes;
    const bool last = sequence == m_total - 1;
    const bool lengthFits =
        last ? payload < transfer::kPayloadBytes : payload == transfer::kPayloadBytes;
    if (sequence != expected || !lengthFits) {
        m_collecting = false;
        m_missing = expected;
        m_packets.clear();
        return Result::Abandoned;
    }
    m_packets.append(frame.sliced(transfer::kHeaderBytes).toByteArray());
    m_stored = int(m_packets.size());
    m_lastAccepted = sequence;
    if (!last)
        return Result::Stored;

    m_collecting = false;
    m_file.clear();
    m_file.reserve(qsizetype(m_stored) * transfer::kPayloadBytes);
    for (const QByteArray &p : std::as_const(m_packets))
        m_file.append(p);
    m_packets.clear();
    return Result::Complete;
}

namespace {

int hops(int relays)
{
    return std::clamp(relays, 0, 10) + 1;
}

/// What a frame takes on the air besides its data: a header and two bytes for every station
/// of its path.
int frameOverheadBytes(int relays)
{
    constexpr int kFrameHeaderBytes = 12;
    return kFrameHeaderBytes + 2 * (hops(relays) + 1);
}

} // namespace

void TransferSender::start(QList<int> soonestMs, int boundMs)
{
    m_soonest = std::move(soonestMs);
    m_state = m_soonest.isEmpty() ? State::Idle : State::Sending;
    m_longest = m_soonest.isEmpty() ? 0 : *std::max_element(m_soonest.cbegin(), m_soonest.cend());
    m_boundMs = std::max(boundMs, 1);
    m_waiting = false;
    m_current = 0;
    m_copies = 0;
    m_resends = 0;
    m_backoff = 0;
    m_waitMs = m_boundMs;
    m_everyCopyAnswered = true;
    m_floorScale = 1.0;
    m_roundTrip.reset();
}

int TransferSender::soonest(int index) const
{
    return int(m_soonest.value(index) * m_floorScale);
}

int TransferSender::nextWaitMs() const
{
    // Until an answer has been timed, the longest wait.
    qint64 wait = m_roundTrip.hasSample() ? soonest(m_current) + m_roundTrip.waitMs() : m_boundMs;
    for (int i = 0; i < m_backoff && wait < m_boundMs; ++i)
        wait *= 2;
    return int(std::clamp<qint64>(wait, 1, m_boundMs));
}

void TransferSender::sent(int index, qint64 nowMs)
{
    if (m_state != State::Sending)
        return;
    if (index != m_current) {
        m_current = index;
        m_copies = 0;
        m_resends = 0;
    }
    ++m_copies;
    m_sentAt = nowMs;
    m_waiting = true;
    m_waitMs = nextWaitMs();
}

TransferSender::Ack TransferSender::acknowledged(qint64 nowMs, AckSource source)
{
    // Between a time-out and the copy that follows it, only earlier copies can be answered.
    if (m_state != State::Sending || !m_waiting)
        return Ack::NotCounted;
    const qint64 took = nowMs - m_sentAt;
    const int least = soonest(m_current);
    if (took < least) {
        // No copy but this one is owed an answer, so it is this one's: the route is faster
        // than its air rate says (another model chosen than the one attached). What is
        // possible is learnt from it.
        if (source != AckSource::Module || !m_everyCopyAnswered)
            return Ack::NotCounted;
        const int modelled = m_soonest.value(m_current);
        if (modelled > 0)
            m_floorScale = std::min(m_floorScale, double(std::max<qint64>(took, 0)) / modelled);
    }
    // Only a packet sent once says how long an answer takes (Karn); and only one of the
    // longest: the serial line lengthens a round trip by the packet's length, which the
    // route's least times do not hold, so shorter packets are waited for as long.
    if (source == AckSource::Module && m_copies == 1 && m_soonest.value(m_current) == m_longest) {
        m_roundTrip.sample(int(std::min<qint64>(took - soonest(m_current), m_boundMs)));
        m_backoff = 0;
    }
    // A frame with data leaves the copy's own answer still to come.
    if (source == AckSource::DataFrame)
        m_everyCopyAnswered = false;
    m_waiting = false;
    m_copies = 0;
    m_resends = 0;
    if (m_current + 1 >= total()) {
        m_state = State::Done;
        return Ack::Complete;
    }
    ++m_current;
    return Ack::Counted;
}

TransferSender::Action TransferSender::poll(qint64 nowMs)
{
    if (!sending() || nowMs < deadline())
        return {};
    m_waiting = false;
    // The copy given up on may still be answered, late.
    m_everyCopyAnswered = false;
    if (m_resends >= kMaxResends) {
        m_state = State::Failed;
        return {Action::Fail, m_current};
    }
    ++m_resends;
    m_backoff = std::min(m_backoff + 1, 16);
    return {Action::Resend, m_current};
}

int TransferSender::ackTimeoutMs(int relays, int airBitsPerSecond)
{
    constexpr int kStationWaitMs = 10;
    constexpr int kBusyChannelMs = 2000;
    constexpr int kMaxDataBytes = 255;
    const int rate = std::max(airBitsPerSecond, 1);
    const int overhead = frameOverheadBytes(relays);
    auto airMs = [rate](int bytes) {
        return (bytes * 8 * 1000 + rate - 1) / rate;
    };
    const int perHop = airMs(overhead + kMaxDataBytes) + airMs(overhead) + 2 * kStationWaitMs;
    return std::max(kMinAckTimeoutMs, 2 * hops(relays) * perHop + kBusyChannelMs);
}

int TransferSender::soonestAckMs(int relays, int airBitsPerSecond, int dataBytes)
{
    const qint64 rate = std::max(airBitsPerSecond, 1);
    const qint64 bits = qint64(2 * frameOverheadBytes(relays) + std::max(dataBytes, 0)) * 8;
    // Rounded down: this is a least time.
    return int(hops(relays) * bits * 1000 / rate);
}

} // namespace qx7
