#include "filetransfer.h"

#include "boardframe.h"

#include <QDir>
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

void TransferSender::start(int total, int ackTimeoutMs)
{
    m_state = total > 0 ? State::Sending : State::Idle;
    m_waiting = false;
    m_total = total;
    m_current = 0;
    m_resends = 0;
    m_timeoutMs = std::max(ackTimeoutMs, 1);
}

void TransferSender::sent(int index, qint64 nowMs)
{
    if (m_state != State::Sending)
        return;
    if (index != m_current)
        m_resends = 0;
    m_current = index;
    m_sentAt = nowMs;
    m_waiting = true;
}

bool TransferSender::acknowledged()
{
    if (m_state != State::Sending || !m_waiting)
        return false;
    m_waiting = false;
    m_resends = 0;
    if (m_current + 1 >= m_total) {
        m_state = State::Done;
        return true;
    }
    ++m_current;
    return false;
}

TransferSender::Action TransferSender::poll(qint64 nowMs)
{
    if (!sending() || nowMs < deadline())
        return {};
    m_waiting = false;
    if (m_resends >= kMaxResends) {
        m_state = State::Failed;
        return {Action::Fail, m_current};
    }
    ++m_resends;
    return {Action::Resend, m_current};
}

int TransferSender::ackTimeoutMs(int relays, int airBitsPerSecond)
{
    constexpr int kStationWaitMs = 10;
    constexpr int kFrameHeaderBytes = 12;
    constexpr int kBusyChannelMs = 2000;
    constexpr int kMaxDataBytes = 255;
    const int rate = std::max(airBitsPerSecond, 1);
    const int r = std::clamp(relays, 0, 10);
    const int hops = r + 1;
    const int pathBytes = 2 * (r + 2);
    auto airMs = [rate](int bytes) {
        return (bytes * 8 * 1000 + rate - 1) / rate;
    };
    const int perHop = airMs(kFrameHeaderBytes + pathBytes + kMaxDataBytes) +
                       airMs(kFrameHeaderBytes + pathBytes) + 2 * kStationWaitMs;
    return std::max(kMinAckTimeoutMs, 2 * hops * perHop + kBusyChannelMs);
}

} // namespace qx7
