/*
 * Builds factory settings on a band's lowest channel and derives the serial character rate from
 * the two-character rate code.
 */
#include "stationsettings.h"

#include <array>
#include <utility>

namespace qx7::sim {

namespace {
constexpr std::array<std::pair<const char *, int>, 7> kBaudCodes{{
    {"12", 1200},
    {"24", 2400},
    {"48", 4800},
    {"96", 9600},
    {"19", 19200},
    {"38", 38400},
    {"57", 57600},
}};
} // namespace

StationSettings StationSettings::factory(const Band &band)
{
    StationSettings s;
    s.channel = band.minChannel;
    return s;
}

double StationSettings::charsPerSecond() const
{
    // A code outside the table counts as 19200 bit/s.
    const int rate = baudRateForCode(baudCode).value_or(19200);
    // Start, data, parity and stop bits: 19200 with no parity and one stop bit is 10 bits, or 1920
    // characters per second.
    const int bits = 1 + 8 + (parity == Parity::None ? 0 : 1) + stopBits;
    return double(rate) / bits;
}

std::optional<int> baudRateForCode(QByteArrayView code)
{
    for (const auto &[text, rate] : kBaudCodes) {
        if (code == QByteArrayView(text))
            return rate;
    }
    return std::nullopt;
}

} // namespace qx7::sim
