/*
 * Converts routes between comma-separated two-digit hex text and Route; formatRoute() writes the
 * text form that parseRoute() reads.
 */
#include "route.h"

#include "hex.h"

namespace qx7::sim {

std::optional<Route> parseRoute(QByteArrayView text)
{
    Route route;
    if (text.isEmpty())
        return route;
    const QList<QByteArray> parts = text.toByteArray().split(',');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray &part = parts.at(i);
        // Only an empty last part after at least one station counts as the trailing comma, so
        // "0A,1F," gives stations 0A and 1F with endsAtDestinationId set.
        if (part.isEmpty() && i == parts.size() - 1 && i > 0) {
            route.endsAtDestinationId = true;
            break;
        }
        const auto id = parseHex(part, 2);
        if (!id || *id == 0)
            return std::nullopt;
        route.stations.append(quint8(*id));
    }
    // A trailing comma takes one of the eleven slots for the destination ID, leaving ten written
    // stations.
    const int limit = route.endsAtDestinationId ? kMaxRouteStations - 1 : kMaxRouteStations;
    if (route.stations.size() > limit)
        return std::nullopt;
    return route;
}

QByteArray formatRoute(const Route &route)
{
    QByteArray out;
    for (qsizetype i = 0; i < route.stations.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append(toHex(route.stations.at(i)));
    }
    if (route.endsAtDestinationId)
        out.append(',');
    return out;
}

} // namespace qx7::sim
