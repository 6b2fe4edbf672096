/*
 * Formats levels and readout lines for the air monitor, and builds and decodes the hex exchanges
 * of a channel scan: the channel command goes out, and a payload of two hex digits per channel
 * comes back.
 */
#include "airlevels.h"

#include "texts.h"

#include "link/protocol.h"

#include <cmath>

namespace qx7::airlevel {

int thresholdLine(double threshold)
{
    // Truncated toward zero, so -95.7 gives -95, not -96.
    return static_cast<int>(std::trunc(threshold));
}

QString levelText(double level)
{
    // Four decimals with trailing zeros and a bare point dropped: -95.5000 becomes -95.5 and
    // -95.0000 becomes -95; a tiny negative that rounds to -0 shows as 0.
    QString text = QString::number(level, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QByteArray channelCommand(int channel)
{
    // Low byte as two uppercase hex digits: channel 7 gives @CH07, and 33 gives @CH21.
    return QByteArrayLiteral("@CH") +
           QByteArray::number(channel & 0xFF, 16).toUpper().rightJustified(2, '0');
}

std::optional<QList<int>> decodeDestinationScan(QByteArrayView payload, int minCh, int maxCh)
{
    if (maxCh < minCh)
        return std::nullopt;
    const qsizetype channels = maxCh - minCh + 1;
    // Bytes past the last channel are ignored, while a payload too short for every channel fails.
    if (payload.size() < 2 * channels)
        return std::nullopt;
    QList<int> levels;
    levels.reserve(channels);
    for (qsizetype i = 0; i < channels; ++i) {
        const int high = hexDigitValue(payload[2 * i]);
        const int low = hexDigitValue(payload[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        levels.append(levelFromAnswer(high * 16 + low));
    }
    return levels;
}

QString readoutLine(const QString &frequency, const QString &level)
{
    return QString::fromUtf8(airmonitortexts::kReadoutFreq) + frequency +
           QString::fromUtf8(airmonitortexts::kReadoutLevel) + level;
}

QString channelLine(const QString &frequency)
{
    return QString::fromUtf8(airmonitortexts::kReadoutFreq) + frequency +
           QString::fromUtf8(airmonitortexts::kReadoutNoLevel);
}

QString waterfallLine(const QString &time, const QString &channel, const QString &frequency,
                      const QString &level)
{
    return QString::fromUtf8(airmonitortexts::kWaterfallTime) + time +
           QString::fromUtf8(airmonitortexts::kWaterfallChannel) + channel +
           QString::fromUtf8(airmonitortexts::kWaterfallFreq) + frequency +
           QString::fromUtf8(airmonitortexts::kReadoutLevel) + level;
}

} // namespace qx7::airlevel
