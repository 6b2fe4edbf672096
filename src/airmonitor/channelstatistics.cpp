/*
 * Accumulates per-channel level statistics in fixed arrays indexed by channel slot. Each add
 * clamps the level, then updates a per-level count, the sum, the sweep and over counts, and min
 * and max. setThreshold recounts the over counts from the per-level counts, so a new threshold
 * applies to past sweeps without keeping them.
 */
#include "channelstatistics.h"

#include <algorithm>
#include <cmath>

namespace qx7 {

ChannelStatistics::ChannelStatistics() = default;

void ChannelStatistics::add(int channel, int level)
{
    if (!valid(channel))
        return;
    // Out-of-range levels count at the nearest bound, e.g. 5 as 0 and -300 as -255.
    level = std::clamp(level, kLowest, kHighest);
    Channel &c = m_channels[channel];
    ++c.levelCount[level - kLowest];
    c.sum += level;
    ++c.sweeps;
    if (airlevel::isOver(level, m_threshold))
        ++c.over;
    c.min = std::min(c.min, level);
    c.max = std::max(c.max, level);
}

void ChannelStatistics::clear()
{
    m_channels.fill(Channel{});
}

int ChannelStatistics::overCount(const Channel &c) const
{
    // The lowest whole level that is at or over the threshold.
    const int from = std::clamp(static_cast<int>(std::ceil(m_threshold)), kLowest, kHighest + 1);
    int over = 0;
    for (int level = from; level <= kHighest; ++level)
        over += static_cast<int>(c.levelCount[level - kLowest]);
    return over;
}

void ChannelStatistics::setThreshold(double threshold)
{
    if (threshold == m_threshold)
        return;
    m_threshold = threshold;
    for (Channel &c : m_channels) {
        // Channels without sweeps keep an over count of 0.
        if (c.sweeps > 0)
            c.over = overCount(c);
    }
}

std::optional<ChannelSummary> ChannelStatistics::summary(int channel) const
{
    if (!valid(channel) || m_channels[channel].sweeps == 0)
        return std::nullopt;
    const Channel &c = m_channels[channel];
    // The starting min and max never show, since a summary needs at least one sweep.
    return ChannelSummary{c.sweeps, c.min, c.max, double(c.sum) / c.sweeps,
                          double(c.over) / c.sweeps};
}

QStringList ChannelStatistics::csvHeader()
{
    return {QStringLiteral("Min [dBm]"), QStringLiteral("Mean [dBm]"), QStringLiteral("Max [dBm]"),
            QStringLiteral("Occupancy [%]"), QStringLiteral("Sweeps")};
}

QStringList ChannelStatistics::csvFields(const std::optional<ChannelSummary> &summary)
{
    // No summary gives four empty fields and "0" sweeps.
    if (!summary)
        return {QString(), QString(), QString(), QString(), QStringLiteral("0")};
    return {QString::number(summary->min), QString::number(summary->mean, 'f', 1),
            QString::number(summary->max), QString::number(summary->occupancy * 100, 'f', 1),
            QString::number(summary->sweeps)};
}

} // namespace qx7
