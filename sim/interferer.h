#pragma once

#include <cmath>

namespace qx7::sim {

/// Something outside the network that transmits on one channel in bursts: on for
/// `onMs`, off for `offMs`, over and over, heard by every station at `level`.
struct Interferer
{
    static constexpr int kLongestMs = 3600000; // of a burst or a pause

    int level = -70;     // dBm
    double onMs = 200.0; // simulated time
    double offMs = 800.0;

    /// Whether a burst is on at `ms` of simulated time; `phaseMs` shifts the pattern so
    /// that interferers on different channels do not pulse in step.
    bool activeAt(double ms, double phaseMs = 0.0) const
    {
        if (onMs <= 0)
            return false;
        if (offMs <= 0)
            return true;
        const double period = onMs + offMs;
        const double at = std::fmod(ms + phaseMs, period);
        return (at < 0 ? at + period : at) < onMs;
    }

    bool operator==(const Interferer &) const = default;
};

} // namespace qx7::sim
