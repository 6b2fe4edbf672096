/*
 * Draws an enhanced or Windows metafile into a white 32-bit image by reading its records in order
 * and replaying them on a QPainter. A bounds-checked Reader serves little-endian fields and reads
 * zero outside the bytes. renderMetafileBytes picks the format from the leading fields and calls
 * renderEmf or renderWmf. Both keep a Canvas that owns the image and painter, with the current
 * text colour, angle and alignment, plus a table of created pens, brushes and fonts that select
 * records put on the painter. Each record's length is checked before its fields are used, and the
 * first record that does not fit or is not known stops drawing with an error.
 */
#include "metafilerenderer.h"

#include <QPainter>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace qx7 {

namespace {

// kMaxSide caps each side of the picture and also bounds pen widths and bitmap dimensions;
// kMaxPixels below caps the area.
constexpr int kMaxSide = 8000;
// The largest picture drawn, 64 MB as 32-bit pixels: a chart is well under a megapixel.
constexpr qint64 kMaxPixels = 16'000'000;

// The product is taken in 64 bits so two large sides cannot overflow int. 4000 × 4000 is exactly
// 16,000,000 and passes; 4001 × 4000 does not.
bool tooLarge(QSize size)
{
    return qint64(size.width()) * size.height() > kMaxPixels;
}

// Little-endian reads over a byte array it refers to but does not copy, so the array must outlive
// the reader. A read that would run past the end returns 0 or an empty array instead of failing,
// so callers check lengths themselves wherever a zero would mislead.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    {}
    bool has(qsizetype at, qsizetype count) const
    {
        // Compares count with the room left after at rather than adding at + count, so huge values
        // cannot overflow; has(size, 0) is true.
        return at >= 0 && count >= 0 && at <= m_bytes.size() && count <= m_bytes.size() - at;
    }
    std::uint32_t u32(qsizetype at) const
    {
        if (!has(at, 4))
            return 0;
        const auto *p = reinterpret_cast<const std::uint8_t *>(m_bytes.constData() + at);
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
               (std::uint32_t(p[3]) << 24);
    }
    std::int32_t s32(qsizetype at) const { return std::int32_t(u32(at)); }
    std::uint16_t u16(qsizetype at) const
    {
        if (!has(at, 2))
            return 0;
        const auto *p = reinterpret_cast<const std::uint8_t *>(m_bytes.constData() + at);
        return std::uint16_t(p[0] | (p[1] << 8));
    }
    std::int16_t s16(qsizetype at) const { return std::int16_t(u16(at)); }
    QByteArray mid(qsizetype at, qsizetype count) const
    {
        return has(at, count) ? m_bytes.mid(at, count) : QByteArray();
    }
    qsizetype size() const { return m_bytes.size(); }

private:
    const QByteArray &m_bytes;
};

// Red is taken from the lowest byte, then green, then blue, and the top byte is dropped: 0x0000FF
// gives pure red.
QColor fromBgr(std::uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

/// A 24- or 32-bit device-independent bitmap (header and rows).
QImage decodeDib(const Reader &r, qsizetype header, qsizetype headerSize, qsizetype bits,
                 qsizetype bitsSize)
{
    // The header must span at least 40 bytes. Only 24- and 32-bit images whose value at header
    // offset 16 is zero are decoded; anything else yields a null image, which callers skip without
    // error.
    if (headerSize < 40 || !r.has(header, 40))
        return {};
    const int width = r.s32(header + 4);
    const int rawHeight = r.s32(header + 8);
    const int depth = r.u16(header + 14);
    // Height is range-checked before std::abs, so the smallest int never reaches abs. A negative
    // height means the rows are stored top-down.
    if (rawHeight < -kMaxSide || rawHeight > kMaxSide)
        return {};
    const int height = std::abs(rawHeight);
    if (width <= 0 || height <= 0 || width > kMaxSide || tooLarge(QSize(width, height)) ||
        (depth != 24 && depth != 32) || r.u32(header + 16) != 0)
        return {};
    // Rows are padded to a multiple of 4 bytes. Width 5 at 24 bits is 15 bytes, rounded to 16;
    // width 3 is 9 bytes, rounded to 12.
    const qsizetype stride = (qsizetype(width) * (depth / 8) + 3) & ~qsizetype(3);
    if (bitsSize < stride * height || !r.has(bits, stride * height))
        return {};
    const QByteArray data = r.mid(bits, stride * height);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // With a positive stored height the first stored row is the bottom of the picture, so
        // output row y reads stored row height − 1 − y.
        const int row = rawHeight > 0 ? height - 1 - y : y;
        const auto *src = reinterpret_cast<const std::uint8_t *>(data.constData() + stride * row);
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Bytes come blue, green, red. For 32-bit pixels the fourth byte is stepped over by the
        // stride of depth / 8.
        for (int x = 0; x < width; ++x, src += depth / 8)
            dst[x] = qRgb(src[2], src[1], src[0]);
    }
    return image;
}

/// The drawing state both formats share.
struct Canvas
{
    enum Kind { Pen, Brush, Font };
    // Only the member matching kind is used by select, and the others stay default. fontAngle
    // becomes the text rotation when the font is selected.
    struct Object
    {
        Kind kind = Pen;
        QPen pen;
        QBrush brush;
        QFont font;
        double fontAngle = 0; ///< degrees counter-clockwise
    };

    // Drawing starts on a white background with antialiasing, a black zero-width pen and a white
    // brush, before any object is selected. The painter stays active until the end record ends it.
    explicit Canvas(QSize size)
        : image(size, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
    }

    void select(const Object &object)
    {
        switch (object.kind) {
        case Pen:
            painter.setPen(object.pen);
            break;
        case Brush:
            painter.setBrush(object.brush);
            break;
        case Font:
            painter.setFont(object.font);
            textAngle = object.fontAngle;
            break;
        }
    }

    // Each string is drawn in textColor, rotated about its anchor by textAngle; the angle is
    // negated because it counts counter-clockwise. Unless baseline is set, the anchor is the top
    // of the text, so the drawing point moves down by the font's ascent.
    void text(QPointF at, const QString &text)
    {
        painter.save();
        painter.setPen(textColor);
        painter.translate(at);
        painter.rotate(-textAngle);
        painter.drawText(QPointF(0, baseline ? 0 : QFontMetricsF(painter.font()).ascent()), text);
        painter.restore();
    }

    // Only the low four bits of style choose the dash: 0–4 index kStyles, 5 means no pen, and
    // anything above draws solid. Width is held to 1..kMaxSide, so a zero or negative width still
    // draws a one-pixel line.
    static QPen pen(int style, double width, std::uint32_t color)
    {
        static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                   Qt::DashDotLine, Qt::DashDotDotLine};
        const int kind = style & 0xF;
        if (kind == 5)
            return Qt::NoPen;
        return QPen(fromBgr(color), std::clamp(width, 1.0, double(kMaxSide)),
                    kind < 5 ? kStyles[kind] : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    }
    static QBrush brush(int style, std::uint32_t color)
    {
        // Style 1 gives no fill; every other style fills with the solid colour.
        return style == 1 ? QBrush(Qt::NoBrush) : QBrush(fromBgr(color));
    }
    static QFont font(double height, int weight, bool italic, const QString &face)
    {
        QFont f(face);
        // A negative height is used by its magnitude, clamped to 1–1000 pixels. A weight of 0 or
        // less becomes 400; any other weight is clamped to 100–900.
        f.setPixelSize(int(std::clamp(std::abs(height), 1.0, 1000.0)));
        f.setWeight(QFont::Weight(std::clamp(weight > 0 ? weight : 400, 100, 900)));
        f.setItalic(italic);
        return f;
    }

    QImage image;
    QPainter painter;
    QColor textColor = Qt::black;
    double textAngle = 0;
    // Set by the text-alignment record: when true, text anchors are baselines rather than tops.
    bool baseline = false;
};

RenderedMetafile renderEmf(const Reader &r)
{
    // The frame is in hundredths of a millimetre; any 32-bit values make a size in range.
    auto pixels = [](std::int64_t hundredths) {
        // Rounded conversion at 96 pixels per inch: 2540 hundredths (one inch) gives (243840 +
        // 1270) / 2540 = 96. The result is clamped to 1..kMaxSide.
        return int(std::clamp<std::int64_t>((hundredths * 96 + 1270) / 2540, 1, kMaxSide));
    };
    // The frame's corners are read from offsets 24–36 of the header record, and their differences
    // are taken in 64 bits.
    const QSize size(pixels(std::int64_t(r.s32(32)) - r.s32(24)),
                     pixels(std::int64_t(r.s32(36)) - r.s32(28)));
    if (tooLarge(size))
        return {{},
                QStringLiteral("EMF picture of %1 × %2 pixels is too large")
                    .arg(size.width())
                    .arg(size.height())};
    Canvas canvas(size);
    // Created objects are keyed by the handle their record names. Creating the same handle again
    // replaces it, and selecting a handle that was never created is ignored.
    std::map<std::uint32_t, Canvas::Object> objects;
    // Records that change nothing a chart's picture shows.
    static const std::set<std::uint32_t> kIgnored = {1,  10, 11, 12, 17, 18, 19, 20,
                                                     21, 33, 34, 58, 70, 98, 115};
    QPointF origin(0, 0);
    QSizeF extent;
    // Maps logical coordinates to pixels through the window origin and extent. With no extent yet,
    // only the origin is subtracted. With an extent width of 1000 on a 500-pixel picture and
    // origin 0, x = 200 maps to 100.
    auto map = [&](double x, double y) {
        if (extent.isEmpty())
            return QPointF(x, y) - origin;
        return QPointF((x - origin.x()) * size.width() / extent.width(),
                       (y - origin.y()) * size.height() / extent.height());
    };
    auto scale = [&] {
        // Pen widths and font heights are scaled by the vertical ratio alone.
        return extent.isEmpty() ? 1.0 : size.height() / extent.height();
    };

    qsizetype at = 0;
    while (r.has(at, 8)) {
        const std::uint32_t type = r.u32(at);
        const std::uint32_t length = r.u32(at + 4);
        // A record must hold at least its 8-byte type and length, be a multiple of 4 and lie
        // wholly inside the file. This keeps at advancing by at least 8, so the loop ends.
        if (length < 8 || length % 4 != 0 || !r.has(at, length))
            return {{}, QStringLiteral("EMF record at byte %1 does not fit the file").arg(at)};
        switch (type) {
        case 14: // end of file
            // The painter is ended on the image before the image is handed out; this is the only
            // successful return.
            canvas.painter.end();
            return {canvas.image, {}};
        case 9: // window extent
            extent = QSizeF(r.s32(at + 8), r.s32(at + 12));
            break;
        case 10: // window origin
            origin = QPointF(r.s32(at + 8), r.s32(at + 12));
            break;
        case 22: // text alignment
            // Text anchors on the baseline only when both bits of mask 24 are set.
            canvas.baseline = (r.u32(at + 8) & 24) == 24;
            break;
        case 24: // text colour
            canvas.textColor = fromBgr(r.u32(at + 8));
            break;
        case 38: // pen
            objects[r.u32(at + 8)] = {
                Canvas::Pen,
                Canvas::pen(int(r.u32(at + 12)), r.s32(at + 16) * scale(), r.u32(at + 24)),
                {},
                {}};
            break;
        case 39: // brush
            objects[r.u32(at + 8)] = {
                Canvas::Brush, {}, Canvas::brush(int(r.u32(at + 12)), r.u32(at + 16)), {}};
            break;
        case 82: { // font
            QString face;
            for (int i = 0; i < 32; ++i) {
                const char16_t c = r.u16(at + 40 + 2 * i);
                if (!c)
                    break;
                face += QChar(c);
            }
            // The escapement is in tenths of a degree and is reduced modulo 3600 first: 900 gives
            // 90 degrees, and so does 4500.
            objects[r.u32(at + 8)] = {
                Canvas::Font,
                {},
                {},
                Canvas::font(r.s32(at + 12) * scale(), r.s32(at + 28), r.u16(at + 32) & 0xFF, face),
                r.s32(at + 20) % 3600 / 10.0};
            break;
        }
        case 37: { // select
            const std::uint32_t index = r.u32(at + 8);
            // A set top bit names a stock object by its low bits. 0–5 set the brush (5 none, 4
            // black, others white); 6 and 7 set a white or black zero-width pen; 8 sets no pen.
            // Other stock numbers change nothing.
            if (index & 0x80000000u) {
                const std::uint32_t stock = index & 0x7FFFFFFF;
                if (stock <= 5)
                    canvas.painter.setBrush(stock == 5
                                                ? QBrush(Qt::NoBrush)
                                                : QBrush(stock == 4 ? Qt::black : Qt::white));
                else if (stock == 6 || stock == 7)
                    canvas.painter.setPen(QPen(stock == 6 ? Qt::white : Qt::black, 0));
                else if (stock == 8)
                    canvas.painter.setPen(Qt::NoPen);
            } else if (const auto it = objects.find(index); it != objects.end()) {
                canvas.select(it->second);
            }
            break;
        }
        case 40: // delete
            objects.erase(r.u32(at + 8));
            break;
        case 3:
        case 4:
        case 86:
        case 87: { // polygon, polyline (32- and 16-bit points)
            // Types 86 and 87 carry 16-bit points of 4 bytes; 3 and 4 carry 32-bit points of 8
            // bytes. Points start 28 bytes into the record, so a 44-byte record of 32-bit points
            // holds at most (44 − 28) / 8 = 2.
            const bool small = type >= 86;
            const std::uint32_t count = r.u32(at + 24);
            const qsizetype pointSize = small ? 4 : 8;
            // The count is believed only as far as the record holds its points.
            if (length < 28 || count > (length - 28) / pointSize)
                return {{}, QStringLiteral("EMF record at byte %1 does not fit the file").arg(at)};
            QPolygonF polygon;
            for (std::uint32_t i = 0; i < count; ++i) {
                const qsizetype p = at + 28 + qsizetype(i) * pointSize;
                polygon << (small ? map(r.s16(p), r.s16(p + 2)) : map(r.s32(p), r.s32(p + 4)));
            }
            // Types 3 and 86 are closed and filled with the brush; 4 and 87 are open lines.
            if (type == 3 || type == 86)
                canvas.painter.drawPolygon(polygon);
            else
                canvas.painter.drawPolyline(polygon);
            break;
        }
        case 84: { // wide text
            const std::uint32_t chars = r.u32(at + 44);
            const std::uint32_t offset = r.u32(at + 48);
            // The string offset is relative to the record. Checking it against length first keeps
            // length − offset from wrapping, and the characters, two bytes each, may use only the
            // bytes after it. The anchor is at offsets 36 and 40.
            if (length < 52 || offset > length || chars > (length - offset) / 2)
                return {{}, QStringLiteral("EMF record at byte %1 does not fit the file").arg(at)};
            QString text;
            for (std::uint32_t i = 0; i < chars; ++i)
                text += QChar(r.u16(at + offset + 2 * i));
            canvas.text(map(r.s32(at + 36), r.s32(at + 40)), text);
            break;
        }
        case 81: { // stretched bitmap
            // The bitmap's header and rows lie within the record.
            auto inRecord = [length](std::uint32_t offset, std::uint32_t bytes) {
                // The offset and size are added in 64 bits, so values near 2^32 cannot wrap around
                // and pass the check.
                return std::uint64_t(offset) + bytes <= length;
            };
            if (length < 80 || !inRecord(r.u32(at + 48), r.u32(at + 52)) ||
                !inRecord(r.u32(at + 56), r.u32(at + 60)))
                return {{}, QStringLiteral("EMF record at byte %1 does not fit the file").arg(at)};
            const QImage image = decodeDib(r, at + r.u32(at + 48), r.u32(at + 52),
                                           at + r.u32(at + 56), r.u32(at + 60));
            const QPointF topLeft = map(r.s32(at + 24), r.s32(at + 28));
            // The destination is the point at offsets 24 and 28 plus the width and height at 72
            // and 76. These are added as doubles so the sum cannot overflow, and both corners go
            // through map. A bitmap that decodeDib rejects is left undrawn without an error.
            const QPointF bottomRight = map(double(r.s32(at + 24)) + r.s32(at + 72),
                                            double(r.s32(at + 28)) + r.s32(at + 76));
            if (!image.isNull())
                canvas.painter.drawImage(QRectF(topLeft, bottomRight), image);
            break;
        }
        default:
            // Types in kIgnored are passed over. Any other type not handled above ends drawing
            // with an error naming the type and its byte.
            if (!kIgnored.count(type))
                return {
                    {},
                    QStringLiteral("EMF record type %1 at byte %2 is not known").arg(type).arg(at)};
        }
        at += length;
    }
    // Running out of bytes before the end record is an error, so no partial picture is returned.
    return {{}, QStringLiteral("EMF file ends without its end record")};
}

RenderedMetafile renderWmf(const Reader &r)
{
    qsizetype base = 0;
    QSize size;
    // With the leading placeable key, the size comes from the bounding box at offsets 6–12,
    // converted from the units per inch at offset 14 to 96 per inch. A 2880-unit width at 1440
    // units gives 192 pixels, and a zero unit count is taken as 1. The standard header then starts
    // 22 bytes in.
    if (r.u32(0) == 0x9AC6CDD7) {
        const int units = std::max<int>(1, r.u16(14));
        size = QSize((r.s16(10) - r.s16(6)) * 96 / units, (r.s16(12) - r.s16(8)) * 96 / units);
        base = 22;
    }
    // The standard header must carry 9 at offset 2. Its 18 bytes are skipped to reach the first
    // record.
    if (r.u16(base + 2) != 9)
        return {{}, QStringLiteral("not a Windows metafile")};
    // Without a placeable header the window extent gives the size; look for it first.
    qsizetype at = base + 18;
    QSizeF extent;
    QPointF origin;
    // This pass only walks record lengths, which count 16-bit words. Requiring at least 3 words
    // makes each step advance, and the pass stops at a function of 0 or at a length beyond the
    // file's size. When extents appear more than once, the last one read holds for the whole
    // drawing.
    for (qsizetype p = at; r.has(p, 6) && r.u32(p) >= 3;) {
        if (r.u16(p + 4) == 0x020C)
            extent = QSizeF(r.s16(p + 8), r.s16(p + 6));
        if (r.u16(p + 4) == 0 || r.u32(p) > std::uint32_t(r.size()))
            break;
        p += qsizetype(r.u32(p)) * 2;
    }
    if (size.isEmpty())
        size = extent.toSize();
    // Each side is held to 1..kMaxSide, but the area can still exceed kMaxPixels (8000 × 8000, for
    // instance), which is refused below.
    size = size.boundedTo(QSize(kMaxSide, kMaxSide)).expandedTo(QSize(1, 1));
    if (tooLarge(size))
        return {{},
                QStringLiteral("WMF picture of %1 × %2 pixels is too large")
                    .arg(size.width())
                    .arg(size.height())};
    Canvas canvas(size);
    // Objects live in slots, and select and delete records name them by slot index. create fills
    // the lowest empty slot before appending, so after slot 0 of three is deleted, the next object
    // takes slot 0 again.
    std::vector<std::optional<Canvas::Object>> table;
    auto create = [&table](Canvas::Object object) {
        for (auto &slot : table) {
            if (!slot) {
                slot = std::move(object);
                return;
            }
        }
        table.push_back(std::move(object));
    };
    auto map = [&](double x, double y) {
        if (extent.isEmpty())
            return QPointF(x, y) - origin;
        return QPointF((x - origin.x()) * size.width() / extent.width(),
                       (y - origin.y()) * size.height() / extent.height());
    };
    auto scale = [&] {
        return extent.isEmpty() ? 1.0 : size.height() / extent.height();
    };
    static const std::set<std::uint16_t> kIgnored = {0x0102, 0x0103, 0x0106, 0x0104, 0x0107,
                                                     0x020D, 0x020E, 0x0201, 0x001E, 0x0127};
    // Face names and text strings are decoded from Shift_JIS bytes.
    QStringDecoder shiftJis("Shift_JIS");

    while (r.has(at, 6)) {
        // Lengths count 16-bit words, so they are doubled to bytes. With the 6-byte minimum, each
        // step advances.
        const qsizetype length = qsizetype(r.u32(at)) * 2;
        const std::uint16_t function = r.u16(at + 4);
        if (length < 6 || !r.has(at, length))
            return {{}, QStringLiteral("WMF record at byte %1 does not fit the file").arg(at)};
        switch (function) {
        case 0x0000:
            canvas.painter.end();
            return {canvas.image, {}};
        case 0x020B:
            // The vertical value comes first here too: y from offset 6, x from offset 8. Unlike
            // the extent, the origin takes effect at its place in the record sequence.
            origin = QPointF(r.s16(at + 8), r.s16(at + 6));
            break;
        case 0x020C:
            // The extent was already taken in the first pass, so this record is passed over here.
            break;
        case 0x012E:
            canvas.baseline = (r.u16(at + 6) & 24) == 24;
            break;
        case 0x0209:
            canvas.textColor = fromBgr(r.u32(at + 6));
            break;
        case 0x02FA:
            create({Canvas::Pen,
                    Canvas::pen(r.u16(at + 6), r.s16(at + 8) * scale(), r.u32(at + 12)),
                    {},
                    {}});
            break;
        case 0x02FC:
            create({Canvas::Brush, {}, Canvas::brush(r.u16(at + 6), r.u32(at + 8)), {}});
            break;
        case 0x02FB: {
            // The face takes at most 32 bytes from offset 24, never past the record, and is cut at
            // its first zero byte when it has one.
            const QByteArray face = r.mid(at + 24, std::min<qsizetype>(32, length - 24));
            create({Canvas::Font,
                    {},
                    {},
                    Canvas::font(r.s16(at + 6) * scale(), r.s16(at + 14), r.u16(at + 16) & 0xFF,
                                 shiftJis.decode(face.left(face.indexOf('\0')))),
                    r.s16(at + 10) % 3600 / 10.0});
            break;
        }
        case 0x012D:
            // An index past the table or naming an emptied slot is ignored; delete likewise
            // ignores indices past the table.
            if (const std::uint16_t index = r.u16(at + 6); index < table.size() && table[index])
                canvas.select(*table[index]);
            break;
        case 0x01F0:
            if (const std::uint16_t index = r.u16(at + 6); index < table.size())
                table[index].reset();
            break;
        case 0x0324:
        case 0x0325: {
            // The point count at offset 6 must fit within the record: 8 bytes come before the
            // points, then 4 bytes per point. 0x0324 draws a filled polygon and 0x0325 an open
            // line.
            const int count = r.u16(at + 6);
            if (8 + qsizetype(count) * 4 > length)
                return {{}, QStringLiteral("WMF record at byte %1 does not fit the file").arg(at)};
            QPolygonF polygon;
            for (int i = 0; i < count; ++i)
                polygon << map(r.s16(at + 8 + 4 * i), r.s16(at + 10 + 4 * i));
            if (function == 0x0324)
                canvas.painter.drawPolygon(polygon);
            else
                canvas.painter.drawPolyline(polygon);
            break;
        }
        case 0x0A32: {
            const int count = r.s16(at + 10);
            // When either of the option bits 0x0006 is set, an 8-byte rectangle precedes the
            // string, so the text starts 8 bytes later. The byte count must be non-negative and
            // end inside the record. The anchor's y is at offset 6 and x at offset 8.
            const qsizetype text = at + 14 + ((r.u16(at + 12) & 0x0006) ? 8 : 0);
            if (count < 0 || text + count > at + length)
                return {{}, QStringLiteral("WMF record at byte %1 does not fit the file").arg(at)};
            canvas.text(map(r.s16(at + 8), r.s16(at + 6)), shiftJis.decode(r.mid(text, count)));
            break;
        }
        case 0x0F43: {
            // The bitmap header starts at offset 28, with its rows right after a 40-byte header,
            // and the sizes passed are what remains of the record, so a bitmap overrunning it is
            // rejected. The destination's x, y, width and height are at offsets 26, 24, 22 and 20.
            const QImage image = decodeDib(r, at + 28, length - 28, at + 28 + 40, length - 68);
            const QPointF topLeft = map(r.s16(at + 26), r.s16(at + 24));
            const QPointF bottomRight =
                map(r.s16(at + 26) + r.s16(at + 22), r.s16(at + 24) + r.s16(at + 20));
            if (!image.isNull())
                canvas.painter.drawImage(QRectF(topLeft, bottomRight), image);
            break;
        }
        default:
            if (!kIgnored.count(function))
                return {{},
                        QStringLiteral("WMF record 0x%1 at byte %2 is not known")
                            .arg(function, 4, 16, QLatin1Char('0'))
                            .arg(at)};
        }
        at += length;
    }
    return {{}, QStringLiteral("WMF file ends without its end record")};
}

} // namespace

RenderedMetafile renderMetafileBytes(const QByteArray &bytes)
{
    const Reader r(bytes);
    // EMF is recognised by 1 in the first 32-bit field together with a fixed value at byte 40. WMF
    // is recognised by the placeable key, or by 9 at offset 2 with 1 or 2 in the first 16-bit
    // field. Any other bytes give "not a metafile", including an empty array, since reads outside
    // it return 0.
    if (r.u32(0) == 1 && r.u32(40) == 0x464D4520)
        return renderEmf(r);
    if (r.u32(0) == 0x9AC6CDD7 || (r.u16(2) == 9 && (r.u16(0) == 1 || r.u16(0) == 2)))
        return renderWmf(r);
    return {{}, QStringLiteral("not a metafile")};
}

} // namespace qx7
