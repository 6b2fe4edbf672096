#pragma once

#include <QtGlobal>

namespace qx7::sim {

/// Stateless random numbers: every draw is a hash of the seed and of what it decides
/// (which packet, which hop), so the outcome does not depend on the order in which
/// timers happen to fire.
class Rng
{
public:
    static quint64 mix(quint64 x)
    {
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }

    static quint64 hash(quint64 seed, quint64 a, quint64 b = 0, quint64 c = 0)
    {
        return mix(mix(mix(mix(seed) ^ a) ^ b) ^ c);
    }

    /// A hash mapped onto [0, 1).
    static double unit(quint64 h) { return double(h >> 11) * (1.0 / 9007199254740992.0); }
};

} // namespace qx7::sim
