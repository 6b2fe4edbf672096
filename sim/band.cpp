/*
 * Finds a band by its frequency in MHz among four fixed entries, each giving a channel range and
 * an air rate; any other frequency gives nullopt.
 */
#include "band.h"

#include <array>

namespace qx7::sim {

namespace {
constexpr std::array kBands{
    Band{429, 7, 46, 4800},
    Band{434, 0, 63, 9600},
    Band{1216, 2, 20, 9600},
    Band{1252, 2, 20, 9600},
};
} // namespace

std::optional<Band> bandByMhz(int mhz)
{
    for (const Band &band : kBands) {
        if (band.mhz == mhz)
            return band;
    }
    return std::nullopt;
}

} // namespace qx7::sim
