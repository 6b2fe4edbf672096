#pragma once

#include "chartpicture.h"

class QMimeData;

namespace qx7 {

inline constexpr char kEmfMimeType[] = "image/x-emf";
inline constexpr char kWmfMimeType[] = "image/x-wmf";

/// Clipboard contents for a chart: the picture in the chosen type (0 enhanced metafile,
/// 1 Windows metafile, 2 bitmap) and, for programs that take no metafile, a PNG bitmap.
QMimeData *chartMimeData(int clipboardImageType, QSize size, const PaintFunction &paint);

} // namespace qx7
