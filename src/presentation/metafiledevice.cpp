/*
 * A QPaintDevice that owns a MetafilePaintEngine writing into the given GdiSink. Every size metric
 * is answered by pictureMetric for the fixed size.
 */
#include "metafiledevice.h"

#include "metafilepaintengine.h"
#include "picturemetrics.h"

namespace qx7 {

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
    return pictureMetric(metric, m_size);
}

} // namespace qx7
