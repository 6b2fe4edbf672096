#pragma once

#include <QByteArray>

#include <array>
#include <optional>

namespace qx7 {

inline constexpr int kRelayBoxes = 10;

/// Station numbers of the route panel; 0 marks an empty position.
struct RouteStations
{
    std::array<int, kRelayBoxes> relays{};
    int destination = 0;
};

struct RouteInfo
{
    QByteArray routeString;
    int relayCount = 0;
};

/// The route every over-the-air command carries: each occupied relay followed by a
/// comma, then the destination if there is one.
RouteInfo BuildRouteString(const RouteStations &stations);

/// Repeat period (ms) of the air monitor's remote measurement for a route of
/// relayCount relays at the model's air rate; no value for a rate it has no formula
/// for, in which case the period in force is kept.
std::optional<int> remoteMeasurePeriodFor(int relayCount, int airRate);

} // namespace qx7
