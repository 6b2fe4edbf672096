#pragma once

#include "airpacket.h"
#include "networkconfig.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <optional>

namespace qx7::sim {

class Station;

struct NetworkOptions
{
    quint64 seed = 1;
    double speed = 1.0; // air and processing times are divided by this
};

/// The air between the stations: who hears whom at what level, the noise of every
/// channel, the time packets take hop by hop, loss, and the faults a test injects.
class Network : public QObject
{
    Q_OBJECT

public:
    static constexpr double kTurnaroundMs = 10.0;     // a station between receiving and sending
    static constexpr double kScanMsPerChannel = 10.0; // "@CA" at the destination
    static constexpr double kBusyRetryMs = 5.0;
    static constexpr double kBusyGiveUpMs = 2000.0;
    static constexpr int kJamLevel = -45;
    static constexpr int kPowerStepDb = 5;
    static constexpr double kCleanSnrDb = 10.0; // below this margin over the noise, frames fail
    static constexpr int kBusyLevel = -90;      // an interferer this strong blocks sending
    static constexpr int kMaxJitterDb = 20;

    /// Which frames a targeted loss counts: acknowledgements, or every other frame.
    enum class FrameClass { Data, Ack };

    Network(const NetworkConfig &config, const NetworkOptions &options, QObject *parent = nullptr);
    ~Network() override;

    const Band &band() const { return m_band; }
    quint64 seed() const { return m_seed; }
    const QList<Station *> &stations() const { return m_stations; }
    Station *stationById(quint8 configuredId) const;

    /// Milliseconds since the network started.
    double now() const;
    double seconds() const { return now() / 1000.0; }
    /// A duration of the simulated world in whole milliseconds of the real one.
    int delay(double ms) const;
    double airTimeMs(const AirPacket &packet) const;

    bool channelBusy(const Station &station) const;
    /// The level on `channel` at the station: its noise, or a station it hears
    /// transmitting there.
    int levelAt(const Station &station, int channel) const;
    /// The station's quiet floor on `channel`: its own setting, else the channel's,
    /// else one the seed decides.
    int floorAt(const Station &station, int channel) const;
    /// The floor raised by a jammer or an interferer's burst, as the receiver suffers it.
    int noiseAt(const Station &station, int channel) const;
    /// `dbm` as one reading of the station's receiver shows it, with the station's jitter.
    int reading(const Station &station, int dbm);

    /// Puts the packet on the air from station `from` now (carrier sense is the
    /// caller's business).
    void transmit(int from, AirPacket packet);
    /// Sends after `afterMs` once the channel is free, or gives up.
    void transmitWhenFree(int from, const AirPacket &packet, double afterMs);
    /// True (and one fewer to withhold) when the station is to swallow an acknowledgement.
    bool withholdAck(int station);

    // Fault injection and live changes; stations are named by their configured ID.
    bool hasLink(quint8 a, quint8 b) const;
    void dropFrames(quint8 a, quint8 b, int count);
    void garbleFrames(quint8 a, quint8 b, int count);
    void setLinkLevel(quint8 a, quint8 b, int level);
    void setLinkLoss(quint8 a, quint8 b, double percent);
    void setNoise(int channel, int level);
    void setStationNoise(quint8 station, int channel, int level);
    void setJitter(quint8 station, int db);
    void setJammed(int channel, bool jammed);
    void setInterferer(int channel, const std::optional<Interferer> &interferer);
    void withholdAcks(quint8 station, int count);
    /// Loses the `nth` frame of that class that A sends B from now on.
    void loseFrame(quint8 a, quint8 b, FrameClass frameClass, int nth);
    /// Holds back the `nth` frame of that class that A sends B from now on: it arrives `ms`
    /// (of the simulated world) later than its air time says, unless it is lost.
    void delayFrame(quint8 a, quint8 b, FrameClass frameClass, int nth, double ms);

    /// Noise, jitter, interferers and the counters of the station's links as key=value
    /// words.
    QByteArray stateText(const Station &station) const;

private:
    // One direction of a link.
    struct Flow
    {
        quint64 sent = 0;
        quint64 lost = 0;
        quint64 garbled = 0;
        quint64 dataSent = 0;
        quint64 acksSent = 0;
        QList<quint64> loseData; // values of dataSent whose frame is to be lost
        QList<quint64> loseAcks;
        QHash<quint64, double> delayData; // values of dataSent whose frame is held back, ms
        QHash<quint64, double> delayAcks;
    };
    /// What a test asked for the frame that is on its way.
    struct Request
    {
        bool lost = false;
        double delayMs = 0.0;
    };
    struct Link
    {
        int level = -70;
        double lossPercent = 0.0;
        int drop = 0;
        int garble = 0;
        Flow flows[2]; // from the station of lower index to the higher one, and back
    };
    struct Channel
    {
        std::optional<int> noise;
        bool jammed = false;
        std::optional<Interferer> interferer;
    };
    struct Receiver
    {
        QMap<int, int> noise;
        int jitterDb = 0;
        quint64 readings = 0;
    };
    struct HopContext
    {
        int channel;
        quint8 group;
        quint16 user;
        int power;
    };

    static quint32 linkKey(int i, int j);
    Link *link(int i, int j);
    const Link *link(int i, int j) const;
    Link *linkById(quint8 a, quint8 b);
    static int direction(int from, int to) { return from < to ? 0 : 1; }
    /// The interferer of `channel` while one of its bursts is on, else null.
    const Interferer *burstAt(int channel) const;
    /// Counts the frame on its flow and says whether a targeted loss or delay picks it.
    Request requestFor(Flow &flow, PacketKind kind);
    void finishHop(AirPacket packet, int from, HopContext hop);
    void arrive(const AirPacket &packet, int receiver, int level);
    void attemptWhenFree(int from, const AirPacket &packet, double giveUpAt);

    Band m_band;
    quint64 m_seed = 1;
    double m_speed = 1.0;
    quint64 m_nextPacketId = 1;
    QList<Station *> m_stations;
    QHash<quint32, Link> m_links;
    QHash<int, Channel> m_channels;
    QHash<int, int> m_withheldAcks;
    QList<Receiver> m_receivers; // by station index
    QElapsedTimer m_clock;
};

} // namespace qx7::sim
