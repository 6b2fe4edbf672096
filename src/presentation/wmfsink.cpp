/*
 * Builds a Windows metafile in memory as a list of 16-bit words. Each drawing call appends one
 * record: its size in words, its function number, then its parameters. bytes() wraps the records
 * in a placeable header, a metafile header and an end record. The pen, brush and font each keep a
 * fixed index in a three-entry object table, so setting a new one deletes the old one of its kind
 * first. The constructor writes the mapping records, GdiSink calls then append in order, and
 * finish() writes the file.
 */
#include "wmfsink.h"

#include <QStringEncoder>

#include <algorithm>
#include <fstream>

namespace qx7 {

namespace {

// These are the metafile record function numbers; each one becomes the third word of its record.
constexpr std::uint16_t kSetBkMode = 0x0102;
constexpr std::uint16_t kSetMapMode = 0x0103;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kSetTextColor = 0x0209;
constexpr std::uint16_t kSetTextAlign = 0x012E;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kCreateBrush = 0x02FC;
constexpr std::uint16_t kCreateFont = 0x02FB;
constexpr std::uint16_t kPolygon = 0x0324;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kExtTextOut = 0x0A32;
constexpr std::uint16_t kStretchDib = 0x0F43;
constexpr std::uint16_t kEof = 0x0000;

// Each of these is the single parameter of its mode record. The text alignment of 24 combines
// baseline and left alignment.
constexpr std::uint16_t kAnisotropic = 8;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kBaselineLeft = 24;
constexpr std::uint8_t kShiftJisCharset = 128;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
// The font face field is a fixed 32 bytes, including its terminating zero.
constexpr int kFaceBytes = 32;

// Clamps before the cast, so out-of-range coordinates saturate instead of wrapping. For example,
// 40000 becomes 32767, while -1 is stored as 0xFFFF.
std::uint16_t s16(int value)
{
    return static_cast<std::uint16_t>(std::clamp(value, -32768, 32767));
}

// Writes the low word first, matching the file's little-endian layout.
void dword(std::vector<std::uint16_t> &words, std::uint32_t value)
{
    words.push_back(static_cast<std::uint16_t>(value & 0xFFFF));
    words.push_back(static_cast<std::uint16_t>(value >> 16));
}

// Packs two bytes into each word, with the first byte low. An odd byte count gets a zero high
// byte, so {0x41,0x42,0x43} becomes 0x4241, 0x0043.
void bytesToWords(std::vector<std::uint16_t> &words, const std::vector<std::uint8_t> &bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint16_t high = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        words.push_back(static_cast<std::uint16_t>(bytes[i] | (high << 8)));
    }
}

// Encodes through Qt's Shift_JIS encoder; the u16string's UTF-16 units are viewed as a QStringView
// without a copy.
std::vector<std::uint8_t> shiftJis(const std::u16string &text)
{
    QStringEncoder encoder("Shift_JIS");
    const QByteArray bytes = encoder.encode(
        QStringView(reinterpret_cast<const char16_t *>(text.data()), qsizetype(text.size())));
    return {bytes.begin(), bytes.end()};
}

} // namespace

WmfSink::WmfSink(std::string path, int width, int height)
    : m_path(std::move(path))
    , m_width(width)
    , m_height(height)
{
    // With anisotropic mapping, a window origin of 0,0 and an extent equal to the picture size,
    // one logical unit spans one pixel of the placeable header's box. Record parameters run in
    // reverse, so the extent is written height first.
    record(kSetMapMode, {kAnisotropic});
    record(kSetWindowOrg, {0, 0});
    record(kSetWindowExt, {s16(height), s16(width)});
    // A transparent background mode stops text from painting a filled box behind itself.
    record(kSetBkMode, {kTransparent});
    record(kSetTextAlign, {kBaselineLeft});
}

void WmfSink::record(std::uint16_t function, const std::vector<std::uint16_t> &words)
{
    // The size counts the whole record in words: two for the size itself, one for the function,
    // plus the parameters. A SelectObject record is therefore 4 words. The largest size seen is
    // needed by the header.
    const std::uint32_t size = 3 + std::uint32_t(words.size());
    dword(m_records, size);
    m_records.push_back(function);
    m_records.insert(m_records.end(), words.begin(), words.end());
    m_maxRecord = std::max(m_maxRecord, size);
}

void WmfSink::replaceObject(Slot slot, std::uint16_t function,
                            const std::vector<std::uint16_t> &words)
{
    // A new object takes the lowest free table entry; freeing the kind's entry first keeps
    // every kind at its own index.
    if (m_created[slot])
        record(kDeleteObject, {std::uint16_t(slot)});
    // Entries below this one are taken by the other kinds, or were never used: fill them
    // with placeholders so the new object lands at index `slot`.
    for (int i = 0; i < slot; ++i) {
        if (!m_created[i]) {
            // Style 5 is the null pen style, and the four zero words are its width and colour. For
            // example, a first setFont with nothing created writes null pens at entries 0 and 1,
            // then the font at entry 2.
            record(kCreatePen, {5, 0, 0, 0, 0}); // a null pen
            m_created[i] = true;
        }
    }
    record(function, words);
    // The new object is selected right away so that later drawing uses it.
    record(kSelectObject, {std::uint16_t(slot)});
    m_created[slot] = true;
}

void WmfSink::setPen(const GdiPen &pen)
{
    // A pen marked none is written as style 5 whatever its style. The third word is the unused y
    // part of the width.
    std::vector<std::uint16_t> words{std::uint16_t(pen.none ? 5 : int(pen.style)), s16(pen.width),
                                     0};
    dword(words, pen.color);
    replaceObject(PenSlot, kCreatePen, words);
}

void WmfSink::setBrush(const GdiBrush &brush)
{
    // Brush style 1 is hollow and 0 is solid. The final word is the hatch, which neither style
    // uses.
    std::vector<std::uint16_t> words{std::uint16_t(brush.none ? 1 : 0)};
    dword(words, brush.color);
    words.push_back(0);
    replaceObject(BrushSlot, kCreateBrush, words);
}

void WmfSink::setFont(const GdiFont &font)
{
    // The height is negated because a negative font height asks for a character height rather than
    // a cell height. The escapement is written twice, as escapement and as orientation.
    std::vector<std::uint16_t> words{s16(-font.height), 0, s16(font.escapement),
                                     s16(font.escapement), s16(font.weight)};
    words.push_back(std::uint16_t((font.italic ? 1 : 0) | (0 << 8))); // italic, underline
    words.push_back(std::uint16_t(0 | (kShiftJisCharset << 8)));      // strike-out, charset
    words.push_back(0);                                               // precisions
    words.push_back(0);                                               // quality, pitch
    std::vector<std::uint8_t> face = shiftJis(font.face);
    // The face name is cut or zero-padded to 31 bytes and then given a zero, so the field is
    // always 32 bytes long and terminated.
    face.resize(kFaceBytes - 1);
    face.push_back(0);
    bytesToWords(words, face);
    replaceObject(FontSlot, kCreateFont, words);
}

void WmfSink::setTextColor(std::uint32_t color)
{
    std::vector<std::uint16_t> words;
    dword(words, color);
    record(kSetTextColor, words);
}

void WmfSink::points(std::uint16_t function, const std::vector<GdiPoint> &points)
{
    // The first word is the point count, followed by x,y pairs, each clamped to 16 bits.
    std::vector<std::uint16_t> words{std::uint16_t(points.size())};
    for (const GdiPoint &p : points) {
        words.push_back(s16(p.x));
        words.push_back(s16(p.y));
    }
    record(function, words);
}

void WmfSink::polyline(const std::vector<GdiPoint> &points)
{
    // Lists too short to draw, or of 8000 points or more, are dropped whole and write no record.
    if (points.size() >= 2 && points.size() < 8000)
        this->points(kPolyline, points);
}

void WmfSink::polygon(const std::vector<GdiPoint> &points)
{
    if (points.size() >= 3 && points.size() < 8000)
        this->points(kPolygon, points);
}

void WmfSink::text(int x, int y, const std::u16string &text)
{
    const std::vector<std::uint8_t> bytes = shiftJis(text);
    // The limit is checked on the encoded bytes. Empty text, or text of more than 8000 bytes,
    // writes nothing.
    if (bytes.empty() || bytes.size() > 8000)
        return;
    // The ExtTextOut parameters are y, x, the byte count, and options 0 with no clipping
    // rectangle; the bytes follow, packed two per word.
    std::vector<std::uint16_t> words{s16(y), s16(x), std::uint16_t(bytes.size()), 0};
    bytesToWords(words, bytes);
    record(kExtTextOut, words);
}

void WmfSink::bitmap(int x, int y, int width, int height, int srcWidth, int srcHeight,
                     const std::vector<std::uint8_t> &bgrRows)
{
    // Each row is padded to a multiple of 4 bytes: 5 pixels make 15 bytes, rounded up to 16. A
    // negative width counts as 0 here, and the check below rejects it.
    const std::size_t stride = (std::size_t(std::max(srcWidth, 0)) * 3 + 3) & ~std::size_t(3);
    // bgrRows must already use this padded stride and hold at least srcHeight rows, or nothing is
    // written.
    if (srcWidth <= 0 || srcHeight <= 0 || bgrRows.size() < stride * std::size_t(srcHeight))
        return;
    std::vector<std::uint16_t> words;
    dword(words, kSrcCopy);
    words.push_back(0); // colours are RGB values
    // Parameters run in reverse: source height and width, source origin 0,0, destination height
    // and width, then y and x.
    for (int v : {srcHeight, srcWidth, 0, 0, height, width, y, x})
        words.push_back(s16(v));
    // The device-independent bitmap: its header, then the rows bottom-up.
    std::vector<std::uint8_t> dib;
    auto put = [&dib](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            dib.push_back(std::uint8_t(value >> (8 * i)));
    };
    // This is a 40-byte info header: width, a positive height, one plane, 24 bits per pixel, no
    // compression, the image size, 3780 for both resolution fields, and no palette.
    put(40, 4);
    put(std::uint32_t(srcWidth), 4);
    put(std::uint32_t(srcHeight), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(std::uint32_t(stride * srcHeight), 4);
    put(3780, 4);
    put(3780, 4);
    put(0, 4);
    put(0, 4);
    // Rows are copied last first, because a positive height marks the bitmap as bottom-up. Row 0
    // of bgrRows is therefore the top of the picture.
    for (int row = srcHeight - 1; row >= 0; --row)
        dib.insert(dib.end(), bgrRows.begin() + std::ptrdiff_t(stride * row),
                   bgrRows.begin() + std::ptrdiff_t(stride * (row + 1)));
    bytesToWords(words, dib);
    record(kStretchDib, words);
}

std::vector<std::uint8_t> WmfSink::bytes() const
{
    std::vector<std::uint16_t> body = m_records;
    // The end record is 3 words long with function 0.
    dword(body, 3);
    body.push_back(kEof);

    std::vector<std::uint16_t> words;
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    dword(words, 0x9AC6CDD7);
    words.push_back(0);
    for (int v : {0, 0, m_width, m_height})
        words.push_back(s16(v));
    // 96 units per inch makes one unit of the width×height box one pixel.
    words.push_back(96);
    dword(words, 0);
    // The checksum is the XOR of the ten header words written before it.
    std::uint16_t checksum = 0;
    for (std::uint16_t w : words)
        checksum ^= w;
    words.push_back(checksum);
    // Metafile header: memory metafile, nine words, version 3.
    const std::uint32_t total = 9 + std::uint32_t(body.size());
    words.insert(words.end(), {1, 9, 0x0300});
    dword(words, total);
    words.push_back(3); // object table entries: pen, brush, font
    // The largest record in words, and never less than the end record's 3.
    dword(words, std::max<std::uint32_t>(m_maxRecord, 3));
    words.push_back(0);
    words.insert(words.end(), body.begin(), body.end());

    std::vector<std::uint8_t> out;
    out.reserve(words.size() * 2);
    for (std::uint16_t w : words) {
        out.push_back(std::uint8_t(w & 0xFF));
        out.push_back(std::uint8_t(w >> 8));
    }
    return out;
}

bool WmfSink::finish()
{
    // Only the first call writes the file. Later calls return true without touching it.
    if (m_finished)
        return true;
    m_finished = true;
    const std::vector<std::uint8_t> data = bytes();
    std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
    file.close();
    // The stream state after close() reflects a failure to open, write or close.
    return bool(file);
}

} // namespace qx7
