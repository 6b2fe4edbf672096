#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace qx7::test {

/// Pixels whose colour differs clearly between two pictures of one size.
inline int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            differing += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                   std::abs(qBlue(p) - qBlue(q))}) > 50;
        }
    }
    return differing;
}

/// Pixels within `area` whose colour is within `tolerance` of `color` in each channel.
inline int pixelsOf(const QImage &image, const QRect &area, const QColor &color, int tolerance = 40)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - color.red()) < tolerance &&
                     std::abs(qGreen(p) - color.green()) < tolerance &&
                     std::abs(qBlue(p) - color.blue()) < tolerance;
        }
    }
    return count;
}

} // namespace qx7::test
