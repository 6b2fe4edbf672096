#pragma once

#include "airlevels.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qx7 {

/// What a channel's sweeps came to.
struct ChannelSummary
{
    int sweeps = 0;
    int min = 0;
    int max = 0;
    double mean = 0;
    /// Share of the sweeps at or over the threshold, 0..1.
    double occupancy = 0;
};

/// Per-channel statistics of the sweeps since they were last cleared: minimum, mean, maximum
/// and occupancy (the share of sweeps whose level is at or over the threshold). Each sweep
/// costs a few operations per channel, whatever the number of sweeps; a count of every level
/// each channel had lets the occupancy follow a new threshold at once.
class ChannelStatistics
{
public:
    /// Levels are whole dBm; the module reports 0 .. -255.
    static constexpr int kLowest = -255;
    static constexpr int kHighest = 0;

    ChannelStatistics();

    void add(int channel, int level);
    void clear();
    /// Occupancy from now on counts against `threshold` (also the sweeps already added).
    void setThreshold(double threshold);
    double threshold() const { return m_threshold; }

    /// Nothing for a channel without a sweep since the last clear.
    std::optional<ChannelSummary> summary(int channel) const;

    /// Column names of a summary in the spreadsheet files.
    static QStringList csvHeader();
    /// A summary's fields in the order of csvHeader(); empty fields for none.
    static QStringList csvFields(const std::optional<ChannelSummary> &summary);

private:
    static constexpr int kLevels = kHighest - kLowest + 1;
    struct Channel
    {
        std::array<quint32, kLevels> levelCount{};
        qint64 sum = 0;
        int sweeps = 0;
        int over = 0;
        int min = kHighest;
        int max = kLowest;
    };
    static bool valid(int channel) { return channel >= 0 && channel < airlevel::kChannelSlots; }
    int overCount(const Channel &c) const;

    std::array<Channel, airlevel::kChannelSlots> m_channels;
    double m_threshold = airlevel::kDefaultThreshold;
};

} // namespace qx7
