#pragma once

#include <QByteArray>
#include <QString>

namespace qx7 {

/// One-way arrival rate in percent of a run of `packetCount` packets of which
/// `echoCount` came back: a lost echo counts as half a lost packet. Echoes are counted
/// against the whole run, so the figure climbs from 50 as they arrive, and late or
/// duplicate echoes take it above 100.
double arrivalRate(int packetCount, int echoCount);

/// The rate as the test shows it: shortest form with up to 15 significant digits
/// ("100", "97.5", "66.6666666666667").
QString arrivalRateText(int packetCount, int echoCount);

/// "@CP" + the generated transmit data (length digits and characters).
QByteArray packetCommand(const QString &generatedData);

/// The packet command addressed along the route: "/" + route, even for an empty route.
QByteArray packetCommandWithRoute(const QByteArray &packetCommand, const QByteArray &route);

} // namespace qx7
