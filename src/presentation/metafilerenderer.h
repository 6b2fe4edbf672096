#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qx7 {

/// A metafile drawn into a bitmap, or why it could not be.
struct RenderedMetafile
{
    QImage image;
    QString error;
};

/// Draws an enhanced or (placeable or plain) Windows metafile: the records a chart's drawing
/// produces — pens, brushes, fonts, lines, polygons, text and bitmaps. A record it does not
/// know, or one that does not fit its file, ends the drawing with an error naming it; so do
/// counts and offsets beyond the bytes their record holds and a picture over 16 million
/// pixels, so no file makes it take more memory than a picture of that size.
RenderedMetafile renderMetafileBytes(const QByteArray &bytes);

} // namespace qx7
