/*
 * Builds the remote command lines sent to the destination and formats the level answers it returns
 * for the console. The command framing comes from the protocol helpers; this code supplies the
 * command, its argument and the route.
 */
#include "remotecommands.h"

#include "link/protocol.h"

#include <algorithm>

namespace qx7 {

namespace {

constexpr int kSecondsPerUnit = 10;

} // namespace

int emissionUnits(int seconds)
{
    // Seconds are clamped before dividing: -5 gives 0, 3000 gives 255 units, and 59 gives 5.
    return std::clamp(seconds, 0, kMaxEmissionSeconds) / kSecondsPerUnit;
}

QByteArray destinationTestDataCommand(int seconds, QByteArrayView route)
{
    return remoteCommand(commandByte("CT", emissionUnits(seconds)), RouteOption::Command, route);
}

QByteArray destinationResetCommand(QByteArrayView route)
{
    return remoteCommand(command("SR"), RouteOption::Command, route);
}

QByteArray signalNoiseQuery(QByteArrayView route)
{
    return addressedCommand("CR", {}, route);
}

std::optional<SignalNoise> parseSignalNoise(QByteArrayView frame)
{
    // Four characters are needed: two hex digits of signal, then two of noise.
    if (frame.size() < 4)
        return std::nullopt;
    const auto signal = parseHex(frame.first(2));
    const auto noise = parseHex(frame.sliced(2, 2));
    if (!signal || !noise)
        return std::nullopt;
    return SignalNoise{*signal, *noise};
}

QString signalNoiseLines(const SignalNoise &levels)
{
    return QStringLiteral(">Signal level: -%1dBm\r\n>Noise level:  -%2dBm\r\n")
        .arg(levels.signal)
        .arg(levels.noise);
}

QString sourceNoiseLine(int magnitude)
{
    return QStringLiteral(">Noise level: %1dBm\r\n").arg(-magnitude);
}

} // namespace qx7
