#pragma once

#include <QByteArray>
#include <QList>

namespace qx7::sim {

enum class PacketKind {
    Data,          // "@DT" data, text and binary mode data, training-board replies
    Ack,           // the destination's acknowledgement of "/A"
    Command,       // "/C": a command line for the destination
    CommandAll,    // "/F": a command line for every station of the route
    Echo,          // "@CP"
    EchoReply,     //
    SettingsQuery, // "@CK/Q"
    SettingsReply, //
    ScanQuery,     // "@CA"
    ScanReply,     //
    SignalQuery,   // "@CR"
    SignalReply,   //
};

/// One packet on its way through the network.
struct AirPacket
{
    /// Header, addresses and check bytes that go on the air besides the payload.
    static constexpr int kOverheadBytes = 12;

    quint64 id = 0;
    PacketKind kind = PacketKind::Data;
    QList<quint8> path; // equipment IDs: the source first, the destination last
    int hop = 0;        // position in `path` of the station that holds the packet
    QByteArray payload;
    bool wantAck = false;

    int airBytes() const { return kOverheadBytes + 2 * int(path.size()) + int(payload.size()); }
    bool atDestination() const { return hop == path.size() - 1; }
};

} // namespace qx7::sim
