#pragma once

#include <QPaintDevice>
#include <QSize>

#include <memory>

class QPainter;

namespace qx7 {

class ClippedPaintEngine;

/// A paint device of the given size, 96 pixels per inch, whose drawing goes on to another
/// painter with every clip already applied to the shapes (ClippedPaintEngine): what a chart
/// clips on screen stays clipped on a target that ignores clipping. The target painter must
/// stay active while this device is painted on.
class ClippedDevice : public QPaintDevice
{
public:
    ClippedDevice(QPainter &target, QSize size);
    ~ClippedDevice() override;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<ClippedPaintEngine> m_engine;
};

} // namespace qx7
