#pragma once

#include <QByteArray>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace qx7::test {

/// What a test needs to know of a metafile, read record by record from its bytes.
struct MetafileSummary
{
    bool valid = false;
    QString error;
    int width = 0; ///< of the frame (EMF, hundredths of a millimetre) or bounding box (WMF)
    int height = 0;
    int records = 0;
    int bitmaps = 0; ///< records that draw a bitmap
    int shapes = 0;  ///< records that draw a line or a filled shape
    bool endsWithEof = false;
    QStringList texts;
    QRect pointBounds;   ///< every point of every line and shape, in logical units
    QSet<int> penStyles; ///< of the pens created: 0 solid, 1 dash, 2 dot, ... 5 none
};

inline void addPoint(MetafileSummary &s, int x, int y)
{
    s.pointBounds = s.pointBounds.united(QRect(x, y, 1, 1));
}

inline std::uint32_t u32(const QByteArray &b, qsizetype at)
{
    return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
}
inline std::uint16_t u16(const QByteArray &b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}
inline std::int32_t s32(const QByteArray &b, qsizetype at)
{
    return std::int32_t(u32(b, at));
}
inline std::int16_t s16(const QByteArray &b, qsizetype at)
{
    return std::int16_t(u16(b, at));
}

/// Enhanced metafile: header record with " EMF" and the frame, records of whole dwords,
/// text from the wide-character text-out records, the end record last.
inline MetafileSummary readEmf(const QByteArray &b)
{
    MetafileSummary s;
    if (b.size() < 88 || u32(b, 0) != 1 || u32(b, 40) != 0x464D4520) {
        s.error = "no EMF header";
        return s;
    }
    s.width = s32(b, 32) - s32(b, 24);
    s.height = s32(b, 36) - s32(b, 28);
    if (u32(b, 48) != std::uint32_t(b.size())) {
        s.error = "size in header differs from the file";
        return s;
    }
    qsizetype at = 0;
    std::uint32_t type = 0;
    while (at + 8 <= b.size()) {
        type = u32(b, at);
        const std::uint32_t size = u32(b, at + 4);
        if (size < 8 || size % 4 != 0 || at + size > b.size()) {
            s.error = QStringLiteral("bad record at %1").arg(at);
            return s;
        }
        if (type == 76 || type == 77 || type == 80 || type == 81) // bit-block and DIB records
            ++s.bitmaps;
        if (type == 2 || type == 3 || type == 4 || type == 86 || type == 87 || type == 88) {
            ++s.shapes; // polylines and polygons, 32- or 16-bit points
            const bool small = type >= 86;
            const std::uint32_t count = size >= 28 ? u32(b, at + 24) : 0;
            for (std::uint32_t i = 0; type != 2 && type != 88 && i < count; ++i) {
                const qsizetype p = at + 28 + qsizetype(i) * (small ? 4 : 8);
                if (p + (small ? 4 : 8) > at + size)
                    break;
                if (small)
                    addPoint(s, s16(b, p), s16(b, p + 2));
                else
                    addPoint(s, s32(b, p), s32(b, p + 4));
            }
        }
        if (type == 38 && size >= 28) // EMR_CREATEPEN
            s.penStyles << int(u32(b, at + 12) & 0xF);
        if (type == 84 && size >= 76) { // EMR_EXTTEXTOUTW
            const std::uint32_t chars = u32(b, at + 44);
            const std::uint32_t offset = u32(b, at + 48);
            if (offset + chars * 2 <= size)
                s.texts << QString::fromUtf16(
                    reinterpret_cast<const char16_t *>(b.constData() + at + offset), chars);
        }
        ++s.records;
        at += size;
    }
    s.endsWithEof = type == 14 && at == b.size();
    s.valid = s.endsWithEof;
    return s;
}

/// Placeable Windows metafile: key and checksum, the header, records of whole words, text
/// (Shift_JIS) from the text-out records, the end record last.
inline MetafileSummary readWmf(const QByteArray &b)
{
    MetafileSummary s;
    if (b.size() < 22 + 18 || u32(b, 0) != 0x9AC6CDD7) {
        s.error = "no placeable header";
        return s;
    }
    std::uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= u16(b, i * 2);
    if (sum != u16(b, 20)) {
        s.error = "checksum";
        return s;
    }
    s.width = s16(b, 10) - s16(b, 6);
    s.height = s16(b, 12) - s16(b, 8);
    const qsizetype base = 22;
    if (u16(b, base + 2) != 9 || qsizetype(u32(b, base + 6)) * 2 != b.size() - base) {
        s.error = "metafile header";
        return s;
    }
    qsizetype at = base + 18;
    std::uint16_t function = 0xFFFF;
    QStringDecoder sjis("Shift_JIS");
    while (at + 6 <= b.size()) {
        const qsizetype size = qsizetype(u32(b, at)) * 2;
        function = u16(b, at + 4);
        if (size < 6 || at + size > b.size()) {
            s.error = QStringLiteral("bad record at %1").arg(at);
            return s;
        }
        if (function == 0x0940 || function == 0x0B41 || function == 0x0D33 ||
            function == 0x0F43) // bit-block, stretch and DIB records
            ++s.bitmaps;
        if (function == 0x0325 || function == 0x0324 || function == 0x0538)
            ++s.shapes; // polyline, polygon, poly-polygon
        if (function == 0x0325 || function == 0x0324) {
            const int count = u16(b, at + 6);
            for (int i = 0; i < count && at + 12 + 4 * i <= at + size; ++i)
                addPoint(s, s16(b, at + 8 + 4 * i), s16(b, at + 10 + 4 * i));
        }
        if (function == 0x02FA) // META_CREATEPENINDIRECT
            s.penStyles << int(u16(b, at + 6) & 0xF);
        if (function == 0x0A32) { // META_EXTTEXTOUT
            const int length = s16(b, at + 10);
            s.texts << sjis.decode(b.mid(at + 14, length));
        }
        ++s.records;
        at += size;
    }
    s.endsWithEof = function == 0 && at == b.size();
    s.valid = s.endsWithEof;
    return s;
}

} // namespace qx7::test
