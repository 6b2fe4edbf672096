#pragma once

#include <QColor>

namespace qx7 {

/// Colours are kept as integers with red in the low byte, green next and blue above.
inline QColor colorFromBgr(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int bgrFromColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace qx7
