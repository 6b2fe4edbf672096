/*
 * Renders a chart's paint function into bitmaps, EMF and WMF metafiles, SVG and PDF. Bitmaps are
 * painted on white RGB32 images. Metafiles are drawn through a GdiSink into a temporary file that
 * is read back as bytes. Drawing bound for metafiles and SVG passes through a ClippedDevice, so
 * clipping is already applied when it reaches them. writeChartPicture picks the path by format and
 * returns false when a step fails.
 */
#include "chartpicture.h"

#include "clippeddevice.h"
#include "emfsink.h"
#include "jpegencoder.h"
#include "metafiledevice.h"
#include "wmfsink.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTemporaryDir>

namespace qx7 {

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

/// Metafiles and Qt's SVG writer keep no clip: the chart goes to them with its clipping
/// already applied to what it draws.
void paintClipped(QPainter &target, QSize size, const PaintFunction &paint)
{
    ClippedDevice device(target, size);
    QPainter painter(&device);
    paint(painter);
}

} // namespace

QImage renderChartImage(QSize size, const PaintFunction &paint)
{
    QImage image(size, QImage::Format_RGB32);
    // Filled white first, because a new RGB32 image's pixels are uninitialised.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

QByteArray renderMetafile(ImageFormat format, QSize size, const PaintFunction &paint)
{
    // libEMF writes only to a named file, so both formats go through a private one.
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString path = dir.filePath(QStringLiteral("chart"));
    // encodeName gives the path in the local 8-bit encoding, which the sinks take as a
    // std::string.
    const std::string localPath = QFile::encodeName(path).toStdString();
    std::unique_ptr<GdiSink> sink;
    if (format == ImageFormat::Emf) {
        auto emf = std::make_unique<EmfSink>(localPath, size.width(), size.height());
        // Only EmfSink is checked right after construction; a failing WmfSink shows up in
        // finish().
        if (!emf->ok())
            return {};
        sink = std::move(emf);
    } else {
        sink = std::make_unique<WmfSink>(localPath, size.width(), size.height());
    }
    {
        MetafileDevice device(*sink, size);
        QPainter painter(&device);
        paintClipped(painter, size, paint);
    }
    if (!sink->finish())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The temporary directory and its file are removed when `dir` goes out of scope, after the
    // bytes are read.
    return file.readAll();
}

bool writeChartPicture(ImageFormat format, const QString &path, QSize size,
                       const PaintFunction &paint)
{
    switch (format) {
    case ImageFormat::Emf:
    case ImageFormat::Wmf: {
        const QByteArray bytes = renderMetafile(format, size, paint);
        // An empty metafile counts as failure and no file is written.
        return !bytes.isEmpty() && writeBytes(path, bytes);
    }
    case ImageFormat::Bmp:
        return renderChartImage(size, paint).save(path, "BMP");
    case ImageFormat::Jpg:
        return writeBytes(path, encodeJpeg(renderChartImage(size, paint)));
    case ImageFormat::Png:
        return renderChartImage(size, paint).save(path, "PNG");
    case ImageFormat::Svg: {
        QSvgGenerator generator;
        generator.setFileName(path);
        generator.setSize(size);
        // A view box equal to the size maps one chart pixel to one SVG unit.
        generator.setViewBox(QRect(QPoint(0, 0), size));
        // A pixel of the chart is a pixel of the screen, in lengths and in font sizes.
        generator.setResolution(96);
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        paintClipped(painter, size, paint);
        return painter.end();
    }
    case ImageFormat::Pdf: {
        QPdfWriter writer(path);
        writer.setResolution(96);
        // The page is the chart's size at 96 dpi, in points: 960×480 px gives 720×360 pt, with no
        // margins.
        writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        // Stretches the chart's width to the page's width in the writer's device units.
        const double scale = double(writer.width()) / size.width();
        painter.scale(scale, scale);
        paint(painter);
        return painter.end();
    }
    }
    // Reached only for a format value outside the listed cases.
    return false;
}

} // namespace qx7
