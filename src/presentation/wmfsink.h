#pragma once

#include "gdisink.h"

#include <string>

namespace qx7 {

/// Writes a placeable Windows metafile of width × height pixels (96 per inch). Text is
/// stored in Shift_JIS, the character set the fonts name.
class WmfSink : public GdiSink
{
public:
    WmfSink(std::string path, int width, int height);

    void setPen(const GdiPen &pen) override;
    void setBrush(const GdiBrush &brush) override;
    void setFont(const GdiFont &font) override;
    void setTextColor(std::uint32_t color) override;
    void polyline(const std::vector<GdiPoint> &points) override;
    void polygon(const std::vector<GdiPoint> &points) override;
    void text(int x, int y, const std::u16string &text) override;
    void bitmap(int x, int y, int width, int height, int srcWidth, int srcHeight,
                const std::vector<std::uint8_t> &bgrRows) override;
    bool finish() override;

    /// The bytes of the metafile so far plus its end, as finish() writes them.
    std::vector<std::uint8_t> bytes() const;

private:
    enum Slot { PenSlot, BrushSlot, FontSlot };
    void record(std::uint16_t function, const std::vector<std::uint16_t> &words);
    /// Creates an object in the kind's slot, selecting it in place of the previous one.
    void replaceObject(Slot slot, std::uint16_t function, const std::vector<std::uint16_t> &words);
    void points(std::uint16_t function, const std::vector<GdiPoint> &points);

    std::string m_path;
    int m_width;
    int m_height;
    std::vector<std::uint16_t> m_records;
    std::uint32_t m_maxRecord = 0;
    bool m_created[3] = {false, false, false};
    bool m_finished = false;
};

} // namespace qx7
