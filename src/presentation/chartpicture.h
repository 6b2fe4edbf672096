#pragma once

#include "imageformat.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

namespace qx7 {

/// Draws a chart of the given size on whatever device the painter is on.
using PaintFunction = std::function<void(QPainter &painter)>;

/// The chart as a bitmap on white.
QImage renderChartImage(QSize size, const PaintFunction &paint);

/// The chart as an enhanced (Emf) or Windows (Wmf) metafile; empty when it cannot be made.
QByteArray renderMetafile(ImageFormat format, QSize size, const PaintFunction &paint);

/// Writes the chart to the file in the format; false when the file could not be written.
bool writeChartPicture(ImageFormat format, const QString &path, QSize size,
                       const PaintFunction &paint);

} // namespace qx7
