#pragma once

#include <QString>

#include <array>

namespace qx7 {

/// The picture formats a chart is saved in, in the order the image type dialog lists them.
enum class ImageFormat { Emf, Wmf, Bmp, Jpg, Png, Svg, Pdf };

struct ImageFormatInfo
{
    ImageFormat format;
    const char *choice;    ///< item of the image type dialog
    const char *title;     ///< caption of the save dialog
    const char *extension; ///< with its dot
    const char *filter;    ///< file dialog filter
};

inline constexpr std::array<ImageFormatInfo, 7> kImageFormats = {{
    {ImageFormat::Emf, "EMF", "Graph save as EMF", ".emf", "AirMonitor EMF files (*.emf)"},
    {ImageFormat::Wmf, "WMF", "Graph save as WMF", ".wmf", "AirMonitor WMF files (*.wmf)"},
    {ImageFormat::Bmp, "BMP", "Graph save as BMP", ".bmp", "AirMonitor BMP files (*.bmp)"},
    {ImageFormat::Jpg, "JPG", "Graph save as JPEG", ".jpg", "AirMonitor JPEG files (*.jpg)"},
    {ImageFormat::Png, "PNG", "Graph save as PNG", ".png", "AirMonitor PNG files (*.png)"},
    {ImageFormat::Svg, "SVG", "Graph save as SVG", ".svg", "AirMonitor SVG files (*.svg)"},
    {ImageFormat::Pdf, "PDF", "Graph save as PDF", ".pdf", "AirMonitor PDF files (*.pdf)"},
}};

inline const ImageFormatInfo &imageFormatInfo(ImageFormat format)
{
    return kImageFormats[static_cast<std::size_t>(format)];
}

/// The name the save dialog offers: the graph file-name box's text and the extension.
inline QString defaultImageFileName(ImageFormat format, const QString &fileNameBox)
{
    return fileNameBox + QString::fromLatin1(imageFormatInfo(format).extension);
}

} // namespace qx7
