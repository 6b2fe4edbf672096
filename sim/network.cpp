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
constexpr quint64 kNoiseTag = 0x4E015E;
constexpr quint64 kLossTag = 0x1055;
constexpr quint64 kGarbleTag = 0x6A4B1E;
constexpr int kQuietestFloor = -125;
constexpr int kFloorSpread = 14;
constexpr quint8 kNoAddress = 0xFF;
constexpr double kLongestDelayMs = 1e9;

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

Network::Network(const NetworkConfig &config, const NetworkOptions &options, QObject *parent)
    : QObject(parent)
    , m_band(config.band)
    , m_seed(options.seed)
    , m_speed(options.speed > 0 && std::isfinite(options.speed) ? options.speed : 1.0)
{
    m_clock.start();
    for (const StationConfig &sc : config.stations)
        m_stations.append(new Station(int(m_stations.size()), sc, this));
    for (const LinkConfig &lc : config.links) {
        const Station *a = stationById(lc.a);
        const Station *b = stationById(lc.b);
        if (a && b && a != b)
            m_links.insert(linkKey(a->index(), b->index()), Link{lc.level, lc.lossPercent});
    }
    for (const ChannelConfig &cc : config.channels)
        m_channels.insert(cc.channel, Channel{cc.noise, cc.jammed});
}

Network::~Network() = default;

Station *Network::stationById(quint8 configuredId) const
{
    const auto it = std::find_if(m_stations.begin(), m_stations.end(), [&](const Station *s) {
        return s->configuredId() == configuredId;
    });
    return it == m_stations.end() ? nullptr : *it;
}

double Network::now() const
{
    return double(m_clock.nsecsElapsed()) / 1e6;
}

int Network::delay(double ms) const
{
    // Capped so that a very slow speed factor cannot overflow a timer interval.
    return int(std::min(std::max(0.0, ms) / m_speed, kLongestDelayMs) + 0.5);
}

double Network::airTimeMs(const AirPacket &packet) const
{
    return packet.airBytes() * 8.0 * 1000.0 / m_band.airRate;
}

quint32 Network::linkKey(int i, int j)
{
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

int Network::noiseAt(int channel) const
{
    const auto it = m_channels.constFind(channel);
    int level = kQuietestFloor + int(Rng::hash(m_seed, kNoiseTag, quint64(channel)) % kFloorSpread);
    if (it != m_channels.constEnd()) {
        if (it->noise)
            level = *it->noise;
        if (it->jammed)
            level = std::max(level, kJamLevel);
    }
    return level;
}

bool Network::channelBusy(const Station &station) const
{
    const int channel = station.settings().channel;
    const auto it = m_channels.constFind(channel);
    if (it != m_channels.constEnd() && it->jammed)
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

int Network::levelAt(const Station &station, int channel) const
{
    int level = noiseAt(channel);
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
    if (!sender || !sender->canTransmit() || packet.hop + 1 >= packet.path.size())
        return;
    if (packet.id == 0)
        packet.id = m_nextPacketId++;
    const StationSettings &s = sender->settings();
    const int duration = delay(airTimeMs(packet));
    sender->air().txUntil = now() + duration;
    sender->air().txChannel = s.channel;
    ++sender->air().sent;
    qCDebug(lcSim).noquote() << "air" << toHex(s.equipmentId) << "->"
                             << toHex(packet.path.at(packet.hop + 1)) << kindName(packet.kind)
                             << "ch" << s.channel << packet.airBytes() << "bytes" << duration
                             << "ms" << printable(packet.payload);
    const HopContext hop{s.channel, s.groupId, s.userId, s.power};
    QTimer::singleShot(duration, Qt::PreciseTimer, this,
                       [this, packet, from, hop] { finishHop(packet, from, hop); });
}

void Network::finishHop(AirPacket packet, int from, HopContext hop)
{
    Station *sender = m_stations.at(from);
    const quint8 next = packet.path.at(packet.hop + 1);
    Station *receiver = nullptr;
    Link *l = nullptr;
    for (Station *st : m_stations) {
        const StationSettings &s = st->settings();
        // Equipment ID FF takes a station out of the network, for example while it measures.
        if (st == sender || s.equipmentId != next || s.equipmentId == kNoAddress ||
            s.channel != hop.channel || s.groupId != hop.group || s.userId != hop.user)
            continue;
        l = link(from, st->index());
        if (l) {
            receiver = st;
            break;
        }
    }

    const char *lostBecause = receiver ? nullptr : "nobody hears it";
    const int level = l ? l->level - hop.power * kPowerStepDb : 0;
    if (receiver) {
        if (l->drop > 0) {
            --l->drop;
            lostBecause = "dropped on request";
        } else {
            const double snr = level - noiseAt(hop.channel);
            const double chance =
                l->lossPercent / 100.0 + std::max(0.0, (kCleanSnrDb - snr) / kCleanSnrDb);
            if (Rng::unit(Rng::hash(m_seed, kLossTag, packet.id, quint64(packet.hop))) < chance)
                lostBecause = "lost";
        }
        if (!lostBecause && l->garble > 0 && !packet.payload.isEmpty()) {
            --l->garble;
            const quint64 h = Rng::hash(m_seed, kGarbleTag, packet.id, quint64(packet.hop));
            const auto at = qsizetype(h % quint64(packet.payload.size()));
            packet.payload[at] = char(packet.payload.at(at) ^ char(1u << ((h >> 32) % 8)));
            qCDebug(lcSim) << "garbled byte" << at << "of packet" << packet.id;
        }
    }

    // "/F": each station passes the packet on before it changes its own settings.
    if (packet.kind == PacketKind::CommandAll)
        sender->runRemote(packet.payload);

    if (lostBecause) {
        qCDebug(lcSim).noquote() << "air ch" << hop.channel << kindName(packet.kind) << "to"
                                 << toHex(next) << lostBecause;
        return;
    }
    packet.hop += 1;
    ++receiver->air().received;
    if (packet.atDestination())
        receiver->receive(packet, level);
    else
        transmitWhenFree(receiver->index(), packet, kTurnaroundMs);
}

void Network::transmitWhenFree(int from, const AirPacket &packet, double afterMs)
{
    const double giveUpAt = now() + delay(afterMs + kBusyGiveUpMs);
    QTimer::singleShot(delay(afterMs), Qt::PreciseTimer, this,
                       [this, from, packet, giveUpAt] { attemptWhenFree(from, packet, giveUpAt); });
}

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

void Network::setNoise(int channel, int level)
{
    m_channels[channel].noise = level;
}

void Network::setJammed(int channel, bool jammed)
{
    m_channels[channel].jammed = jammed;
}

void Network::withholdAcks(quint8 station, int count)
{
    if (const Station *st = stationById(station))
        m_withheldAcks[st->index()] = std::max(0, count);
}

} // namespace qx7::sim
