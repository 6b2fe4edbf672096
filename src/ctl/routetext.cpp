/*
 * Turns the command line's route text into the route string and relay count. Each comma-separated
 * field is parsed as a station, and the stations go to BuildRouteString.
 */
#include "routetext.h"

#include "link/protocol.h"
#include "tools/route.h"

#include <QStringList>

namespace qx7 {

namespace {

// A station of the route: two hexadecimal digits; 00 is an empty box, never a station.
std::optional<int> station(const QString &text)
{
    // Exactly two characters are required, so "A" or "00A" is refused before the hex is parsed.
    if (text.size() != 2)
        return std::nullopt;
    const std::optional<int> value = parseHex(text.toLatin1());
    if (!value || *value == 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<CtlRoute> parseRouteText(const QString &text)
{
    QStringList parts = text.trimmed().split(QLatin1Char(','));
    // "0A,0B," ends in an empty destination.
    const bool openEnd = parts.size() > 1 && parts.constLast().isEmpty();
    if (openEnd)
        parts.removeLast();
    // For "0A,0B," the parts become "0A" and "0B", and both are relays. For "0A,0B,05" the last
    // part is the destination, so there are two relays. A lone "05" gives no relays and only a
    // destination.
    const qsizetype relays = openEnd ? parts.size() : parts.size() - 1;
    if (parts.isEmpty() || relays > kRelayBoxes)
        return std::nullopt;

    RouteStations stations;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<int> number = station(parts.at(i).trimmed());
        if (!number)
            return std::nullopt;
        if (i < relays)
            stations.relays[i] = *number;
        else
            stations.destination = *number;
    }
    const RouteInfo built = BuildRouteString(stations);
    return CtlRoute{built.routeString, built.relayCount};
}

} // namespace qx7
