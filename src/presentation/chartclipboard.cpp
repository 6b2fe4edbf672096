/*
 * Builds the clipboard data for a chart. A bitmap is always set, plus an EMF item for type 0 or a
 * WMF item for type 1; a metafile that fails to render is left out, leaving only the bitmap.
 */
#include "chartclipboard.h"

#include <QMimeData>

namespace qx7 {

QMimeData *chartMimeData(int clipboardImageType, QSize size, const PaintFunction &paint)
{
    auto *data = new QMimeData;
    const QImage image = renderChartImage(size, paint);
    data->setImageData(image);
    if (clipboardImageType == 0 || clipboardImageType == 1) {
        const ImageFormat format = clipboardImageType == 0 ? ImageFormat::Emf : ImageFormat::Wmf;
        const QByteArray bytes = renderMetafile(format, size, paint);
        if (!bytes.isEmpty())
            data->setData(
                QString::fromLatin1(clipboardImageType == 0 ? kEmfMimeType : kWmfMimeType), bytes);
    }
    return data;
}

} // namespace qx7
