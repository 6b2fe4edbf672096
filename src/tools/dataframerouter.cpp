#include "dataframerouter.h"

#include "link/session.h"

namespace qx7 {

void DataFrameRouter::registerKind(int frameKind, KindHandler handler)
{
    m_kinds[frameKind] = std::move(handler);
}

void DataFrameRouter::registerSample(int firstByte, SampleHandler handler)
{
    m_samples[firstByte] = std::move(handler);
}

bool DataFrameRouter::route(int frameKind, int firstByte, int count) const
{
    // Until a page change has said what is expected, frames mean nothing to anyone.
    if (frameKind == framekind::NothingSinceStart)
        return true;
    if (const auto kind = m_kinds.find(frameKind); kind != m_kinds.end() && kind->second) {
        if (!kind->second(count))
            return false;
    }
    if (const auto sample = m_samples.find(firstByte); sample != m_samples.end() && sample->second)
        sample->second(count);
    return true;
}

} // namespace qx7
