#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qx7 {

/// Longest emission the test-data command can carry: 255 units of 10 s.
inline constexpr int kMaxEmissionSeconds = 2550;

/// The emission time as the command carries it: whole 10-s units, at most FF.
int emissionUnits(int seconds);

/// The destination sends continuous test data for `seconds`: "@DT05@CT" + units + "/C" + route.
QByteArray destinationTestDataCommand(int seconds, QByteArrayView route);
/// The destination restarts as after power-on: "@DT03@SR/C" + route.
QByteArray destinationResetCommand(QByteArrayView route);
/// The destination's signal and noise levels: "@CR/" + route.
QByteArray signalNoiseQuery(QByteArrayView route);

/// Levels of the destination's answer, as magnitudes in dBm.
struct SignalNoise
{
    int signal = 0;
    int noise = 0;
};

/// Reads the two-hex-digit signal and noise magnitudes at the start of an answer frame;
/// nothing when the frame is shorter or the digits are not hexadecimal.
std::optional<SignalNoise> parseSignalNoise(QByteArrayView frame);

/// ">Signal level: -60dBm" and ">Noise level:  -90dBm", each ending in CR LF.
QString signalNoiseLines(const SignalNoise &levels);

/// ">Noise level: -72dBm" + CR LF for the source station's absolute RSSI answer.
QString sourceNoiseLine(int magnitude);

} // namespace qx7
