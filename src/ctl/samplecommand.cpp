/*
 * Drives a repeated time-domain sampling run. run() writes the header, routes time-domain level
 * answers into m_sampling and switches to the time page; once the session has settled, it starts
 * sampling. Each stored sample becomes a row through stored(), which re-arms the stall timer,
 * updates the progress line and finishes the session when the count is reached. The stall timer
 * ends the run with a link error if samples stop coming.
 */
#include "samplecommand.h"

#include "ctloptions.h"
#include "ctlsession.h"
#include "progressline.h"
#include "rowwriter.h"
#include "texts.h"

#include "airmonitor/airlevels.h"

namespace qx7 {

SampleCommand::SampleCommand(CtlSession &session, const Plan &plan, QObject *parent)
    : CtlCommand(parent)
    , m_session(session)
    , m_plan(plan)
    , m_sampling(session.engine())
{
    m_stall.setSingleShot(true);
    connect(&m_stall, &QTimer::timeout, this, [this] {
        m_session.finish(kExitLink,
                         QString::fromUtf8(ctltexts::kStoppedAnswering)
                             .arg(m_session.portName(), QStringLiteral("sampling"))
                             .arg(kStallMs / 1000),
                         true);
    });
    connect(&m_sampling, &TimeSampling::sampleStored, this,
            [this](int, int level) { stored(level); });
}

SampleCommand::~SampleCommand()
{
    // The registered callback captures this, so it is removed together with the command.
    m_session.engine().unregisterLevelAnswer(ScreenMode::TimeDomain);
}

void SampleCommand::run()
{
    m_session.writer().setColumns({{QStringLiteral("time"), 29},
                                   {QStringLiteral("sample"), 6},
                                   {QStringLiteral("channel"), 7},
                                   {QStringLiteral("level"), 5},
                                   {QStringLiteral("over"), 0}});
    LinkEngine &engine = m_session.engine();
    engine.registerLevelAnswer(ScreenMode::TimeDomain,
                               [this](int value) { m_sampling.levelAnswer(value); });
    // Entering the air monitor's time page.
    m_session.link().captureForAirMonitor();
    engine.setScreenMode(ScreenMode::TimeDomain);
    m_poll.until([this] { return m_session.settled(); },
                 [this] {
                     // The run's own count ends it; the graph's length only wraps the index.
                     m_sampling.setMode(TimeSampling::Mode::Repeat);
                     m_sampling.setSampleCount(airlevel::kMaxSamples);
                     m_sampling.setSampleTime(m_plan.intervalMs);
                     m_session.progress().start();
                     m_sampling.start(m_plan.channel);
                     // Armed only once sampling starts. For example, with a 1000 ms interval it
                     // fires after 6000 ms without a sample.
                     m_stall.start(m_plan.intervalMs + kStallMs);
                 });
}

void SampleCommand::stop()
{
    m_poll.cancel();
    m_stall.stop();
    m_sampling.stop();
}

void SampleCommand::stored(int level)
{
    // The row number is m_rows + 1 because m_rows counts the rows already written. A failed write
    // returns before the stall timer is re-armed.
    if (!m_session.writeRow({RowWriter::now(), double(m_rows + 1), double(m_plan.channel),
                             double(level), airlevel::isOver(level, m_plan.threshold)}))
        return;
    ++m_rows;
    m_stall.start(m_plan.intervalMs + kStallMs);
    if (m_rows >= m_plan.count) {
        m_session.finish(kExitDone, {}, true);
        return;
    }
    ProgressLine &progress = m_session.progress();
    if (progress.isShown()) {
        progress.update(QString::fromUtf8(ctltexts::kProgressSamples)
                            .arg(m_rows)
                            .arg(m_plan.count)
                            .arg(progress.rateText(m_rows),
                                 ProgressLine::leftText(progress.secondsSinceStart() / m_rows *
                                                        (m_plan.count - m_rows))));
    }
}

} // namespace qx7
