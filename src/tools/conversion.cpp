/*
 * Formats a converter value as framed binary groups and clamps typed values into 0 to
 * kConversionMax.
 */
#include "conversion.h"

#include <QStringList>

#include <algorithm>

namespace qx7 {

QString binaryDisplayText(quint32 value)
{
    QStringList groups;
    // Takes the eight nibbles from the most significant first; 5 gives " 0000 0000 0000 0000 0000
    // 0000 0000 0101 ".
    for (int shift = 28; shift >= 0; shift -= 4)
        groups << QStringLiteral("%1").arg((value >> shift) & 0xF, 4, 2, QLatin1Char('0'));
    return QLatin1Char(' ') + groups.join(QLatin1Char(' ')) + QLatin1Char(' ');
}

int clampConversionValue(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, 0, kConversionMax));
}

} // namespace qx7
