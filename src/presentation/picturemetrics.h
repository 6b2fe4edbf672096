#pragma once

#include <QPaintDevice>
#include <QSize>

namespace qx7 {

/// The metrics of a device that takes a chart as vectors: the chart's size in pixels at
/// 96 per inch, the screen's resolution, so the drawing is measured as on screen.
inline int pictureMetric(QPaintDevice::PaintDeviceMetric metric, QSize size)
{
    constexpr int kDotsPerInch = 96;
    switch (metric) {
    case QPaintDevice::PdmWidth:
        return size.width();
    case QPaintDevice::PdmHeight:
        return size.height();
    case QPaintDevice::PdmWidthMM:
        return size.width() * 254 / (kDotsPerInch * 10);
    case QPaintDevice::PdmHeightMM:
        return size.height() * 254 / (kDotsPerInch * 10);
    case QPaintDevice::PdmNumColors:
        return 0x7FFFFFFF;
    case QPaintDevice::PdmDepth:
        return 24;
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY:
        return kDotsPerInch;
    case QPaintDevice::PdmDevicePixelRatio:
        return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

} // namespace qx7
