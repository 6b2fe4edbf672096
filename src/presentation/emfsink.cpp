#include "emfsink.h"

#include <libEMF/emf.h>

namespace qx7 {

namespace {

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
{
    // The frame is in hundredths of a millimetre; one pixel is 1/96 inch.
    const RECT frame{0, 0, width * 2540 / 96, height * 2540 / 96};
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
    const double pxPerMmX = horzMm > 0 ? double(horzRes) / horzMm : 96.0 / 25.4;
    const double pxPerMmY = vertMm > 0 ? double(vertRes) / vertMm : 96.0 / 25.4;
    SetViewportExtEx(dc(m_dc), int(width * 25.4 / 96 * pxPerMmX + 0.5),
                     int(height * 25.4 / 96 * pxPerMmY + 0.5), nullptr);
    SetBkMode(dc(m_dc), TRANSPARENT);
    SetTextAlign(dc(m_dc), TA_BASELINE | TA_LEFT);
}

EmfSink::~EmfSink()
{
    finish();
}

void EmfSink::replace(std::uint32_t &current, std::uint32_t created)
{
    SelectObject(dc(m_dc), HGDIOBJ(created));
    if (current)
        DeleteObject(HGDIOBJ(current));
    current = created;
}

void EmfSink::setPen(const GdiPen &pen)
{
    if (!m_dc)
        return;
    replace(m_pen, CreatePen(pen.none ? PS_NULL : PS_SOLID, pen.width, pen.color));
}

void EmfSink::setBrush(const GdiBrush &brush)
{
    if (!m_dc)
        return;
    if (brush.none) {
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
    std::u16string face = font.face.substr(0, LF_FACESIZE - 1);
    std::vector<WCHAR> name(face.begin(), face.end());
    name.push_back(0);
    replace(m_font, CreateFontW(-font.height, 0, 0, 0, font.weight, font.italic, FALSE, FALSE,
                                SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH, name.data()));
}

void EmfSink::setTextColor(std::uint32_t color)
{
    if (m_dc)
        SetTextColor(dc(m_dc), color);
}

void EmfSink::polyline(const std::vector<GdiPoint> &points)
{
    if (m_dc && points.size() >= 2) {
        const std::vector<POINT> p = toPoints(points);
        Polyline(dc(m_dc), p.data(), int(p.size()));
    }
}

void EmfSink::polygon(const std::vector<GdiPoint> &points)
{
    if (m_dc && points.size() >= 3) {
        const std::vector<POINT> p = toPoints(points);
        Polygon(dc(m_dc), p.data(), int(p.size()));
    }
}

void EmfSink::text(int x, int y, const std::u16string &text)
{
    if (!m_dc || text.empty())
        return;
    const std::vector<WCHAR> chars(text.begin(), text.end());
    ExtTextOutW(dc(m_dc), x, y, 0, nullptr, chars.data(), UINT(chars.size()), nullptr);
}

void EmfSink::bitmap(int x, int y, int width, int height, int srcWidth, int srcHeight,
                     const std::vector<std::uint8_t> &bgrRows)
{
    if (!m_dc || srcWidth <= 0 || srcHeight <= 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = srcWidth;
    info.bmiHeader.biHeight = -srcHeight; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc(m_dc), x, y, width, height, 0, 0, srcWidth, srcHeight, bgrRows.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

bool EmfSink::finish()
{
    if (!m_dc)
        return false;
    SelectObject(dc(m_dc), GetStockObject(BLACK_PEN));
    SelectObject(dc(m_dc), GetStockObject(WHITE_BRUSH));
    SelectObject(dc(m_dc), GetStockObject(SYSTEM_FONT));
    for (std::uint32_t object : {m_pen, m_brush, m_font}) {
        if (object)
            DeleteObject(HGDIOBJ(object));
    }
    m_pen = m_brush = m_font = 0;
    HENHMETAFILE metafile = CloseEnhMetaFile(dc(m_dc));
    m_dc = 0;
    if (!metafile)
        return false;
    DeleteEnhMetaFile(metafile);
    return true;
}

} // namespace qx7
