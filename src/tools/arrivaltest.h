#pragma once

#include "link/linkengine.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace qx7 {

/// The packet arrival-rate test without its widgets: a round-trip measurement (one echo
/// packet, timed in steps until any received data comes back) and a run of echo packets one
/// interval apart, every echo that comes back counted.
class ArrivalTest : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRoundTripPeriod = 100;
    static constexpr int kTimeoutPeriod = 1000;
    /// Seconds without an echo after which the round-trip measurement gives up.
    static constexpr int kTimeoutTicks = 15;
    /// What the packet timer runs at until an interval is set.
    static constexpr int kInitialPacketPeriod = 580;
    /// Added to the measured round trip, so that the next packet leaves only after the
    /// previous echo is back.
    static constexpr int kIntervalMargin = 500;

    explicit ArrivalTest(LinkEngine &engine, QObject *parent = nullptr);
    ~ArrivalTest() override;

    /// Sends `packetLine` once and times its echo; false (nothing sent, the counts still
    /// start again) outside command mode.
    bool measureRoundTrip(const QByteArray &packetLine);
    /// A received-data frame is complete: the round trip is over.
    void roundTripStop();
    /// The interval of a run; 0 sends only the first packet. The packet timer stops: a run
    /// that was going on is to be stopped and started again.
    void setInterval(int milliseconds);
    int interval() const { return m_packetTimer.interval(); }
    void setPacketCount(int count) { m_packetCount = count; }
    int packetCount() const { return m_packetCount; }

    /// Holds the link and sends `packetLine` now and every interval until the packet count
    /// is reached (outside command mode the packets are counted but not sent).
    void start(const QByteArray &packetLine);
    void stop();
    bool running() const { return m_packetTimer.isActive(); }
    /// Timers and counts of both measurements back to rest; the echo count stays.
    void reset();
    /// An echo arrived.
    void echoReceived();

    int SentCount() const { return m_sentCount; }
    int ReceivedCount() const { return m_receivedCount; }
    int RoundTripTicks() const { return m_roundTripTicks; }
    int TimeoutTicks() const { return m_timeoutTicks; }
    /// The round trip as measured so far, in milliseconds.
    int roundTripMs() const { return m_roundTripTicks * kRoundTripPeriod; }
    const QTimer &roundTripCounter() const { return m_roundTripCounter; }
    const QTimer &timeoutTimer() const { return m_timeoutTimer; }
    const QTimer &packetTimer() const { return m_packetTimer; }

signals:
    /// Another step of the round trip has passed without an echo.
    void roundTripTicked(int elapsedMs);
    /// No echo for kTimeoutTicks seconds: the route does not carry the packet.
    void roundTripTimedOut();
    /// Packet `sentCount` of the run went out (or was counted, outside command mode).
    void packetSent(int sentCount);
    void echoCounted(int receivedCount);
    /// The tick after the last packet: the run has stopped by itself.
    void runFinished();
    /// Another feature took the link: the run has stopped.
    void linkTakenOver();

private:
    void roundTripTick();
    void timeoutTick();
    void packetTick();
    void sendPacket(const QByteArray &line);

    LinkEngine &m_engine;
    QTimer m_roundTripCounter;
    QTimer m_timeoutTimer;
    QTimer m_packetTimer;
    QByteArray m_packetLine;
    ClaimId m_claim = 0; ///< the link, held while a run goes on
    int m_packetCount = 1;
    int m_sentCount = 0;
    int m_receivedCount = 0;
    int m_roundTripTicks = 0;
    int m_timeoutTicks = 0;
};

} // namespace qx7
