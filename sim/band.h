#pragma once

#include <optional>

namespace qx7::sim {

/// One radio band of the module family: its usable channels and its air data rate.
struct Band
{
    int mhz = 429;
    int minChannel = 7;
    int maxChannel = 46;
    int airRate = 4800; // bit/s

    int channelCount() const { return maxChannel - minChannel + 1; }
    bool hasChannel(int channel) const { return channel >= minChannel && channel <= maxChannel; }
};

/// The band named by its frequency in MHz (429, 434, 1216 or 1252).
std::optional<Band> bandByMhz(int mhz);

} // namespace qx7::sim
