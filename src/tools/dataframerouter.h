#pragma once

#include "link/responseparser.h"

#include <functional>
#include <map>

namespace qx7 {

/// A frame code as a bit of a set of codes.
constexpr unsigned frameCodeBit(FrameCode code)
{
    return 1u << static_cast<unsigned>(code);
}

/// Where every completed data frame goes: first to the feature that the frame kind names
/// (if it takes frames of that code), then, for received data ("DS"/"DR"), to the sample
/// that the frame's first byte names. Each frame kind and each sample has one owner.
class DataFrameRouter
{
public:
    /// Returns false when the frame cannot be used and is to be dropped with the
    /// receive-side recovery; the samples then do not see it.
    using KindHandler = std::function<bool(int count)>;
    using SampleHandler = std::function<void(int count)>;

    /// Frame codes a kind handler takes, as a set of bits (1 << FrameCode).
    static constexpr unsigned kReceivedData =
        frameCodeBit(FrameCode::DS) | frameCodeBit(FrameCode::DR);
    static constexpr unsigned kSettingsImage = frameCodeBit(FrameCode::PR);

    /// False (and nothing changed) when the kind or the sample has an owner already.
    bool registerKind(int frameKind, unsigned codes, KindHandler handler);
    bool registerSample(int firstByte, SampleHandler handler);
    void unregisterKind(int frameKind);
    void unregisterSample(int firstByte);

    /// Routes one frame of `count` bytes; false when the frame is to be dropped.
    bool route(int frameKind, FrameCode code, int firstByte, int count) const;

private:
    struct Kind
    {
        unsigned codes = 0;
        KindHandler handler;
    };
    std::map<int, Kind> m_kinds;
    std::map<int, SampleHandler> m_samples;
};

} // namespace qx7
