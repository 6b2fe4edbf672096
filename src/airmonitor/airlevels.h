#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Levels of the air monitor: whole dBm from the module's answers, the threshold rule and the
// texts the readouts show.
namespace qx7::airlevel {

/// A channel or sample without a value; also the bottom of the level axis.
inline constexpr int EmptyLevel = -140;
inline constexpr int kAxisMin = -140;
inline constexpr int kAxisMax = -60;
inline constexpr int kDefaultThreshold = -100;
/// Channels the frequency-domain arrays hold (point index = channel number).
inline constexpr int kChannelSlots = 80;
/// Samples the time-domain arrays hold (index = sample number, 0 never measured).
inline constexpr int kSampleSlots = 5001;
inline constexpr int kMinSamples = 10;
inline constexpr int kMaxSamples = 5000;
inline constexpr int kSampleStep = 10;
inline constexpr int kDefaultSamples = 30;
inline constexpr int kMinSampleTime = 100;

/// The level an "RA" answer reports: its value is the magnitude in dBm.
constexpr int levelFromAnswer(int value)
{
    return -value;
}

/// A level equal to the threshold counts as over it.
constexpr bool isOver(double level, double threshold)
{
    return level >= threshold;
}

/// The whole dBm the threshold line is drawn at (truncated toward zero).
int thresholdLine(double threshold);

/// A level in decimal with at most four decimals ("-80", "-100.5").
QString levelText(double level);

/// "@CH" and the channel as two upper-case hexadecimal digits.
QByteArray channelCommand(int channel);

/// The destination's scan: two hexadecimal digits of magnitude per channel from `minCh` to
/// `maxCh`. Nothing when the payload is too short or holds anything but hexadecimal digits.
std::optional<QList<int>> decodeDestinationScan(QByteArrayView payload, int minCh, int maxCh);

/// Header line 3: "     Freq.: " + frequency + " MHz   /   Level: " + level.
QString readoutLine(const QString &frequency, const QString &level);
/// Header line 3 after a channel change, before any level is read.
QString channelLine(const QString &frequency);
/// The waterfall's readout in the style of line 3: "     Time: " + time + "   /   Ch: " +
/// channel + "   /   Freq.: " + frequency + " MHz   /   Level: " + level.
QString waterfallLine(const QString &time, const QString &channel, const QString &frequency,
                      const QString &level);

} // namespace qx7::airlevel
