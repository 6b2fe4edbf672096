#include "metafiledevice.h"

#include "metafilepaintengine.h"

namespace qx7 {

namespace {
constexpr int kDotsPerInch = 96;
}

MetafileDevice::MetafileDevice(GdiSink &sink, QSize size)
    : m_size(size)
    , m_engine(std::make_unique<MetafilePaintEngine>(sink))
{}

MetafileDevice::~MetafileDevice() = default;

QPaintEngine *MetafileDevice::paintEngine() const
{
    return m_engine.get();
}

int MetafileDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return m_size.width() * 254 / (kDotsPerInch * 10);
    case PdmHeightMM:
        return m_size.height() * 254 / (kDotsPerInch * 10);
    case PdmNumColors:
        return 0x7FFFFFFF;
    case PdmDepth:
        return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDotsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace qx7
