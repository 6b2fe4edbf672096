/*
 * Runs the sweep command. run() sets the output columns, hooks the engine's frequency-domain level
 * answers and destination-spectrum frames into the FrequencySweep, and enters the air monitor's
 * frequency page. Once the session has settled, start() begins a source sweep, or a destination
 * sweep when there is a route. Each completed sweep becomes one row. The stall timer, restarted by
 * progress and rows, ends the run when levels stop coming, and a count or a duration ends it as
 * done.
 */
#include "sweepcommand.h"

#include "link/uitext.h"

#include "ctloptions.h"
#include "ctlsession.h"
#include "progressline.h"
#include "rowwriter.h"
#include "texts.h"

#include "airmonitor/airlevels.h"
#include "airmonitor/surveycsv.h"
#include "tools/route.h"

#include <QJsonArray>

namespace qx7 {

namespace {

// The period at which the air monitor asks the destination again until the route changes.
constexpr int kDefaultRequestPeriod = 1000;
// Column widths for the text output; the survey CSV gives every column width 0.
constexpr int kTimeWidth = 29;
constexpr int kLevelWidth = 4;

} // namespace

SweepCommand::SweepCommand(CtlSession &session, const Plan &plan, QObject *parent)
    : CtlCommand(parent)
    , m_session(session)
    , m_plan(plan)
    , m_sweep(session.engine())
{
    m_stall.setSingleShot(true);
    connect(&m_stall, &QTimer::timeout, this, &SweepCommand::stalled);
    m_deadline.setSingleShot(true);
    // A duration that runs out is a normal end, not a failure.
    connect(&m_deadline, &QTimer::timeout, this, [this] { m_session.finish(kExitDone, {}, true); });
    connect(&m_sweep, &FrequencySweep::sweepCompleted, this, &SweepCommand::completed);
    connect(&m_sweep, &FrequencySweep::progressChanged, this, [this] {
        // Only a source sweep's progress restarts the stall timer; a destination sweep restarts it
        // only as rows complete.
        if (m_sweep.running() && m_sweep.station() == FrequencySweep::Station::Source) {
            m_stall.start(m_stallMs);
            showProgress();
        }
    });
}

SweepCommand::~SweepCommand()
{
    // Undoes the two registrations made in run().
    LinkEngine &engine = m_session.engine();
    engine.unregisterLevelAnswer(ScreenMode::FrequencyDomain);
    engine.frameRouter().unregisterKind(FrameKind::DestinationSpectrum);
}

void SweepCommand::run()
{
    QList<RowWriter::Column> columns;
    if (surveyFile()) {
        // The window's survey recorder writes the same file: a spreadsheet or script reads
        // either alike.
        columns.append({QStringLiteral("Time"), 0});
        // The header names each channel from fromCh to toCh inclusive by its frequency for the
        // selected model.
        for (const QString &frequency :
             surveycsv::frequencies(m_session.setup().model->Index, m_plan.fromCh, m_plan.toCh))
            columns.append({frequency, 0});
    } else {
        columns = {{QStringLiteral("time"), kTimeWidth}, {QStringLiteral("sweep"), 5}};
        for (int ch = m_plan.fromCh; ch <= m_plan.toCh; ++ch)
            columns.append({QStringLiteral("ch%1").arg(ch), kLevelWidth});
        columns.append({QStringLiteral("over"), 0});
    }
    m_session.writer().setColumns(columns);

    LinkEngine &engine = m_session.engine();
    engine.registerLevelAnswer(ScreenMode::FrequencyDomain,
                               [this](int value) { m_sweep.levelAnswer(value); });
    engine.frameRouter().registerKind(
        FrameKind::DestinationSpectrum, FrameRouter::kReceivedData,
        [this](const Frame &frame) { m_sweep.destinationFrame(frame.bytes, true); });

    // Entering the air monitor's frequency page.
    m_session.link().captureForAirMonitor();
    engine.setScreenMode(ScreenMode::FrequencyDomain);
    // With a route, the station is switched to the destination after the first settle, and the
    // sweep starts only when the session has settled again.
    m_poll.until([this] { return m_session.settled(); },
                 [this] {
                     if (!m_plan.route) {
                         start();
                         return;
                     }
                     // The destination's scan comes back to the source's own ID.
                     m_sweep.selectStation(FrequencySweep::Station::Destination);
                     m_poll.until([this] { return m_session.settled(); }, [this] { start(); });
                 });
}

void SweepCommand::start()
{
    m_session.progress().start();
    if (m_plan.durationS)
        m_deadline.start(*m_plan.durationS * 1000);
    if (m_plan.route) {
        const TCurrentModel &model = *m_session.setup().model;
        // The stall allowance grows with the destination's request period: a period of 2500 ms
        // gives max(5000, 7500) = 7500 ms, while 1000 ms keeps the 5000 ms floor.
        const int period = remoteMeasurePeriodFor(m_plan.route->relayCount, model.Rate)
                               .value_or(kDefaultRequestPeriod);
        m_stallMs = std::max(kStallMs, 3 * period);
        m_sweep.startDestination(m_plan.fromCh, m_plan.toCh, m_plan.route->routeString, period,
                                 model.MinCh, model.MaxCh);
    } else {
        m_sweep.startSource(m_plan.fromCh, m_plan.toCh);
    }
    m_stall.start(m_stallMs);
    showProgress();
}

void SweepCommand::stop()
{
    m_poll.cancel();
    m_stall.stop();
    m_deadline.stop();
    m_sweep.stop();
}

void SweepCommand::completed()
{
    // Row order matches the columns set in run(): time, then (text output only) the sweep number,
    // each channel's level, and the list of channels over the threshold.
    QList<QJsonValue> row = {RowWriter::now()};
    if (!surveyFile())
        row << double(m_rows + 1);
    QJsonArray over;
    for (int ch = m_plan.fromCh; ch <= m_plan.toCh; ++ch) {
        const int level = m_sweep.level(ch);
        row << double(level);
        if (airlevel::isOver(level, m_plan.threshold))
            over << ch;
    }
    if (!surveyFile())
        row << over;
    // When the row cannot be written, the sweep is neither counted nor timed again.
    if (!m_session.writeRow(row))
        return;
    ++m_rows;
    m_stall.start(m_stallMs);
    if (m_plan.count && m_rows >= *m_plan.count) {
        m_session.finish(kExitDone, {}, true);
        return;
    }
    showProgress();
}

bool SweepCommand::surveyFile() const
{
    return m_session.writer().format() == OutputFormat::Csv;
}

void SweepCommand::showProgress()
{
    ProgressLine &progress = m_session.progress();
    if (!progress.isShown())
        return;
    QString left;
    // The time left is projected from the average so far, so 12 s for 4 of 10 sweeps gives 12 / 4
    // * 6 = 18 s; with a duration it is what remains of that duration.
    if (m_plan.count && m_rows > 0)
        left = ProgressLine::leftText(progress.secondsSinceStart() / m_rows *
                                      (*m_plan.count - m_rows));
    else if (m_plan.durationS)
        left = ProgressLine::leftText(*m_plan.durationS - progress.secondsSinceStart());
    // Without a count the total is empty and the line shows only the sweeps done.
    const QString total = m_plan.count ? QStringLiteral("/%1").arg(*m_plan.count) : QString();
    progress.update(
        uiText(ctltexts::kProgressSweeps).arg(m_rows).arg(total, progress.rateText(m_rows), left));
}

void SweepCommand::stalled()
{
    if (m_plan.route) {
        // Seconds are whole, so a stall of 7500 ms is reported as 7 s.
        m_session.finish(kExitIncomplete,
                         uiText(ctltexts::kNoScan)
                             .arg(QString::fromLatin1(m_plan.route->routeString))
                             .arg(m_stallMs / 1000),
                         true);
    } else {
        m_session.finish(kExitLink,
                         uiText(ctltexts::kStoppedAnswering)
                             .arg(m_session.portName(), QStringLiteral("sweep"))
                             .arg(m_stallMs / 1000),
                         true);
    }
}

} // namespace qx7
