/*
 * Computes the arrival rate from packet and echo counts, formats it as text, and builds the
 * echo-packet command, both bare and with its route.
 */
#include "arrivalrate.h"

namespace qx7 {

namespace {
constexpr int kSignificantDigits = 15;
}

double arrivalRate(int packetCount, int echoCount)
{
    if (packetCount <= 0)
        return 0.0;
    const double n = packetCount;
    // With 10 packets and 4 echoes this gives 100 - 6 / 10 * 50 = 70.
    return 100.0 - (n - echoCount) / n * 50.0;
}

QString arrivalRateText(int packetCount, int echoCount)
{
    return QString::number(arrivalRate(packetCount, echoCount), 'g', kSignificantDigits);
}

QByteArray packetCommand(const QString &generatedData)
{
    return QByteArrayLiteral("@CP") + generatedData.toLatin1();
}

QByteArray packetCommandWithRoute(const QByteArray &packetCommand, const QByteArray &route)
{
    return packetCommand + '/' + route;
}

} // namespace qx7
