#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace qx7 {

/// Packets of a picture or file transfer. Every packet is the data of one "@DT" command:
/// frame type, the total packet count T (header included), the sequence number and up to
/// 252 bytes of the file. The header (sequence 0) carries no file bytes; the last packet
/// (sequence T-1) carries the remainder, possibly none.
namespace transfer {

inline constexpr int kMaxFileBytes = 20000;
inline constexpr int kPayloadBytes = 252;
inline constexpr int kHeaderBytes = 3;
inline constexpr int kMinPackets = 2;
inline constexpr int kMaxPackets = kMaxFileBytes / kPayloadBytes + 2; // 81

/// The packet count T of a file of `size` bytes.
constexpr int packetCount(qsizetype size)
{
    return int(size / kPayloadBytes) + 2;
}

/// The complete commands of a transfer, each ending in `routeSuffix` and CR LF. None for
/// an empty file, a file beyond kMaxFileBytes or a type other than picture / text file.
std::optional<QList<QByteArray>> buildPackets(QByteArrayView file, int type,
                                              QByteArrayView routeSuffix);

/// The working-file form of a screen: two upper-case hexadecimal digits per byte without
/// separators, or the bytes themselves.
QByteArray screenBytes(QByteArrayView file, bool hex);

/// Where the working files go: the current directory when it can be written to, else the
/// user's data folder (made when missing).
QString workingFolder();

} // namespace transfer

/// The receiving side of a transfer: checks each packet against the header that opened the
/// reception and puts the file together. Nothing is handed out unless every data packet
/// came, in order, with the lengths its place asks for.
class TransferReceiver
{
public:
    enum class Result {
        Discarded, ///< not a packet of a reception in progress (malformed, no header, foreign)
        Header,    ///< a new reception is prepared
        Stored,    ///< the next data packet is in
        Repeat,    ///< the packet accepted last came again (a resend); nothing changes
        Abandoned, ///< a packet is missing or malformed: this reception ends without a file
        Complete,  ///< the last data packet is in: file() holds the file
    };

    /// One received frame whose first byte is the picture or text-file type.
    Result accept(QByteArrayView frame);

    bool collecting() const { return m_collecting; }
    int type() const { return m_type; }
    int total() const { return m_total; }
    /// Data packets accepted in the reception in progress (or the last one).
    int stored() const { return m_stored; }
    /// The sequence number the last abandoned reception expected.
    int missing() const { return m_missing; }
    /// The file of the last completed reception.
    const QByteArray &file() const { return m_file; }

private:
    bool m_collecting = false;
    int m_type = 0;
    int m_total = 0;
    int m_stored = 0;
    int m_lastAccepted = -1;
    int m_missing = 0;
    QList<QByteArray> m_packets;
    QByteArray m_file;
};

/// When a packet is sent again: each packet has `ackTimeoutMs` for its acknowledgement; a
/// packet that gets none is sent again, up to kMaxResends times, and then the transfer
/// fails. Times are milliseconds of any monotonic clock the caller reads.
class TransferSender
{
public:
    static constexpr int kMaxResends = 3;
    static constexpr int kMinAckTimeoutMs = 3000;

    enum class State { Idle, Sending, Done, Failed };
    struct Action
    {
        enum Kind { None, Resend, Fail } kind = None;
        int packet = 0; ///< the packet to send again, or the one that failed
    };

    /// A transfer of `total` packets starts.
    void start(int total, int ackTimeoutMs);
    /// Packet `index` went out at `nowMs` (also a resend).
    void sent(int index, qint64 nowMs);
    /// An acknowledgement arrived: true when it was the one of the last packet.
    bool acknowledged();
    /// What to do at `nowMs`; a Resend is expected to be followed by sent().
    Action poll(qint64 nowMs);
    /// Stops without a result (another transmission took over).
    void stop() { m_state = State::Idle; }

    State state() const { return m_state; }
    bool sending() const { return m_state == State::Sending && m_waiting; }
    int total() const { return m_total; }
    /// The packet in flight (or the last one sent).
    int current() const { return m_current; }
    int resends() const { return m_resends; }
    /// When the acknowledgement of the packet in flight is due; only while sending().
    qint64 deadline() const { return m_sentAt + m_timeoutMs; }

    /// The acknowledgement time-out of one packet over a route of `relays` relays at an air
    /// rate of `airBitsPerSecond`: twice the round trip of a full packet, plus the time a
    /// station may wait for a busy channel, and never below kMinAckTimeoutMs.
    static int ackTimeoutMs(int relays, int airBitsPerSecond);

private:
    State m_state = State::Idle;
    bool m_waiting = false;
    int m_total = 0;
    int m_current = 0;
    int m_resends = 0;
    int m_timeoutMs = kMinAckTimeoutMs;
    qint64 m_sentAt = 0;
};

} // namespace qx7
