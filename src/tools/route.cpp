/*
 * Turns the route panel's station numbers into the route string and relay count, and gives the
 * remote-measurement period for a route.
 */
#include "route.h"

#include "link/protocol.h"

namespace qx7 {

RouteInfo BuildRouteString(const RouteStations &stations)
{
    RouteInfo info;
    for (int relay : stations.relays) {
        if (relay != 0) {
            info.routeString += hexByte(relay) + ',';
            ++info.relayCount;
        }
    }
    if (stations.destination != 0)
        info.routeString += hexByte(stations.destination);
    return info;
}

std::optional<int> remoteMeasurePeriodFor(int relayCount, int airRate)
{
    const int n = relayCount;
    switch (airRate) {
    case 4800:
        // With 2 relays at 4800: (6 + 220) * 3 + 2000 = 2678 ms.
        return (3 * n + 220) * (n + 1) + 2000;
    case 9600:
        return (3 * n + 130) * (n + 1) + 2000;
    default:
        return std::nullopt;
    }
}

} // namespace qx7
