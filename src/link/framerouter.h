#pragma once

#include "responseparser.h"
#include "session.h"

#include <QByteArrayView>

#include <functional>
#include <map>

namespace qx7 {

/// A completed data frame as its owner receives it: its code and its bytes (valid only during
/// the call).
struct Frame
{
    FrameCode code = FrameCode::DR;
    QByteArrayView bytes;

    int firstByte() const { return bytes.isEmpty() ? -1 : static_cast<unsigned char>(bytes[0]); }
};

/// A frame code as a bit of a set of codes.
constexpr unsigned frameCodeBit(FrameCode code)
{
    return 1u << static_cast<unsigned>(code);
}

/// Where every completed data frame goes: first to the feature that the expected frame kind
/// names (if it takes frames of that code), then, for received data ("DS"/"DR"), to the sample
/// that the frame's first byte names — whatever the first owner made of it. Each frame kind
/// and each sample has one owner.
class FrameRouter
{
public:
    using Handler = std::function<void(const Frame &frame)>;

    /// Frame codes a kind handler takes, as a set of bits (1 << FrameCode).
    static constexpr unsigned kReceivedData =
        frameCodeBit(FrameCode::DS) | frameCodeBit(FrameCode::DR);
    static constexpr unsigned kSettingsImage = frameCodeBit(FrameCode::PR);

    /// False (and nothing changed) when the kind or the sample has an owner already: taking
    /// one twice is a programming error.
    bool registerKind(FrameKind kind, unsigned codes, Handler handler);
    bool registerSample(int firstByte, Handler handler);
    void unregisterKind(FrameKind kind);
    void unregisterSample(int firstByte);

    void route(FrameKind expected, const Frame &frame) const;

private:
    struct Kind
    {
        unsigned codes = 0;
        Handler handler;
    };
    std::map<FrameKind, Kind> m_kinds;
    std::map<int, Handler> m_samples;
};

} // namespace qx7
