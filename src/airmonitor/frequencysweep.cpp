/*
 * Runs the frequency measurement without any widgets. A source sweep asks one channel at a time
 * through the LevelRequester and moves on when levelAnswer arrives. A destination scan sends "@CA"
 * plus the route on a timer, and destinationFrame takes the whole answer at once. Both kinds of
 * run write to the same level, peak, sum and count arrays through storeLevel, and emit
 * sweepCompleted for the page to draw. A start calls stop first, then beginRange, then claims the
 * link; stop undoes the claim and the timers in that same order.
 */
#include "frequencysweep.h"

#include "texts.h"

#include "link/linkengine.h"

namespace qx7 {

// The requester calls back when the same channel must be asked again. The callback only acts while
// a source sweep runs, so a late retry after stop or during a destination scan sends nothing.
FrequencySweep::FrequencySweep(LinkEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_requester(engine, [this] {
        // The same channel is asked again; the sweep carries on from there.
        if (m_running && m_station == Station::Source)
            askChannel();
    })
{
    // Every channel starts out blank, so level and peak read EmptyLevel until a measurement or a
    // file stores something.
    m_freqLevel.fill(airlevel::EmptyLevel);
    m_peakLevel.fill(airlevel::EmptyLevel);
    connect(&m_requestTimer, &QTimer::timeout, this, &FrequencySweep::requestScan);
    m_progressTimer.setInterval(kProgressInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        // The counter wraps within 0..kProgressWrap-1 and moves one step each kProgressInterval.
        // With 20 and 300 ms, it goes 0..19 and starts again after 6 s unless a frame resets it.
        m_progress = m_progress + 1 >= kProgressWrap ? 0 : m_progress + 1;
        emit progressChanged(m_progress);
    });
}

FrequencySweep::~FrequencySweep() = default;

int FrequencySweep::level(int channel) const
{
    return valid(channel) ? m_freqLevel[channel] : airlevel::EmptyLevel;
}

int FrequencySweep::peak(int channel) const
{
    return valid(channel) ? m_peakLevel[channel] : airlevel::EmptyLevel;
}

void FrequencySweep::setLevel(int channel, int level)
{
    if (valid(channel))
        m_freqLevel[channel] = level;
}

void FrequencySweep::setPeak(int channel, int level)
{
    if (valid(channel))
        m_peakLevel[channel] = level;
}

void FrequencySweep::setRange(int startCh, int endCh)
{
    m_startCh = std::clamp(startCh, 0, airlevel::kChannelSlots - 1);
    m_endCh = std::clamp(endCh, 0, airlevel::kChannelSlots - 1);
}

void FrequencySweep::beginRange(int startCh, int endCh)
{
    // The old range, which is still in m_startCh/m_endCh, is blanked and reported before the new
    // range replaces it. The clamp keeps a reversed or odd stored range inside the arrays.
    for (int ch = std::max(m_startCh, 0); ch <= std::min(m_endCh, airlevel::kChannelSlots - 1);
         ++ch)
        m_freqLevel[ch] = airlevel::EmptyLevel;
    emit rangeCleared(m_startCh, m_endCh);
    setRange(startCh, endCh);
    m_scanChannel = m_startCh;
    m_running = true;
}

void FrequencySweep::startSource(int startCh, int endCh)
{
    stop();
    beginRange(startCh, endCh);
    m_station = Station::Source;
    // The progress bar runs over the channel range here, because levelAnswer reports the channel
    // just measured as the progress value.
    emit progressRangeChanged(m_startCh, m_endCh);
    claimLink(FrameKind::None);
    m_requester.restart({"@RA", airlevel::channelCommand(m_scanChannel)});
}

void FrequencySweep::startDestination(int startCh, int endCh, const QByteArray &route, int periodMs,
                                      int minCh, int maxCh)
{
    stop();
    beginRange(startCh, endCh);
    m_station = Station::Destination;
    m_route = route;
    m_minCh = minCh;
    m_maxCh = maxCh;
    m_progress = 0;
    emit progressRangeChanged(0, kProgressWrap);
    claimLink(FrameKind::DestinationSpectrum);
    m_requestTimer.start(periodMs);
    m_progressTimer.start();
    // The first scan is asked at once rather than after the first period has passed.
    requestScan();
}

void FrequencySweep::selectStation(Station station)
{
    const TSession &s = m_engine.session();
    if (station == Station::Destination)
        m_engine.CommandOut({"@EI" + hexByte(s.SavedEquipmentId), "@CH" + hexByte(s.SavedChannel)});
    else
        m_engine.CommandOut({"@EIFF"});
}

void FrequencySweep::requestScan()
{
    m_engine.sendNow({QByteArrayLiteral("@CA") + m_route});
}

void FrequencySweep::setRequestPeriod(int periodMs)
{
    // This only restarts a timer that is already running, so a new route period never starts a
    // stopped measurement.
    if (m_requestTimer.isActive())
        m_requestTimer.start(periodMs);
}

void FrequencySweep::stop()
{
    // The timers and the requester stop even when nothing runs. The early return then keeps the
    // claim release, releaseWait and the progress reset to a single time per run.
    m_requestTimer.stop();
    m_progressTimer.stop();
    m_requester.stop();
    if (!m_running)
        return;
    m_running = false;
    m_engine.release(std::exchange(m_claim, 0));
    if (m_station == Station::Destination) {
        // The answer to the last "@CA" may have got lost; with no re-request to come, the
        // pump would wait for it for good.
        m_engine.releaseWait();
    }
    emit progressChanged(0);
}

void FrequencySweep::claimLink(FrameKind frames)
{
    m_claim = m_engine.takeOver(LinkClaim::operation(
        frames, QString::fromUtf8(airmonitortexts::kFrequencyOperation), this, [this] {
            // The engine has handed the link to another feature, so the claim is zeroed before
            // stop, and stop does not pass the old claim back to release.
            m_claim = 0;
            stop();
            emit linkTakenOver();
        }));
}

void FrequencySweep::askChannel()
{
    m_requester.ask({"@RA", airlevel::channelCommand(m_scanChannel)});
}

void FrequencySweep::storeLevel(int channel, int level)
{
    if (!valid(channel))
        return;
    // The peak takes any level at or above it. Sum and count collect every stored level for
    // average until clearPeaks or clearAverage resets them.
    m_freqLevel[channel] = level;
    if (level >= m_peakLevel[channel])
        m_peakLevel[channel] = level;
    m_levelSum[channel] += level;
    ++m_levelCount[channel];
}

void FrequencySweep::levelAnswer(int value)
{
    if (!m_running || m_station != Station::Source)
        return;
    // The answer is acknowledged before the level is stored and the next channel is asked, so the
    // requester's retry is cancelled for this channel.
    m_requester.answered();
    storeLevel(m_scanChannel, airlevel::levelFromAnswer(value));
    emit progressChanged(m_scanChannel);
    ++m_scanChannel;
    // With start 5 and end 7, channels 5, 6 and 7 are measured, then sweepCompleted fires and the
    // scan returns to 5.
    if (m_scanChannel > m_endCh) {
        // A start channel above the end channel leaves no range to draw: that channel is
        // measured again and again, and no bar changes.
        if (m_startCh <= m_endCh)
            emit sweepCompleted();
        m_scanChannel = m_startCh;
    }
    askChannel();
}

bool FrequencySweep::destinationFrame(QByteArrayView payload, bool pageShown)
{
    const auto levels = airlevel::decodeDestinationScan(payload, m_minCh, m_maxCh);
    if (!levels)
        return false;
    // Any frame that decodes as a scan of the model resets the progress counter, even when its
    // levels are dropped because the run has stopped or the page is hidden.
    m_progress = 0;
    emit progressChanged(0);
    if (!m_running || !pageShown)
        return true;
    // The decoded list begins at the model's minCh, so item i belongs to channel minCh + i.
    for (int i = 0; i < levels->size(); ++i)
        storeLevel(m_minCh + i, levels->at(i));
    if (m_startCh <= m_endCh)
        emit sweepCompleted();
    return true;
}

void FrequencySweep::clearPeaks(int minCh, int maxCh)
{
    // Peaks and averages are cleared over the same channels, which is why an average spans only
    // what was stored since the last peak clear.
    for (int ch = std::max(minCh, 0); ch <= std::min(maxCh, airlevel::kChannelSlots - 1); ++ch)
        m_peakLevel[ch] = airlevel::EmptyLevel;
    for (int ch = std::max(minCh, 0); ch <= std::min(maxCh, airlevel::kChannelSlots - 1); ++ch)
        clearAverage(ch);
}

std::optional<double> FrequencySweep::average(int channel) const
{
    if (!valid(channel) || m_levelCount[channel] == 0)
        return std::nullopt;
    // A sum of -120 over 3 stored levels gives -40.0.
    return double(m_levelSum[channel]) / double(m_levelCount[channel]);
}

void FrequencySweep::setAverage(int channel, int level)
{
    if (!valid(channel))
        return;
    // The file's average counts as a single stored level, so later measured levels move the mean
    // as quickly as the first of them would.
    m_levelSum[channel] = level;
    m_levelCount[channel] = 1;
}

void FrequencySweep::clearAverage(int channel)
{
    if (!valid(channel))
        return;
    m_levelSum[channel] = 0;
    m_levelCount[channel] = 0;
}

} // namespace qx7
