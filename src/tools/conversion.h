#pragma once

#include <QString>

namespace qx7 {

inline constexpr int kConversionMax = 268435455; // FFFFFFF
inline constexpr int kConversionDecimalDigits = 9;
inline constexpr int kConversionHexDigits = 7;

/// The value as 32 binary digits in groups of four, framed by one space each side.
QString binaryDisplayText(quint32 value);

/// A typed value brought into the converter's range.
int clampConversionValue(qint64 value);

} // namespace qx7
