/*
 * Drives an ArrivalTest for the command line. The constructor builds the packet line once from a
 * generated block and the route. run() installs the engine hooks, then either starts the run with
 * the given interval or first measures a round trip, whose echo starts the run. The phase gates
 * the test's signals, so late signals after Done are ignored. Each packet's row is written when
 * the next packet leaves or the run finishes, and a failed write ends that handling. The
 * destructor clears the hooks it installed.
 */
#include "arrivalcommand.h"

#include "ctloptions.h"
#include "ctlsession.h"
#include "progressline.h"
#include "rowwriter.h"
#include "texts.h"

#include "tools/arrivalrate.h"
#include "tools/datagenerator.h"

namespace qx7 {

ArrivalCommand::ArrivalCommand(CtlSession &session, const Plan &plan, QObject *parent)
    : CtlCommand(parent)
    , m_session(session)
    , m_plan(plan)
    , m_test(session.engine())
{
    // Step 1 of the page: the generator's block of one repeated character.
    DataGenerator generator;
    generator.setSize(plan.packetSize);
    generator.generateSame();
    m_packetLine =
        packetCommandWithRoute(packetCommand(generator.confirmedData()), plan.route.routeString);

    connect(&m_test, &ArrivalTest::echoCounted, this, &ArrivalCommand::echo);
    connect(&m_test, &ArrivalTest::packetSent, this, &ArrivalCommand::packetLeft);
    connect(&m_test, &ArrivalTest::runFinished, this, &ArrivalCommand::finished);
    connect(&m_test, &ArrivalTest::roundTripTimedOut, this, [this] {
        // No echo to the round trip: the session ends incomplete, and the message names the route
        // and the tick count.
        m_session.finish(kExitIncomplete, QString::fromUtf8(ctltexts::kNoEcho)
                                              .arg(QString::fromLatin1(m_plan.route.routeString))
                                              .arg(ArrivalTest::kTimeoutTicks));
    });
}

ArrivalCommand::~ArrivalCommand()
{
    LinkEngine &engine = m_session.engine();
    // Cleared so the engine no longer calls into m_test once this object is gone.
    engine.setRoundTripStop({});
    engine.setArrivalNotification({});
}

void ArrivalCommand::run()
{
    m_session.writer().setColumns({{QStringLiteral("time"), 29},
                                   {QStringLiteral("packet"), 6},
                                   {QStringLiteral("echo"), 4},
                                   {QStringLiteral("round_trip_ms"), 13},
                                   {QStringLiteral("received"), 8},
                                   {QStringLiteral("rate"), 0}});
    LinkEngine &engine = m_session.engine();
    // The page's hooks: any received data ends a round trip; an echo counts while the test's
    // page is the tools page shown (as it is here).
    engine.setRoundTripStop([this] { m_test.roundTripStop(); });
    engine.setArrivalNotification([this] { m_test.echoReceived(); });
    m_session.link().session().ToolsPageIndex = 0;
    m_test.setPacketCount(m_plan.count);
    // With an interval given, the round-trip measurement is skipped.
    if (m_plan.intervalMs) {
        startRun(*m_plan.intervalMs);
        return;
    }
    m_phase = Phase::RoundTrip;
    m_test.measureRoundTrip(m_packetLine);
}

void ArrivalCommand::stop()
{
    // Done makes any signal the test still emits a no-op here.
    m_phase = Phase::Done;
    m_test.stop();
    m_test.reset();
}

void ArrivalCommand::startRun(int intervalMs)
{
    m_phase = Phase::Run;
    m_test.setInterval(intervalMs);
    m_session.progress().start();
    m_test.start(m_packetLine);
}

void ArrivalCommand::echo()
{
    if (m_phase == Phase::RoundTrip) {
        // Step 2's answer: the page proposes the round trip plus the margin.
        startRun(m_test.roundTripMs() + ArrivalTest::kIntervalMargin);
        return;
    }
    if (m_phase != Phase::Run)
        return;
    // Only the first echo's delay is kept. For example, an echo 230 ms after sending sets m_echoMs
    // to 230, and further echoes only raise m_echoes.
    if (m_echoes++ == 0)
        m_echoMs = int(m_sentAt.elapsed());
}

void ArrivalCommand::packetLeft(int sentCount)
{
    if (m_phase != Phase::Run)
        return;
    // The previous packet's row is written before its counters are reset; if the write fails,
    // tracking of the new packet does not start.
    if (m_packet > 0 && !writePacketRow())
        return;
    m_packet = sentCount;
    m_echoes = 0;
    // -1 means no echo yet, which the row writes as a null round_trip_ms.
    m_echoMs = -1;
    m_sentAt.start();
    showProgress();
}

bool ArrivalCommand::writePacketRow()
{
    const int received = m_test.ReceivedCount();
    return m_session.writeRow({RowWriter::now(), double(m_packet), double(m_echoes),
                               m_echoMs >= 0 ? QJsonValue(double(m_echoMs)) : QJsonValue(),
                               double(received), arrivalRate(m_plan.count, received)});
}

void ArrivalCommand::finished()
{
    // Only the end of a run is acted on.
    if (m_phase != Phase::Run)
        return;
    m_phase = Phase::Done;
    // The last packet's row is written here, because no next packet leaves to trigger it.
    if (m_packet > 0 && !writePacketRow())
        return;
    m_session.finish(kExitDone);
}

void ArrivalCommand::showProgress()
{
    ProgressLine &progress = m_session.progress();
    if (!progress.isShown())
        return;
    // With 20 s spent on 10 of 50 packets, 2 s each gives 2 × (50 − 10 + 1) = 82 s left; the +1
    // counts the packet still under way.
    const double perPacket = m_packet > 0 ? progress.secondsSinceStart() / m_packet : 0.0;
    progress.update(QString::fromUtf8(ctltexts::kProgressPackets)
                        .arg(m_packet)
                        .arg(m_plan.count)
                        .arg(m_test.ReceivedCount())
                        .arg(progress.rateText(m_packet),
                             ProgressLine::leftText(perPacket * (m_plan.count - m_packet + 1))));
}

} // namespace qx7
