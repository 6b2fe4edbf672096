#include "jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

namespace qx7 {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back
// into decodeRaw below, a plain function whose locals are all trivial C structures: no C++
// object is ever skipped by the jump. Everything it allocates is released by hand.

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Everything libjpeg changes lives behind a pointer, in the caller's frame, so that nothing
// decodeRaw reads after the jump is a local changed since setjmp.
struct RawPicture
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    unsigned char *pixels;
    unsigned width;
    unsigned height;
};

extern "C" void failJump(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    std::longjmp(errors->jump, 1);
}

extern "C" void noMessage(j_common_ptr) {}

bool decodeRaw(const unsigned char *data, unsigned long size, RawPicture *out)
{
    std::memset(out, 0, sizeof *out);
    jpeg_decompress_struct &info = out->info;
    info.err = jpeg_std_error(&out->errors.base);
    out->errors.base.error_exit = failJump;
    out->errors.base.output_message = noMessage;
    if (setjmp(out->errors.jump) != 0) {
        jpeg_destroy_decompress(&out->info);
        std::free(out->pixels);
        out->pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 ||
        info.image_height == 0 || info.image_width > unsigned(kMaxPictureSide) ||
        info.image_height > unsigned(kMaxPictureSide)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out->width = info.output_width;
    out->height = info.output_height;
    const size_t stride = size_t(out->width) * 3;
    out->pixels = static_cast<unsigned char *>(std::malloc(stride * out->height));
    if (out->pixels == nullptr) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->pixels + size_t(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

std::optional<DecodedPicture> decodeJpeg(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    auto *raw = static_cast<RawPicture *>(std::malloc(sizeof(RawPicture)));
    if (raw == nullptr)
        return std::nullopt;
    if (!decodeRaw(reinterpret_cast<const unsigned char *>(bytes.data()),
                   static_cast<unsigned long>(bytes.size()), raw)) {
        std::free(raw);
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = int(raw->width);
    picture.height = int(raw->height);
    picture.rgb = QByteArray(reinterpret_cast<const char *>(raw->pixels),
                             qsizetype(raw->width) * 3 * qsizetype(raw->height));
    std::free(raw->pixels);
    std::free(raw);
    return picture;
}

} // namespace qx7
