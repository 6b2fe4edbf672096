/*
 * Measures one channel's level over time. start() clears the sample slots, claims the link from
 * the engine and sends the start request through the requester. Each level answer is stored at the
 * current index, reported, and the index then advances, wrapping from the sample count back to 1.
 * The timer paces requests in repeat and one-shot modes, and oneStep() paces them in one-step
 * mode. stop() halts the timer and requester and releases the claim; losing the claim to another
 * operation stops the run the same way.
 */
#include "timesampling.h"

#include "texts.h"

#include "link/linkengine.h"

namespace qx7 {

namespace {
QByteArray startResponseMode()
{
    return QByteArrayLiteral("@RMCD");
}
} // namespace

TimeSampling::TimeSampling(LinkEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_requester(engine, [this] {
        // The requester calls this to ask again; once the run has stopped there is nothing to ask
        // for.
        if (!m_running)
            return;
        // A start whose answers got lost is made again; a lost sample is asked for again.
        if (m_starting)
            m_requester.ask({"@RA", airlevel::channelCommand(m_channel), startResponseMode()});
        else
            m_requester.ask({"@RA"});
    })
{
    // Every slot starts blank, so level() reports EmptyLevel for samples never measured.
    m_timeLevel.fill(airlevel::EmptyLevel);
    m_timer.setInterval(airlevel::kMinSampleTime);
    connect(&m_timer, &QTimer::timeout, this, &TimeSampling::tick);
}

TimeSampling::~TimeSampling() = default;

int TimeSampling::level(int sample) const
{
    // Indices outside the array read as EmptyLevel instead of indexing past it.
    return sample >= 0 && sample < airlevel::kSampleSlots ? m_timeLevel[sample]
                                                          : airlevel::EmptyLevel;
}

void TimeSampling::setLevel(int sample, int level)
{
    if (sample >= 0 && sample < airlevel::kSampleSlots)
        m_timeLevel[sample] = level;
}

void TimeSampling::setSampleCount(int count)
{
    // A count outside kMinSamples..kMaxSamples is pulled to the nearest bound.
    m_count = std::clamp(count, airlevel::kMinSamples, airlevel::kMaxSamples);
}

void TimeSampling::setSampleTime(int ms)
{
    m_timer.setInterval(std::max(ms, airlevel::kMinSampleTime));
}

void TimeSampling::start(int channel)
{
    // Stopping first releases any earlier claim and resets the timer and requester before the new
    // run takes over.
    stop();
    // In one-step mode the timer stays off; only oneStep() asks for samples.
    if (m_mode != Mode::OneStep)
        m_timer.start();
    // Samples occupy slots 1..m_count, so slots 0 through m_count inclusive are blanked.
    for (int i = 0; i <= m_count; ++i)
        m_timeLevel[i] = airlevel::EmptyLevel;
    emit samplesCleared();
    m_sampleIndex = 1;
    m_channel = channel;
    m_running = true;
    m_starting = true;
    // The claim is zeroed before stop(), so stop() does not hand the lost claim back to release().
    m_claim = m_engine.takeOver(LinkClaim::operation(
        FrameKind::None, QString::fromUtf8(airmonitortexts::kTimeOperation), this, [this] {
            m_claim = 0;
            stop();
            emit linkTakenOver();
        }));
    m_requester.restart({"@RA", airlevel::channelCommand(channel), startResponseMode()});
}

void TimeSampling::stop()
{
    m_timer.stop();
    m_requester.stop();
    // Leaves m_claim at 0, so a second stop() never passes the same claim again.
    m_engine.release(std::exchange(m_claim, 0));
    m_running = false;
    m_starting = false;
}

void TimeSampling::tick()
{
    if (m_mode != Mode::OneStep)
        m_requester.ask({"@RA"});
}

void TimeSampling::oneStep()
{
    if (m_mode == Mode::OneStep)
        m_requester.ask({"@RA"});
}

void TimeSampling::levelAnswer(int value)
{
    // The requester is told of every answer, even after a stop, so that it stops waiting.
    m_requester.answered();
    if (!m_running)
        return;
    // The first answer ends the start phase; from then on, retries send only the plain level
    // request.
    m_starting = false;
    const int level = airlevel::levelFromAnswer(value);
    m_timeLevel[m_sampleIndex] = level;
    emit sampleStored(m_sampleIndex, level);
    ++m_sampleIndex;
    // With a count of 10, after slot 10 is stored the index becomes 11 and wraps to 1. Repeat mode
    // overwrites from slot 1, while the other modes stop and report the end.
    if (m_sampleIndex > m_count) {
        m_sampleIndex = 1;
        if (m_mode != Mode::Repeat) {
            stop();
            emit runFinished();
        }
    }
}

} // namespace qx7
