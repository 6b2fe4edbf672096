#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace qx7 {

/// A decoded picture: rows of RGB triplets, top row first, no padding.
struct DecodedPicture
{
    int width = 0;
    int height = 0;
    QByteArray rgb;
};

/// Pictures wider or taller than this are refused rather than decoded.
inline constexpr int kMaxPictureSide = 8192;

/// Decodes a baseline or progressive JPEG through libjpeg. None when the bytes are not a
/// JPEG libjpeg can read, or the picture is larger than kMaxPictureSide either way.
std::optional<DecodedPicture> decodeJpeg(QByteArrayView bytes);

} // namespace qx7
