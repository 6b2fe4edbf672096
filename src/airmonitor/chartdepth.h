#pragma once

#include <QPointF>
#include <QRect>

#include <algorithm>

namespace qx7::chartdepth {

/// Depth of a chart drawn in 3D, as a share of its plot area.
inline constexpr int kViewPercent = 10;

/// Where the back of a 3D drawing lies from its front: up and to the right, `percent` of the
/// plot area's smaller side deep. Nothing when flat.
inline QPointF offset(const QRect &area, int percent)
{
    const double depth = percent / 100.0 * std::min(area.width(), area.height());
    return QPointF(depth, -depth) * 0.7071;
}

} // namespace qx7::chartdepth
