#pragma once

#include <functional>
#include <map>

namespace qx7 {

/// Where every completed data frame goes: first to the feature that the frame kind
/// names, then to the sample that the frame's first byte names.
class DataFrameRouter
{
public:
    /// Returns false when the frame cannot be used and is to be dropped with the
    /// receive-side recovery; the samples then do not see it.
    using KindHandler = std::function<bool(int count)>;
    using SampleHandler = std::function<void(int count)>;

    void registerKind(int frameKind, KindHandler handler);
    void registerSample(int firstByte, SampleHandler handler);

    /// Routes one frame of `count` bytes; false when the frame is to be dropped.
    bool route(int frameKind, int firstByte, int count) const;

private:
    std::map<int, KindHandler> m_kinds;
    std::map<int, SampleHandler> m_samples;
};

} // namespace qx7
