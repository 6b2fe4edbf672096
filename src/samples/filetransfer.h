#pragma once

#include "roundtripestimator.h"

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

/// A file read to be sent.
struct FileToSend
{
    enum Problem {
        None,
        Unreadable, ///< it cannot be opened or read: `error` says why
        TooLarge,   ///< it holds more than kMaxFileBytes
    };
    Problem problem = None;
    QByteArray bytes; ///< the file (empty unless problem is None)
    QString error;
};

/// Reads a file to send, never more than one byte beyond kMaxFileBytes.
FileToSend readFileToSend(const QString &path);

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

/// When a packet is sent again, and which packet an acknowledgement belongs to.
///
/// A packet whose acknowledgement does not come in time is sent again, up to kMaxResends
/// times, and then the transfer fails. The time is learnt from the acknowledgements of the
/// transfer (RoundTripEstimator), never shorter than the route allows and never longer than
/// the bound the caller gives; each time-out doubles it until a packet sent once is answered.
///
/// Acknowledgements carry no sequence number, so a late one (of a copy that was given up on)
/// can arrive while a later copy or a later packet is waited for. Each copy of a packet is
/// answered at most once, and never sooner than its way over the route and the answer's way
/// back take: an acknowledgement that comes sooner than that after the latest copy of the
/// packet in flight went out is the answer to an earlier copy and is not counted.
///
/// Times are milliseconds of any monotonic clock the caller reads.
class TransferSender
{
public:
    static constexpr int kMaxResends = 3;
    static constexpr int kMinAckTimeoutMs = 3000;
    /// The fastest air rate of the module family, bit/s.
    static constexpr int kFastestAirRate = 9600;

    enum class State { Idle, Sending, Done, Failed };
    struct Action
    {
        enum Kind { None, Resend, Fail } kind = None;
        int packet = 0; ///< the packet to send again, or the one that failed
    };
    /// What an acknowledgement was taken for.
    enum class Ack {
        NotCounted, ///< it cannot be the answer to the packet in flight (or none is in flight)
        Counted,    ///< the packet in flight has arrived; the next one is due
        Complete,   ///< the last packet has arrived
    };
    /// Where an acknowledgement came from: the module's empty frame, or a frame with data
    /// that stands in for one.
    enum class AckSource { Module, DataFrame };

    /// A transfer of `soonestMs.size()` packets starts. Packet i cannot be answered sooner
    /// than `soonestMs[i]` after it went out (soonestAckMs); no packet is waited for longer
    /// than `boundMs` (ackTimeoutMs).
    void start(QList<int> soonestMs, int boundMs);
    /// Packet `index` went out at `nowMs` (also a resend).
    void sent(int index, qint64 nowMs);
    /// An acknowledgement arrived at `nowMs`.
    Ack acknowledged(qint64 nowMs, AckSource source = AckSource::Module);
    /// What to do at `nowMs`; a Resend is expected to be followed by sent().
    Action poll(qint64 nowMs);
    /// Stops without a result (another transmission took over).
    void stop() { m_state = State::Idle; }

    State state() const { return m_state; }
    bool sending() const { return m_state == State::Sending && m_waiting; }
    int total() const { return int(m_soonest.size()); }
    /// The packet in flight (or the last one sent).
    int current() const { return m_current; }
    int resends() const { return m_resends; }
    /// When the acknowledgement of the packet in flight is due; only while sending().
    qint64 deadline() const { return m_sentAt + m_waitMs; }
    /// How long the copy in flight is waited for.
    int waitMs() const { return m_waitMs; }
    const RoundTripEstimator &roundTrip() const { return m_roundTrip; }

    /// The longest a packet is waited for over a route of `relays` relays at an air rate of
    /// `airBitsPerSecond`: twice the round trip of a full packet, plus the time a station may
    /// wait for a busy channel, and never below kMinAckTimeoutMs.
    static int ackTimeoutMs(int relays, int airBitsPerSecond);
    /// The least time in which a packet of `dataBytes` data bytes can be answered over that
    /// route: its air time over every hop and that of the empty answer back.
    static int soonestAckMs(int relays, int airBitsPerSecond, int dataBytes);

private:
    int soonest(int index) const;
    int nextWaitMs() const;

    State m_state = State::Idle;
    bool m_waiting = false;
    QList<int> m_soonest;
    int m_longest = 0;
    int m_boundMs = kMinAckTimeoutMs;
    int m_current = 0;
    int m_copies = 0; ///< of the packet in flight
    int m_resends = 0;
    int m_backoff = 0; ///< time-outs since the last round trip learnt
    int m_waitMs = kMinAckTimeoutMs;
    qint64 m_sentAt = 0;
    /// Every copy sent before the one in flight has had its one answer.
    bool m_everyCopyAnswered = true;
    double m_floorScale = 1.0;
    RoundTripEstimator m_roundTrip;
};

} // namespace qx7
