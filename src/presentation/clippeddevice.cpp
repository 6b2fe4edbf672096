/*
 * Paint device that routes all drawing to a ClippedPaintEngine aimed at the target painter, and
 * reports its size through pictureMetric.
 */
#include "clippeddevice.h"

#include "clippedpaintengine.h"
#include "picturemetrics.h"

namespace qx7 {

ClippedDevice::ClippedDevice(QPainter &target, QSize size)
    : m_size(size)
    , m_engine(std::make_unique<ClippedPaintEngine>(target, QRectF(QPointF(0, 0), size)))
{}

ClippedDevice::~ClippedDevice() = default;

QPaintEngine *ClippedDevice::paintEngine() const
{
    return m_engine.get();
}

int ClippedDevice::metric(PaintDeviceMetric metric) const
{
    return pictureMetric(metric, m_size);
}

} // namespace qx7
