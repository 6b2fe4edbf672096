// Metafiles as the image viewer opens them: any bytes either draw a picture within the
// viewer's size limit or are refused with a reason, never both and never neither.

#include "check.h"

#include "presentation/metafilerenderer.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

using namespace qx7;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text needs the font database, which needs an application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const RenderedMetafile drawn = renderMetafileBytes(bytes);
    FUZZ_CHECK(drawn.image.isNull() != drawn.error.isEmpty());
    if (!drawn.image.isNull()) {
        FUZZ_CHECK(drawn.image.width() <= 8000 && drawn.image.height() <= 8000);
        FUZZ_CHECK(qint64(drawn.image.width()) * drawn.image.height() <= 16'000'000);
    }
    return 0;
}
