/*
 * Keeps two maps: frame kind to a handler with its accepted code bits, and first byte to a sample
 * handler, each key with at most one owner. route() first offers the frame to its kind's handler
 * when the frame's code is in that kind's set. A false answer drops the frame before any sample
 * sees it. Only DS and DR frames then go on to the sample named by the first byte.
 */
#include "dataframerouter.h"

#include "toolslog.h"

#include "link/session.h"

namespace qx7 {

namespace {

template <typename Map>
bool claim(Map &map, int key, typename Map::mapped_type value, const char *what)
{
    // The existing owner is kept. Debug builds stop at the assertion; release builds log and
    // return false.
    if (map.contains(key)) {
        qCWarning(lcTools) << what << key << "has an owner already; the second one is refused";
        Q_ASSERT_X(false, "DataFrameRouter", "a second owner registered");
        return false;
    }
    map.emplace(key, std::move(value));
    return true;
}

} // namespace

bool DataFrameRouter::registerKind(int frameKind, unsigned codes, KindHandler handler)
{
    return claim(m_kinds, frameKind, Kind{codes, std::move(handler)}, "frame kind");
}

bool DataFrameRouter::registerSample(int firstByte, SampleHandler handler)
{
    return claim(m_samples, firstByte, std::move(handler), "sample frame type");
}

void DataFrameRouter::unregisterKind(int frameKind)
{
    m_kinds.erase(frameKind);
}

void DataFrameRouter::unregisterSample(int firstByte)
{
    m_samples.erase(firstByte);
}

bool DataFrameRouter::route(int frameKind, FrameCode code, int firstByte, int count) const
{
    // Until a page change has said what is expected, frames mean nothing to anyone.
    if (frameKind == framekind::NothingSinceStart)
        return true;
    if (const auto kind = m_kinds.find(frameKind); kind != m_kinds.end()) {
        // A code outside the kind's set, or an empty handler, lets the frame pass as if accepted.
        if ((kind->second.codes & frameCodeBit(code)) != 0 && kind->second.handler &&
            !kind->second.handler(count))
            return false;
    }
    // For example, a PR frame stops here after its kind handler, whatever its first byte.
    if ((kReceivedData & frameCodeBit(code)) == 0)
        return true;
    if (const auto sample = m_samples.find(firstByte); sample != m_samples.end() && sample->second)
        sample->second(count);
    return true;
}

} // namespace qx7
