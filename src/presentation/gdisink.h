#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qx7 {

struct GdiPoint
{
    int x = 0;
    int y = 0;
};

/// Line styles with the numbers both metafile formats give them.
enum class GdiPenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

/// Colours are 0x00BBGGRR, as the metafiles store them.
struct GdiPen
{
    bool none = false;
    int width = 1;
    std::uint32_t color = 0;
    GdiPenStyle style = GdiPenStyle::Solid;

    bool operator==(const GdiPen &) const = default;
};

struct GdiBrush
{
    bool none = false;
    std::uint32_t color = 0;
};

struct GdiFont
{
    int height = 12; ///< character height in pixels
    int weight = 400;
    bool italic = false;
    int escapement = 0; ///< the baseline's angle, tenths of a degree counter-clockwise
    std::u16string face;
};

/// The drawing calls a metafile holds, in device pixels. The paint engine turns a chart's
/// drawing into these; each metafile format writes them as its own records.
class GdiSink
{
public:
    virtual ~GdiSink() = default;
    virtual void setPen(const GdiPen &pen) = 0;
    virtual void setBrush(const GdiBrush &brush) = 0;
    virtual void setFont(const GdiFont &font) = 0;
    virtual void setTextColor(std::uint32_t color) = 0;
    virtual void polyline(const std::vector<GdiPoint> &points) = 0;
    /// Filled with the brush and outlined with the pen.
    virtual void polygon(const std::vector<GdiPoint> &points) = 0;
    /// Text with its baseline's left end at (x, y), along the font's escapement.
    virtual void text(int x, int y, const std::u16string &text) = 0;
    /// A top-down 24-bit BGR picture of srcWidth × srcHeight (rows padded to four bytes)
    /// stretched into the rectangle.
    virtual void bitmap(int x, int y, int width, int height, int srcWidth, int srcHeight,
                        const std::vector<std::uint8_t> &bgrRows) = 0;
    /// Ends the metafile; false when it could not be written.
    virtual bool finish() = 0;
};

} // namespace qx7
