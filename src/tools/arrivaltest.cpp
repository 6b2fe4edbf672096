/*
 * Runs the arrival-rate test on three timers: a counter that measures the round trip in 100 ms
 * steps, a 1 s timer that gives up after kTimeoutTicks ticks without an echo, and a packet timer
 * that sends a run's packets one interval apart. measureRoundTrip and start put a packet on the
 * link only while the engine is in command mode. start holds the link through an operation claim
 * whose takeover callback stops the run and reports it. Echoes are counted from outside through
 * echoReceived, and roundTripStop ends the measurement when received data completes.
 */
#include "arrivaltest.h"

#include "texts.h"
#include "toolslog.h"

namespace qx7 {

ArrivalTest::ArrivalTest(LinkEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    m_roundTripCounter.setObjectName(QStringLiteral("RoundTripCounter"));
    m_roundTripCounter.setInterval(kRoundTripPeriod);
    m_timeoutTimer.setObjectName(QStringLiteral("TimeoutTimer"));
    m_timeoutTimer.setInterval(kTimeoutPeriod);
    m_packetTimer.setObjectName(QStringLiteral("PacketTimer"));
    m_packetTimer.setInterval(kInitialPacketPeriod);
    connect(&m_roundTripCounter, &QTimer::timeout, this, &ArrivalTest::roundTripTick);
    connect(&m_timeoutTimer, &QTimer::timeout, this, &ArrivalTest::timeoutTick);
    connect(&m_packetTimer, &QTimer::timeout, this, &ArrivalTest::packetTick);
}

ArrivalTest::~ArrivalTest() = default;

bool ArrivalTest::measureRoundTrip(const QByteArray &packetLine)
{
    bool sent = false;
    if (m_engine.commandMode()) {
        // A request claim with no takeover callback; its id is not stored in m_claim.
        m_engine.takeOver(LinkClaim::request(FrameKind::None));
        sendPacket(packetLine);
        m_roundTripCounter.start();
        m_roundTripTicks = 0;
        m_timeoutTicks = 0;
        m_timeoutTimer.start();
        sent = true;
    }
    // The counts restart even when nothing was sent, so one packet counts as out and none as back.
    m_receivedCount = 0;
    m_sentCount = 1;
    return sent;
}

void ArrivalTest::roundTripTick()
{
    ++m_roundTripTicks;
    emit roundTripTicked(roundTripMs());
}

void ArrivalTest::timeoutTick()
{
    // The timer period is 1000 ms, so 15 ticks make the 15 s limit. The round-trip counter is not
    // stopped here and keeps stepping.
    if (++m_timeoutTicks < kTimeoutTicks)
        return;
    m_timeoutTicks = 0;
    m_timeoutTimer.stop();
    qCInfo(lcTools) << "no echo of the round-trip packet within" << kTimeoutTicks << "s";
    emit roundTripTimedOut();
}

void ArrivalTest::roundTripStop()
{
    m_roundTripCounter.stop();
    m_timeoutTimer.stop();
}

void ArrivalTest::setInterval(int milliseconds)
{
    m_packetTimer.stop();
    m_packetTimer.setInterval(milliseconds);
}

void ArrivalTest::reset()
{
    m_roundTripCounter.stop();
    m_roundTripTicks = 0;
    m_timeoutTimer.stop();
    m_timeoutTicks = 0;
    m_packetTimer.stop();
    m_sentCount = 0;
}

void ArrivalTest::echoReceived()
{
    ++m_receivedCount;
    emit echoCounted(m_receivedCount);
}

void ArrivalTest::start(const QByteArray &packetLine)
{
    m_claim = m_engine.takeOver(LinkClaim::operation(
        FrameKind::None, QString::fromUtf8(toolstexts::kArrivalOperation), this, [this] {
            // Zeroed first, so the release inside stop() is passed 0 rather than the claim the
            // engine is taking away.
            m_claim = 0;
            stop();
            emit linkTakenOver();
        }));
    m_packetLine = packetLine;
    if (m_engine.commandMode())
        sendPacket(m_packetLine);
    m_receivedCount = 0;
    // A zero interval never fires: only the first packet goes out.
    if (m_packetTimer.interval() > 0)
        m_packetTimer.start();
    m_sentCount = 1;
    emit packetSent(m_sentCount);
}

void ArrivalTest::stop()
{
    m_engine.release(std::exchange(m_claim, 0));
    m_packetTimer.stop();
    m_sentCount = 0;
}

void ArrivalTest::packetTick()
{
    // The run ends on the tick after its last packet. With a count of 3: start sends packet 1, the
    // next two ticks send packets 2 and 3, and the fourth tick finds 2 < 3 and stops.
    if (m_packetCount - 1 < m_sentCount) {
        stop();
        emit runFinished();
        return;
    }
    if (m_engine.commandMode())
        sendPacket(m_packetLine);
    ++m_sentCount;
    emit packetSent(m_sentCount);
}

void ArrivalTest::sendPacket(const QByteArray &line)
{
    m_engine.session().UserCommand = true;
    m_engine.sendNow({line});
}

} // namespace qx7
