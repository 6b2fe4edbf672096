/*
 * Writes a chart as an enhanced metafile through libEMF's GDI calls: the constructor opens the
 * file and sets up pixel-sized logical units, the setters swap the selected pen, brush and font,
 * and the drawing calls go straight to the metafile. Bitmaps are only queued, each leaving a
 * SetMiterLimit record at its place in the stream. finish() closes the metafile, then reopens the
 * file and rewrites those records, in order, as StretchDIBits records holding the queued pixels.
 * The public calls do nothing once the device context is gone, so finish() must come last.
 */
#include "emfsink.h"

// libEMF's headers define min and max as macros: the standard headers come first.
#include <fstream>
#include <iterator>
#include <libEMF/emf.h>

namespace qx7 {

namespace {

constexpr std::uint32_t kEmrSetMiterLimit = 58; // the bitmaps' stand-in
constexpr std::uint32_t kEmrStretchDiBits = 81;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;

// Appends little-endian, as EMF stores every field.
void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Reads a little-endian 32-bit value; the caller must keep at+4 within the buffer.
std::uint32_t get32(const std::vector<std::uint8_t> &in, std::size_t at)
{
    return std::uint32_t(in[at]) | (std::uint32_t(in[at + 1]) << 8) |
           (std::uint32_t(in[at + 2]) << 16) | (std::uint32_t(in[at + 3]) << 24);
}

// Handles are kept as 32-bit integers; this turns one back into the device context type the GDI
// calls take.
HDC dc(std::uint32_t handle)
{
    return HDC(handle);
}

std::vector<POINT> toPoints(const std::vector<GdiPoint> &points)
{
    std::vector<POINT> out;
    out.reserve(points.size());
    for (const GdiPoint &p : points)
        out.push_back(POINT{p.x, p.y});
    return out;
}

} // namespace

EmfSink::EmfSink(const std::string &path, int width, int height)
    : m_path(path)
{
    // The frame is in hundredths of a millimetre; one pixel is 1/96 inch.
    const RECT frame{0, 0, width * 2540 / 96, height * 2540 / 96};
    // E.g. width 800 gives a frame 21166 wide after integer division. A null handle leaves m_dc
    // zero, which turns the later calls into no-ops.
    m_dc = CreateEnhMetaFileA(0, path.c_str(), &frame, nullptr);
    if (!m_dc)
        return;
    // Logical units are the chart's pixels whatever resolution the reference device has.
    SetMapMode(dc(m_dc), MM_ANISOTROPIC);
    SetWindowExtEx(dc(m_dc), width, height, nullptr);
    const int horzRes = GetDeviceCaps(dc(m_dc), HORZRES);
    const int vertRes = GetDeviceCaps(dc(m_dc), VERTRES);
    const int horzMm = GetDeviceCaps(dc(m_dc), HORZSIZE);
    const int vertMm = GetDeviceCaps(dc(m_dc), VERTSIZE);
    // Pixels per millimetre of the reference device; one reporting no physical size falls back to
    // 96 per inch.
    const double pxPerMmX = horzMm > 0 ? double(horzRes) / horzMm : 96.0 / 25.4;
    const double pxPerMmY = vertMm > 0 ? double(vertRes) / vertMm : 96.0 / 25.4;
    // The chart size in reference-device pixels, so one logical unit is 1/96 inch: on a 96 dpi
    // device width 800 gives a viewport of 800, on one twice as dense 1600.
    SetViewportExtEx(dc(m_dc), int(width * 25.4 / 96 * pxPerMmX + 0.5),
                     int(height * 25.4 / 96 * pxPerMmY + 0.5), nullptr);
    // Text is drawn without filling its background box.
    SetBkMode(dc(m_dc), TRANSPARENT);
    // The x, y given to text() are the start of the baseline.
    SetTextAlign(dc(m_dc), TA_BASELINE | TA_LEFT);
}

EmfSink::~EmfSink()
{
    // Closes the file if the owner has not; after an earlier finish() this returns at once.
    finish();
}

void EmfSink::replace(std::uint32_t &current, std::uint32_t created)
{
    // The new object is selected before the old one is deleted, since a GDI object should not be
    // deleted while selected; zero means only stock objects were selected.
    SelectObject(dc(m_dc), HGDIOBJ(created));
    if (current)
        DeleteObject(HGDIOBJ(current));
    current = created;
}

void EmfSink::setPen(const GdiPen &pen)
{
    if (!m_dc)
        return;
    // A pen marked none becomes PS_NULL, so outlines vanish while fills still draw.
    replace(m_pen, CreatePen(pen.none ? PS_NULL : int(pen.style), pen.width, pen.color));
}

void EmfSink::setBrush(const GdiBrush &brush)
{
    if (!m_dc)
        return;
    if (brush.none) {
        // A BS_NULL brush gives polygons their outline only.
        LOGBRUSH hollow{BS_NULL, 0, 0};
        replace(m_brush, CreateBrushIndirect(&hollow));
    } else {
        replace(m_brush, CreateSolidBrush(brush.color));
    }
}

void EmfSink::setFont(const GdiFont &font)
{
    if (!m_dc)
        return;
    // Cut to LF_FACESIZE-1 characters so the name and its terminator fit the font's face field.
    std::u16string face = font.face.substr(0, LF_FACESIZE - 1);
    std::vector<WCHAR> name(face.begin(), face.end());
    name.push_back(0);
    // A negative height asks for that character height rather than cell height; escapement is also
    // passed as orientation so glyphs turn with the line; Shift-JIS is always requested.
    replace(m_font, CreateFontW(-font.height, 0, font.escapement, font.escapement, font.weight,
                                font.italic, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, name.data()));
}

void EmfSink::setTextColor(std::uint32_t color)
{
    if (m_dc)
        SetTextColor(dc(m_dc), color);
}

void EmfSink::polyline(const std::vector<GdiPoint> &points)
{
    // Fewer than two points draw nothing.
    if (m_dc && points.size() >= 2) {
        const std::vector<POINT> p = toPoints(points);
        Polyline(dc(m_dc), p.data(), int(p.size()));
    }
}

void EmfSink::polygon(const std::vector<GdiPoint> &points)
{
    // Fewer than three points draw nothing.
    if (m_dc && points.size() >= 3) {
        const std::vector<POINT> p = toPoints(points);
        Polygon(dc(m_dc), p.data(), int(p.size()));
    }
}

void EmfSink::text(int x, int y, const std::u16string &text)
{
    if (!m_dc || text.empty())
        return;
    // The length is passed explicitly, so no terminator is needed.
    const std::vector<WCHAR> chars(text.begin(), text.end());
    ExtTextOutW(dc(m_dc), x, y, 0, nullptr, chars.data(), UINT(chars.size()), nullptr);
}

void EmfSink::bitmap(int x, int y, int width, int height, int srcWidth, int srcHeight,
                     const std::vector<std::uint8_t> &bgrRows)
{
    // Rows are 24-bit BGR padded to four bytes: srcWidth 5 gives 15 bytes, rounded up to 16. A
    // negative width is clamped first so the product cannot wrap.
    const std::size_t stride = (std::size_t(srcWidth > 0 ? srcWidth : 0) * 3 + 3) & ~std::size_t(3);
    // Input shorter than srcHeight padded rows is dropped whole.
    if (!m_dc || srcWidth <= 0 || srcHeight <= 0 ||
        bgrRows.size() < stride * std::size_t(srcHeight))
        return;
    // spliceBitmaps pairs the n-th SetMiterLimit record with m_bitmaps[n], so bitmaps keep their
    // drawing order among the other records.
    SetMiterLimit(dc(m_dc), 10.0F, nullptr);
    // Rows are copied and kept top-down until splicing.
    m_bitmaps.push_back({x, y, width, height, srcWidth, srcHeight, bgrRows});
}

bool EmfSink::spliceBitmaps()
{
    std::vector<std::uint8_t> in;
    {
        // Read only after CloseEnhMetaFile, once the file is complete.
        std::ifstream file(m_path, std::ios::binary);
        in.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::vector<std::uint8_t> out;
    out.reserve(in.size());
    std::size_t next = 0;
    std::size_t at = 0;
    while (at + 8 <= in.size()) {
        const std::uint32_t type = get32(in, at);
        const std::uint32_t size = get32(in, at + 4);
        // A malformed record stops the splice before anything is written, so the file stays as it
        // was closed.
        if (size < 8 || at + size > in.size())
            return false;
        // Every other record, and any SetMiterLimit record beyond the queued bitmaps, is copied
        // unchanged.
        if (type != kEmrSetMiterLimit || next >= m_bitmaps.size()) {
            out.insert(out.end(), in.begin() + std::ptrdiff_t(at),
                       in.begin() + std::ptrdiff_t(at + size));
            at += size;
            continue;
        }
        const Bitmap &b = m_bitmaps[next++];
        const std::size_t stride = (std::size_t(b.srcWidth) * 3 + 3) & ~std::size_t(3);
        const std::uint32_t bits = std::uint32_t(stride * std::size_t(b.srcHeight));
        // Layout: type, size, bounds, destination origin, source origin and size, offsets and
        // sizes of header and bits, DIB_RGB_COLORS, SRCCOPY, destination size; 80 bytes, then a
        // 40-byte BITMAPINFOHEADER at offset 80 and the pixels at 120.
        put32(out, kEmrStretchDiBits);
        put32(out, 80 + 40 + bits);
        // Bounds are inclusive, hence the -1; the source origin is 0,0.
        for (int v : {b.x, b.y, b.x + b.width - 1, b.y + b.height - 1, b.x, b.y, 0, 0, b.srcWidth,
                      b.srcHeight})
            put32(out, std::uint32_t(v));
        for (std::uint32_t v : {80U, 40U, 120U, bits, 0U, kSrcCopy})
            put32(out, v);
        put32(out, std::uint32_t(b.width));
        put32(out, std::uint32_t(b.height));
        // The bitmap header, then the rows bottom-up as most readers expect.
        for (std::uint32_t v : {40U, std::uint32_t(b.srcWidth), std::uint32_t(b.srcHeight)})
            put32(out, v);
        // One plane and 24 bits per pixel share this 32-bit word.
        put32(out, 1U | (24U << 16));
        // Then BI_RGB, the image size, the two resolution fields and empty palette counts.
        for (std::uint32_t v : {0U, bits, 3780U, 3780U, 0U, 0U})
            put32(out, v);
        for (int row = b.srcHeight - 1; row >= 0; --row)
            out.insert(out.end(), b.rows.begin() + std::ptrdiff_t(stride * std::size_t(row)),
                       b.rows.begin() + std::ptrdiff_t(stride * std::size_t(row + 1)));
        // The replaced record is skipped by its own size; the header's record count stays right
        // because each replacement is one for one.
        at += size;
    }
    // Anything shorter than the 88-byte EMF header cannot be a usable metafile.
    if (out.size() < 88)
        return false;
    // The header's total byte count at offset 48 must be updated because the new records are
    // larger.
    const std::uint32_t total = std::uint32_t(out.size());
    for (int i = 0; i < 4; ++i)
        out[48 + std::size_t(i)] = std::uint8_t(total >> (8 * i));
    std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(out.data()), std::streamsize(out.size()));
    file.close();
    // False when opening or writing the file failed.
    return bool(file);
}

bool EmfSink::finish()
{
    if (!m_dc)
        return false;
    // Stock objects go in first so the chart's own objects are no longer selected when deleted.
    SelectObject(dc(m_dc), GetStockObject(BLACK_PEN));
    SelectObject(dc(m_dc), GetStockObject(WHITE_BRUSH));
    SelectObject(dc(m_dc), GetStockObject(SYSTEM_FONT));
    for (std::uint32_t object : {m_pen, m_brush, m_font}) {
        if (object)
            DeleteObject(HGDIOBJ(object));
    }
    // Zeroed, as m_dc is below, so a second finish() (the destructor's) does nothing and returns
    // false.
    m_pen = m_brush = m_font = 0;
    HENHMETAFILE metafile = CloseEnhMetaFile(dc(m_dc));
    m_dc = 0;
    if (!metafile)
        return false;
    // Only the handle is freed; the file on disk stays.
    DeleteEnhMetaFile(metafile);
    // True when there was nothing to splice or the splice succeeded.
    return m_bitmaps.empty() || spliceBitmaps();
}

} // namespace qx7
