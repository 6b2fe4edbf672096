#pragma once

#include "gdisink.h"

#include <QPaintDevice>
#include <QSize>

#include <memory>

namespace qx7 {

class MetafilePaintEngine;

/// A paint device whose drawing goes to a metafile: lines, rectangles, polygons, paths,
/// text and pixmaps become the sink's calls, so a widget renders into a metafile the same
/// way it renders on screen, on a printer or into an image.
class MetafileDevice : public QPaintDevice
{
public:
    MetafileDevice(GdiSink &sink, QSize size);
    ~MetafileDevice() override;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<MetafilePaintEngine> m_engine;
};

} // namespace qx7
