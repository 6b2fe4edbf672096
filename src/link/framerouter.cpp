#include "framerouter.h"

#include "linklog.h"

namespace qx7 {

namespace {

template <typename Map, typename Key>
bool claim(Map &map, Key key, typename Map::mapped_type value, const char *what)
{
    if (map.contains(key)) {
        qCWarning(lcLink) << what << int(key) << "has an owner already; the second one is refused";
        Q_ASSERT_X(false, "FrameRouter", "a second owner registered");
        return false;
    }
    map.emplace(key, std::move(value));
    return true;
}

} // namespace

bool FrameRouter::registerKind(FrameKind kind, unsigned codes, Handler handler)
{
    return claim(m_kinds, kind, Kind{codes, std::move(handler)}, "frame kind");
}

bool FrameRouter::registerSample(int firstByte, Handler handler)
{
    return claim(m_samples, firstByte, std::move(handler), "sample frame type");
}

void FrameRouter::unregisterKind(FrameKind kind)
{
    m_kinds.erase(kind);
}

void FrameRouter::unregisterSample(int firstByte)
{
    m_samples.erase(firstByte);
}

void FrameRouter::route(FrameKind expected, const Frame &frame) const
{
    // Until a page change has said what is expected, frames mean nothing to anyone.
    if (expected == FrameKind::NothingSinceStart)
        return;
    if (const auto kind = m_kinds.find(expected); kind != m_kinds.end()) {
        if ((kind->second.codes & frameCodeBit(frame.code)) != 0 && kind->second.handler)
            kind->second.handler(frame);
    }
    // A message or a packet that arrives while another answer is awaited is still theirs.
    if ((kReceivedData & frameCodeBit(frame.code)) == 0 || frame.bytes.isEmpty())
        return;
    if (const auto sample = m_samples.find(frame.firstByte());
        sample != m_samples.end() && sample->second)
        sample->second(frame);
}

} // namespace qx7
