#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qx7 {

/// A route as the command line gives it, the way the route panel would build it.
struct CtlRoute
{
    QByteArray routeString; ///< "0A,0B,05"
    int relayCount = 0;
};

/// Reads "0A,0B,05": up to ten relays and the destination, each two hexadecimal digits
/// (either case) other than 00, separated by commas; a trailing comma leaves the
/// destination to the module's destination ID, as an empty destination box does. Nothing
/// for anything else, the empty text included.
std::optional<CtlRoute> parseRouteText(const QString &text);

} // namespace qx7
