/*
 * Models the air between stations: links keyed by an unordered pair of station indices,
 * per-channel noise, jamming and interferers, and per-station receivers. A send runs transmit,
 * then finishHop after the packet's air time, which picks the listening station and applies
 * targeted, random and noise-driven loss and garbling. arrive then delivers the packet or relays
 * it through transmitWhenFree and attemptWhenFree, which wait for a free channel. now() is real
 * elapsed time, and delay() turns simulated durations into real ones. Every random choice is a
 * hash of the seed with fixed inputs, so a seed repeats a run exactly.
 */
#include "network.h"

#include "hex.h"
#include "rng.h"
#include "simlog.h"
#include "station.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace qx7::sim {

namespace {
// Distinct tags keep each use of Rng::hash apart, so the same seed and inputs give separate,
// repeatable values for floors, loss, garbling, jitter and burst phases.
constexpr quint64 kNoiseTag = 0x4E015E;
constexpr quint64 kLossTag = 0x1055;
constexpr quint64 kGarbleTag = 0x6A4B1E;
constexpr quint64 kStationNoiseTag = 0x5747F1;
constexpr quint64 kJitterTag = 0x717733;
constexpr quint64 kBurstTag = 0xB0257;
// A seeded channel floor is kQuietestFloor plus a hash modulo kFloorSpread, so it lies in
// -125..-112 dBm.
constexpr int kQuietestFloor = -125;
constexpr int kFloorSpread = 14;
constexpr int kStationFloorSpread = 3; // each station's floor strays this far from the channel's
// finishHop skips a station whose equipment ID is this value, so it never receives.
constexpr quint8 kNoAddress = 0xFF;
// The cap leaves the rounded result of delay() within int range.
constexpr double kLongestDelayMs = 1e9;

// Gives the log name of a packet kind; "?" only for a value outside the enum.
const char *kindName(PacketKind kind)
{
    switch (kind) {
    case PacketKind::Data:
        return "data";
    case PacketKind::Ack:
        return "ack";
    case PacketKind::Command:
        return "command";
    case PacketKind::CommandAll:
        return "command-all";
    case PacketKind::Echo:
        return "echo";
    case PacketKind::EchoReply:
        return "echo-reply";
    case PacketKind::SettingsQuery:
        return "settings-query";
    case PacketKind::SettingsReply:
        return "settings-reply";
    case PacketKind::ScanQuery:
        return "scan-query";
    case PacketKind::ScanReply:
        return "scan-reply";
    case PacketKind::SignalQuery:
        return "signal-query";
    case PacketKind::SignalReply:
        return "signal-reply";
    }
    return "?";
}
} // namespace

// A speed of zero, a negative speed or one that is not finite falls back to 1.0, so later
// divisions by m_speed stay finite.
Network::Network(const NetworkConfig &config, const NetworkOptions &options, QObject *parent)
    : QObject(parent)
    , m_band(config.band)
    , m_seed(options.seed)
    , m_speed(options.speed > 0 && std::isfinite(options.speed) ? options.speed : 1.0)
{
    // The clock starts before any station exists, so now() is already valid while a station is
    // being built.
    m_clock.start();
    for (const StationConfig &sc : config.stations) {
        // Before the station: it may read levels while it starts.
        m_receivers.append(Receiver{sc.noise, std::clamp(sc.jitterDb, 0, kMaxJitterDb), 0});
        // A station's index is its position in m_stations, which matches its entry in m_receivers.
        m_stations.append(new Station(int(m_stations.size()), sc, this));
    }
    // A link that names an unknown station, or one station twice, is skipped; a later link for the
    // same pair replaces the earlier one because insert overwrites the key.
    for (const LinkConfig &lc : config.links) {
        const Station *a = stationById(lc.a);
        const Station *b = stationById(lc.b);
        if (a && b && a != b)
            m_links.insert(linkKey(a->index(), b->index()),
                           Link{lc.level, lc.lossPercent, 0, 0, {}});
    }
    for (const ChannelConfig &cc : config.channels)
        m_channels.insert(cc.channel, Channel{cc.noise, cc.jammed, cc.interferer});
}

Network::~Network() = default;

// Scans linearly and returns the first station with that configured ID, or null.
Station *Network::stationById(quint8 configuredId) const
{
    const auto it = std::find_if(m_stations.begin(), m_stations.end(), [&](const Station *s) {
        return s->configuredId() == configuredId;
    });
    return it == m_stations.end() ? nullptr : *it;
}

double Network::now() const
{
    // Milliseconds with a fractional part taken from nanoseconds.
    return double(m_clock.nsecsElapsed()) / 1e6;
}

int Network::delay(double ms) const
{
    // Capped so that a very slow speed factor cannot overflow a timer interval.
    return int(std::min(std::max(0.0, ms) / m_speed, kLongestDelayMs) + 0.5);
}

double Network::airTimeMs(const AirPacket &packet) const
{
    // Bytes become bits, are divided by airRate per second and are scaled to milliseconds: 40
    // bytes with airRate 4800 give 320000 / 4800, about 66.7 ms.
    return packet.airBytes() * 8.0 * 1000.0 / m_band.airRate;
}

quint32 Network::linkKey(int i, int j)
{
    // Smaller index in the high half: linkKey(3, 1) and linkKey(1, 3) both give 0x00010003, so
    // either order finds the same link as long as indices fit in 16 bits.
    return (quint32(std::min(i, j)) << 16) | quint32(std::max(i, j));
}

Network::Link *Network::link(int i, int j)
{
    const auto it = m_links.find(linkKey(i, j));
    return it == m_links.end() ? nullptr : &it.value();
}

const Network::Link *Network::link(int i, int j) const
{
    const auto it = m_links.constFind(linkKey(i, j));
    return it == m_links.constEnd() ? nullptr : &it.value();
}

Network::Link *Network::linkById(quint8 a, quint8 b)
{
    const Station *sa = stationById(a);
    const Station *sb = stationById(b);
    return sa && sb ? link(sa->index(), sb->index()) : nullptr;
}

// Precedence: the station's own noise for the channel, then the channel's configured noise, then a
// value derived from the seed.
int Network::floorAt(const Station &station, int channel) const
{
    const Receiver &receiver = m_receivers.at(station.index());
    if (const auto own = receiver.noise.constFind(channel); own != receiver.noise.constEnd())
        return own.value();
    const auto it = m_channels.constFind(channel);
    if (it != m_channels.constEnd() && it->noise)
        return *it->noise;
    const int shared =
        kQuietestFloor + int(Rng::hash(m_seed, kNoiseTag, quint64(channel)) % kFloorSpread);
    // Hashed by configured ID rather than index, so reordering the station list does not change a
    // station's floor. The offset is in -3..+3, then clamped: a shared floor of -124 with offset
    // -3 gives -127 and ends as -125.
    const quint64 h = Rng::hash(m_seed, kStationNoiseTag, station.configuredId(), quint64(channel));
    // Kept inside the channel floors' range, which readers of the levels rely on.
    return std::clamp(shared + int(h % (2 * kStationFloorSpread + 1)) - kStationFloorSpread,
                      kQuietestFloor, kQuietestFloor + kFloorSpread - 1);
}

// Each channel gets a fixed phase, a seed-derived fraction of the period, and is checked against
// simulated time (real time times speed), so bursts keep their simulated length at any speed.
const Interferer *Network::burstAt(int channel) const
{
    const auto it = m_channels.constFind(channel);
    if (it == m_channels.constEnd() || !it->interferer)
        return nullptr;
    const Interferer &interferer = *it->interferer;
    const double period = interferer.onMs + interferer.offMs;
    const double phase = Rng::unit(Rng::hash(m_seed, kBurstTag, quint64(channel))) * period;
    return interferer.activeAt(now() * m_speed, phase) ? &interferer : nullptr;
}

// The loudest of the quiet floor, the jam level (-45 dBm) when the channel is jammed, and the
// level of a burst that is on. Example: floor -118 on a jammed channel gives -45.
int Network::noiseAt(const Station &station, int channel) const
{
    int level = floorAt(station, channel);
    const auto it = m_channels.constFind(channel);
    if (it != m_channels.constEnd() && it->jammed)
        level = std::max(level, kJamLevel);
    if (const Interferer *burst = burstAt(channel))
        level = std::max(level, burst->level);
    return level;
}

// Without jitter the level is returned unchanged. Otherwise the offset lies in -jitter..+jitter,
// from a hash of seed, station ID and a reading counter that advances on each call. With jitter 2,
// h % 5 == 4 adds +2.
int Network::reading(const Station &station, int dbm)
{
    Receiver &receiver = m_receivers[station.index()];
    if (receiver.jitterDb <= 0)
        return dbm;
    const quint64 h = Rng::hash(m_seed, kJitterTag, station.configuredId(), receiver.readings++);
    return dbm + int(h % quint64(2 * receiver.jitterDb + 1)) - receiver.jitterDb;
}

// Busy when the channel is jammed, a burst of at least kBusyLevel is on, the station itself is
// still sending on any channel, or a linked station is sending on this channel. Stations without a
// link and the quiet floor never make it busy.
bool Network::channelBusy(const Station &station) const
{
    const int channel = station.settings().channel;
    const auto it = m_channels.constFind(channel);
    if (it != m_channels.constEnd() && it->jammed)
        return true;
    if (const Interferer *burst = burstAt(channel); burst && burst->level >= kBusyLevel)
        return true;
    const double t = now();
    if (station.air().txUntil > t)
        return true;
    for (const Station *other : m_stations) {
        if (other == &station || !link(station.index(), other->index()))
            continue;
        if (other->air().txUntil > t && other->air().txChannel == channel)
            return true;
    }
    return false;
}

// The strongest of the noise and the signals of linked stations that are sending on the channel or
// emitting test data there. A signal is the link level less the sender's power times 5 dB: a link
// of -70 at power 2 gives -80.
int Network::levelAt(const Station &station, int channel) const
{
    int level = noiseAt(station, channel);
    const double t = now();
    for (const Station *other : m_stations) {
        const Link *l = other == &station ? nullptr : link(station.index(), other->index());
        if (!l)
            continue;
        const bool onAir = (other->air().txUntil > t && other->air().txChannel == channel) ||
                           (other->emitsTestData() && other->settings().channel == channel);
        if (onAir)
            level = std::max(level, l->level - other->settings().power * kPowerStepDb);
    }
    return level;
}

void Network::transmit(int from, AirPacket packet)
{
    Station *sender = m_stations.value(from);
    // Nothing is sent for an unknown index, a station that cannot transmit, or a packet with no
    // next hop in its path.
    if (!sender || !sender->canTransmit() || packet.hop + 1 >= packet.path.size())
        return;
    // The ID is set only once, so relays keep it and the per-hop loss and garble hashes, keyed by
    // ID and hop, differ from hop to hop but repeat from run to run.
    if (packet.id == 0)
        packet.id = m_nextPacketId++;
    const StationSettings &s = sender->settings();
    // The duration is already in real milliseconds, so txUntil is on the same scale as now() in
    // channelBusy and levelAt.
    const int duration = delay(airTimeMs(packet));
    sender->air().txUntil = now() + duration;
    sender->air().txChannel = s.channel;
    ++sender->air().sent;
    qCDebug(lcSim).noquote() << "air" << toHex(s.equipmentId) << "->"
                             << toHex(packet.path.at(packet.hop + 1)) << kindName(packet.kind)
                             << "ch" << s.channel << packet.airBytes() << "bytes" << duration
                             << "ms" << printable(packet.payload);
    // Channel, group, user and power are captured now, so settings changed during the air time do
    // not affect this frame.
    const HopContext hop{s.channel, s.groupId, s.userId, s.power};
    QTimer::singleShot(duration, Qt::PreciseTimer, this,
                       [this, packet, from, hop] { finishHop(packet, from, hop); });
}

// Among linked stations that carry the next hop's ID, the first one becomes the addressee for the
// counters. The first one that also listens on the hop's channel, group and user becomes the
// receiver, and the search stops there.
void Network::finishHop(AirPacket packet, int from, HopContext hop)
{
    Station *sender = m_stations.at(from);
    const quint8 next = packet.path.at(packet.hop + 1);
    // The station the frame is meant for decides whose counters it is on; whether it
    // arrives depends on that station listening on the sender's channel, group and user.
    Station *addressee = nullptr;
    Station *receiver = nullptr;
    Link *l = nullptr;
    for (Station *st : m_stations) {
        const StationSettings &s = st->settings();
        // Equipment ID FF takes a station out of the network, for example while it measures.
        if (st == sender || s.equipmentId != next || s.equipmentId == kNoAddress)
            continue;
        Link *candidate = link(from, st->index());
        if (!candidate)
            continue;
        if (!addressee) {
            addressee = st;
            l = candidate;
        }
        if (s.channel == hop.channel && s.groupId == hop.group && s.userId == hop.user) {
            addressee = receiver = st;
            l = candidate;
            break;
        }
    }

    // With no linked station carrying the ID there is no flow, so nothing is counted and the frame
    // is lost as unheard.
    Flow *flow = l ? &l->flows[direction(from, addressee->index())] : nullptr;
    if (flow)
        ++flow->sent;
    const char *lostBecause = receiver ? nullptr : "nobody hears it";
    const int level = l ? l->level - hop.power * kPowerStepDb : 0;
    // requestFor runs even for frames nobody hears, so a targeted "nth frame" counts every frame
    // of that class sent on the flow.
    const Request request = flow ? requestFor(*flow, packet.kind) : Request{};
    if (request.lost && !lostBecause)
        lostBecause = "lost on request";
    if (receiver && !lostBecause) {
        // A pending drop takes the frame before any random loss, and a drop is used up only when a
        // receiver exists.
        if (l->drop > 0) {
            --l->drop;
            lostBecause = "dropped on request";
        } else {
            // Example: loss 5 %, level -80, noise -85 gives SNR 5 and chance 0.05 + (10 - 5) / 10
            // = 0.55. At an SNR of 10 or more only the link's loss percentage remains.
            const double snr = level - noiseAt(*receiver, hop.channel);
            const double chance =
                l->lossPercent / 100.0 + std::max(0.0, (kCleanSnrDb - snr) / kCleanSnrDb);
            if (Rng::unit(Rng::hash(m_seed, kLossTag, packet.id, quint64(packet.hop))) < chance)
                lostBecause = "lost";
        }
        // Flips one bit of one byte: the byte is the hash modulo the payload size and the bit is
        // the upper 32 bits modulo 8. Empty payloads are skipped, which also avoids a modulo by
        // zero.
        if (!lostBecause && l->garble > 0 && !packet.payload.isEmpty()) {
            --l->garble;
            ++flow->garbled;
            const quint64 h = Rng::hash(m_seed, kGarbleTag, packet.id, quint64(packet.hop));
            const auto at = qsizetype(h % quint64(packet.payload.size()));
            packet.payload[at] = char(packet.payload.at(at) ^ char(1u << ((h >> 32) % 8)));
            qCDebug(lcSim) << "garbled byte" << at << "of packet" << packet.id;
        }
    }

    // "/F": each station passes the packet on before it changes its own settings.
    if (packet.kind == PacketKind::CommandAll)
        sender->runRemote(packet.payload);

    // A lost frame is counted on its flow when there is one and never reaches arrive.
    if (lostBecause) {
        if (flow)
            ++flow->lost;
        qCDebug(lcSim).noquote() << "air ch" << hop.channel << kindName(packet.kind) << "to"
                                 << toHex(next) << lostBecause;
        return;
    }
    // The hop advances before delivery, so arrive sees the receiving station's position in the
    // path.
    packet.hop += 1;
    // The held-back time is simulated and scaled by delay(); packet and level are captured by
    // value for the later call.
    if (request.delayMs > 0) {
        qCDebug(lcSim).noquote() << "air ch" << hop.channel << kindName(packet.kind) << "to"
                                 << toHex(next) << "held back" << request.delayMs << "ms";
        QTimer::singleShot(
            delay(request.delayMs), Qt::PreciseTimer, this,
            [this, packet, to = receiver->index(), level] { arrive(packet, to, level); });
        return;
    }
    arrive(packet, receiver->index(), level);
}

// Counts the frame as received, then hands it to the station when this is the last hop, or relays
// it after the turnaround time once the channel is free.
void Network::arrive(const AirPacket &packet, int receiver, int level)
{
    Station *st = m_stations.at(receiver);
    ++st->air().received;
    if (packet.atDestination())
        st->receive(packet, level);
    else
        transmitWhenFree(receiver, packet, kTurnaroundMs);
}

// Counters are pre-incremented, so the first frame is 1, matching the numbers loseFrame and
// delayFrame store. Acks use their own counter; every other kind counts as data. A missing delay
// entry yields 0.
Network::Request Network::requestFor(Flow &flow, PacketKind kind)
{
    const bool ack = kind == PacketKind::Ack;
    const quint64 nth = ack ? ++flow.acksSent : ++flow.dataSent;
    Request request;
    request.lost = (ack ? flow.loseAcks : flow.loseData).removeOne(nth);
    request.delayMs = (ack ? flow.delayAcks : flow.delayData).take(nth);
    return request;
}

void Network::transmitWhenFree(int from, const AirPacket &packet, double afterMs)
{
    // giveUpAt is absolute real time: at speed 1 with afterMs 10, the first try is at 10 ms and
    // the station gives up after 2010 ms.
    const double giveUpAt = now() + delay(afterMs + kBusyGiveUpMs);
    QTimer::singleShot(delay(afterMs), Qt::PreciseTimer, this,
                       [this, from, packet, giveUpAt] { attemptWhenFree(from, packet, giveUpAt); });
}

// Retries every kBusyRetryMs of simulated time, at least 1 real ms so a high speed cannot make a
// zero-delay loop; an index that no longer names a station ends the attempts.
void Network::attemptWhenFree(int from, const AirPacket &packet, double giveUpAt)
{
    const Station *st = m_stations.value(from);
    if (!st)
        return;
    if (!channelBusy(*st)) {
        transmit(from, packet);
        return;
    }
    if (now() >= giveUpAt) {
        qCDebug(lcSim).noquote() << "station" << toHex(st->configuredId())
                                 << "gives up: channel busy";
        return;
    }
    QTimer::singleShot(std::max(1, delay(kBusyRetryMs)), Qt::PreciseTimer, this,
                       [this, from, packet, giveUpAt] { attemptWhenFree(from, packet, giveUpAt); });
}

// Each true answer uses up one of the count set by withholdAcks; with none left the answer is
// false.
bool Network::withholdAck(int station)
{
    auto it = m_withheldAcks.find(station);
    if (it == m_withheldAcks.end() || it.value() <= 0)
        return false;
    --it.value();
    return true;
}

bool Network::hasLink(quint8 a, quint8 b) const
{
    const Station *sa = stationById(a);
    const Station *sb = stationById(b);
    return sa && sb && link(sa->index(), sb->index());
}

// Replaces any pending count rather than adding to it; a negative count becomes 0. Unknown
// stations or a missing link are ignored.
void Network::dropFrames(quint8 a, quint8 b, int count)
{
    if (Link *l = linkById(a, b))
        l->drop = std::max(0, count);
}

void Network::garbleFrames(quint8 a, quint8 b, int count)
{
    if (Link *l = linkById(a, b))
        l->garble = std::max(0, count);
}

void Network::setLinkLevel(quint8 a, quint8 b, int level)
{
    if (Link *l = linkById(a, b))
        l->level = level;
}

void Network::setLinkLoss(quint8 a, quint8 b, double percent)
{
    if (Link *l = linkById(a, b))
        l->lossPercent = percent;
}

// operator[] creates the channel entry if needed; a station's own noise still takes precedence in
// floorAt.
void Network::setNoise(int channel, int level)
{
    m_channels[channel].noise = level;
}

// Takes precedence over the channel's noise and the seeded floor for this station only.
void Network::setStationNoise(quint8 station, int channel, int level)
{
    if (const Station *st = stationById(station))
        m_receivers[st->index()].noise.insert(channel, level);
}

void Network::setJitter(quint8 station, int db)
{
    // Kept within 0..kMaxJitterDb, like the configured value.
    if (const Station *st = stationById(station))
        m_receivers[st->index()].jitterDb = std::clamp(db, 0, kMaxJitterDb);
}

void Network::setJammed(int channel, bool jammed)
{
    m_channels[channel].jammed = jammed;
}

// Passing nullopt removes the channel's interferer.
void Network::setInterferer(int channel, const std::optional<Interferer> &interferer)
{
    m_channels[channel].interferer = interferer;
}

// nth counts from the frames of that class already sent from A to B: with dataSent at 4, nth 2
// stores 6, the second data frame from now. No link or nth below 1 does nothing.
void Network::loseFrame(quint8 a, quint8 b, FrameClass frameClass, int nth)
{
    const Station *sa = stationById(a);
    const Station *sb = stationById(b);
    Link *l = sa && sb ? link(sa->index(), sb->index()) : nullptr;
    if (!l || nth < 1)
        return;
    Flow &flow = l->flows[direction(sa->index(), sb->index())];
    if (frameClass == FrameClass::Ack)
        flow.loseAcks.append(flow.acksSent + quint64(nth));
    else
        flow.loseData.append(flow.dataSent + quint64(nth));
}

// Same numbering as loseFrame; a zero or negative delay is ignored.
void Network::delayFrame(quint8 a, quint8 b, FrameClass frameClass, int nth, double ms)
{
    const Station *sa = stationById(a);
    const Station *sb = stationById(b);
    Link *l = sa && sb ? link(sa->index(), sb->index()) : nullptr;
    if (!l || nth < 1 || ms <= 0)
        return;
    Flow &flow = l->flows[direction(sa->index(), sb->index())];
    // Two delays of the same frame add up.
    if (frameClass == FrameClass::Ack)
        flow.delayAcks[flow.acksSent + quint64(nth)] += ms;
    else
        flow.delayData[flow.dataSent + quint64(nth)] += ms;
}

// Example output: "jitter=2 noise=-120,-118 jammed=none interferers=5:-70:200:800 sent.02=3
// lost.02=1 garbled.02=0". The noise list holds floorAt for each channel of the band, without
// jamming or bursts. Jammed channels and interferers appear only inside the band's channel range.
// Counters are those of the flow from this station towards each linked station.
QByteArray Network::stateText(const Station &station) const
{
    const Receiver &receiver = m_receivers.at(station.index());
    QByteArray noise;
    QByteArray jammed;
    QByteArray interferers;
    for (int ch = m_band.minChannel; ch <= m_band.maxChannel; ++ch) {
        noise.append(noise.isEmpty() ? "" : ",").append(QByteArray::number(floorAt(station, ch)));
        const auto it = m_channels.constFind(ch);
        if (it == m_channels.constEnd())
            continue;
        if (it->jammed)
            jammed.append(jammed.isEmpty() ? "" : ",").append(QByteArray::number(ch));
        if (const auto &i = it->interferer)
            interferers.append(interferers.isEmpty() ? "" : ",")
                .append(QByteArray::number(ch) + ':' + QByteArray::number(i->level) + ':' +
                        QByteArray::number(i->onMs) + ':' + QByteArray::number(i->offMs));
    }
    QByteArray out = "jitter=" + QByteArray::number(receiver.jitterDb) + " noise=" + noise;
    out.append(" jammed=").append(jammed.isEmpty() ? "none" : jammed);
    out.append(" interferers=").append(interferers.isEmpty() ? "none" : interferers);
    for (const Station *other : m_stations) {
        const Link *l = other == &station ? nullptr : link(station.index(), other->index());
        if (!l)
            continue;
        const Flow &f = l->flows[direction(station.index(), other->index())];
        const QByteArray to = toHex(other->configuredId());
        out.append(" sent." + to + '=' + QByteArray::number(f.sent));
        out.append(" lost." + to + '=' + QByteArray::number(f.lost));
        out.append(" garbled." + to + '=' + QByteArray::number(f.garbled));
    }
    return out;
}

// Replaces any count left from before; a negative count becomes 0.
void Network::withholdAcks(quint8 station, int count)
{
    if (const Station *st = stationById(station))
        m_withheldAcks[st->index()] = std::max(0, count);
}

} // namespace qx7::sim
