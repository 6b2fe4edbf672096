#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace qx7::sim {

/// Relays and destination as written after a route-taking command: "0A,1F,20".
struct Route
{
    QList<quint8> stations;
    /// Written with a trailing comma ("0A,1F,"): the destination is the station's
    /// destination ID.
    bool endsAtDestinationId = false;

    bool isEmpty() const { return stations.isEmpty() && !endsAtDestinationId; }
    bool operator==(const Route &) const = default;
};

/// Ten relays and a destination.
constexpr int kMaxRouteStations = 11;

/// Parses a route string; the empty text is the empty route. Station numbers are two
/// hexadecimal digits, "00" is not a station.
std::optional<Route> parseRoute(QByteArrayView text);

/// The route string in upper case, as the module answers it.
QByteArray formatRoute(const Route &route);

} // namespace qx7::sim
