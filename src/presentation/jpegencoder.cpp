/*
 * Encodes a QImage as a JPEG in memory with libjpeg. The picture is converted to 8-bit RGB and fed
 * row by row to a compressor that writes into a buffer libjpeg allocates. That buffer is then
 * copied into a QByteArray and freed.
 */
#include "jpegencoder.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace qx7 {

QByteArray encodeJpeg(const QImage &image)
{
    if (image.isNull())
        return {};
    // RGB888 stores three bytes per pixel, which matches input_components 3 and JCS_RGB, so each
    // scan line is passed in directly.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults depends on in_color_space, so the colour space has to be set before this
    // call.
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // buffer and size are only complete after jpeg_finish_compress. libjpeg allocated the buffer
    // with malloc, so it is released with free after the copy.
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

} // namespace qx7
