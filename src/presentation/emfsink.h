#pragma once

#include "gdisink.h"

#include <memory>
#include <string>

namespace qx7 {

/// Writes an enhanced metafile of width × height pixels (96 per inch) through libEMF.
class EmfSink : public GdiSink
{
public:
    /// `path` in the file system's encoding.
    EmfSink(const std::string &path, int width, int height);
    ~EmfSink() override;

    bool ok() const { return m_dc != 0; }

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

private:
    struct Bitmap
    {
        int x, y, width, height, srcWidth, srcHeight;
        std::vector<std::uint8_t> rows;
    };
    /// libEMF writes no bitmap records: each bitmap leaves a stand-in record in the stream,
    /// replaced by the real one once the file is closed.
    bool spliceBitmaps();
    void replace(std::uint32_t &current, std::uint32_t created);

    std::string m_path;
    std::vector<Bitmap> m_bitmaps;
    std::uint32_t m_dc = 0; ///< libEMF's handles are numbers
    std::uint32_t m_pen = 0;
    std::uint32_t m_brush = 0;
    std::uint32_t m_font = 0;
};

} // namespace qx7
