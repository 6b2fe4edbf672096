/*
 * Turns QPainter drawing into GdiSink calls. updateState only records the pen, brush, font and
 * transform. Each draw call maps its shapes to device pixels and selects the pen and brush through
 * usePen and useBrush, which skip a selection equal to the last one. Fills become polygons: a
 * linear gradient is cut into 64 solid bands, and any other gradient becomes one colour. Strokes
 * become polylines. Text waits in one pending run that absorbs adjacent runs of the same font and
 * colour; every other draw call, and end(), writes that run first, so records keep painting order.
 */
#include "metafilepaintengine.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <cmath>
#include <utility>

namespace qx7 {

namespace {

// Example: a gradient 640 device pixels long gives bands 10 pixels wide.
constexpr int kGradientBands = 64;

// Alpha is dropped. Example: red 0x12, green 0x34, blue 0x56 gives 0x00563412.
std::uint32_t bgr(const QColor &color)
{
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
           (std::uint32_t(color.blue()) << 16);
}

std::vector<GdiPoint> toPoints(const QPolygonF &polygon)
{
    std::vector<GdiPoint> out;
    out.reserve(std::size_t(polygon.size()));
    for (const QPointF &p : polygon)
        out.push_back({int(std::lround(p.x())), int(std::lround(p.y()))});
    return out;
}

GdiPenStyle styleOf(const QPen &pen)
{
    switch (pen.style()) {
    case Qt::DashLine:
    case Qt::CustomDashLine:
        return GdiPenStyle::Dash;
    case Qt::DotLine:
        return GdiPenStyle::Dot;
    case Qt::DashDotLine:
        return GdiPenStyle::DashDot;
    case Qt::DashDotDotLine:
        return GdiPenStyle::DashDotDot;
    default:
        return GdiPenStyle::Solid;
    }
}

// The square root of the determinant is the length scale of the transform: a uniform scale of 2
// has determinant 4 and gives 2, and a pure rotation gives 1.
double scaleOf(const QTransform &t)
{
    return std::sqrt(std::abs(t.determinant()));
}

// Interpolates linearly between the two stops around t and clamps to the first and last stops.
// With black at 0 and white at 1, t = 0.25 gives 25% grey. The result is always opaque.
QColor colorAt(const QGradientStops &stops, double t)
{
    if (stops.isEmpty())
        return Qt::black;
    if (t <= stops.first().first)
        return stops.first().second;
    for (int i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const double span = stops[i].first - stops[i - 1].first;
            // Two stops at the same position have no span, and the later colour is taken.
            const double f = span > 0 ? (t - stops[i - 1].first) / span : 1.0;
            const QColor a = stops[i - 1].second;
            const QColor b = stops[i].second;
            return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f),
                                    float(a.greenF() + (b.greenF() - a.greenF()) * f),
                                    float(a.blueF() + (b.blueF() - a.blueF()) * f));
        }
    }
    return stops.last().second;
}

// A radial or conical gradient is approximated by the colour halfway through its stops.
QColor averageColor(const QGradientStops &stops)
{
    return colorAt(stops, 0.5);
}

} // namespace

MetafilePaintEngine::MetafilePaintEngine(GdiSink &sink)
    : QPaintEngine(AllFeatures)
    , m_sink(sink)
{}

bool MetafilePaintEngine::begin(QPaintDevice *)
{
    setActive(true);
    return true;
}

bool MetafilePaintEngine::end()
{
    // Text still pending when painting ends is written here; otherwise it would be lost.
    flushText();
    setActive(false);
    return true;
}

void MetafilePaintEngine::updateState(const QPaintEngineState &newState)
{
    // Only the parts marked as changed are replaced. Other state, such as clipping or opacity, is
    // not recorded.
    const DirtyFlags flags = newState.state();
    if (flags & DirtyPen)
        m_pen = newState.pen();
    if (flags & DirtyBrush)
        m_brush = newState.brush();
    if (flags & DirtyFont)
        m_font = newState.font();
    if (flags & DirtyTransform)
        m_transform = newState.transform();
}

GdiPen MetafilePaintEngine::currentPen() const
{
    GdiPen pen;
    // A fully transparent pen is treated the same as no pen.
    pen.none = m_pen.style() == Qt::NoPen || m_pen.color().alpha() == 0;
    // A cosmetic width is already in device pixels; any other width is scaled, so 1.5 under a
    // scale of 2 becomes 3. The minimum of 1 turns a zero-width hairline into one pixel.
    const double width =
        m_pen.isCosmetic() ? m_pen.widthF() : m_pen.widthF() * scaleOf(m_transform);
    pen.width = std::max(1, int(std::lround(width)));
    pen.color = bgr(m_pen.color());
    pen.style = styleOf(m_pen);
    return pen;
}

void MetafilePaintEngine::usePen(const GdiPen &pen)
{
    // GdiPen compares every field, so a change in width, colour or style causes a new selection.
    if (m_selectedPen == pen)
        return;
    m_sink.setPen(pen);
    m_selectedPen = pen;
}

void MetafilePaintEngine::useBrush(const GdiBrush &brush)
{
    // m_selectedBrush is empty until the first selection, so the first fill always sends a brush.
    if (m_selectedBrush && m_selectedBrush->none == brush.none &&
        m_selectedBrush->color == brush.color)
        return;
    m_sink.setBrush(brush);
    m_selectedBrush = brush;
}

void MetafilePaintEngine::fill(const QPainterPath &devicePath, const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return;
    // Fills are drawn without an outline; the outline comes afterwards from stroke with the real
    // pen.
    usePen(GdiPen{true, 1, 0});
    const QGradient *gradient = brush.gradient();
    if (!gradient || gradient->type() != QGradient::LinearGradient) {
        // Solid and patterned brushes use the brush colour. A fully transparent fill draws
        // nothing. Partial alpha is dropped, so a half-transparent brush fills as opaque.
        const QColor color = gradient ? averageColor(gradient->stops()) : brush.color();
        if (color.alpha() == 0)
            return;
        useBrush(GdiBrush{false, bgr(color)});
        for (const QPolygonF &polygon : devicePath.toFillPolygons())
            m_sink.polygon(toPoints(polygon));
        return;
    }
    // A linear gradient becomes bands across its direction, each one solid colour.
    const auto *linear = static_cast<const QLinearGradient *>(gradient);
    QPointF start = linear->start();
    QPointF stop = linear->finalStop();
    // In every mode except LogicalMode, start and stop are fractions of the shape's logical
    // bounding box. With box (10, 20, 100×50), start (0, 0) and stop (1, 0) become (10, 20) and
    // (110, 20).
    if (gradient->coordinateMode() != QGradient::LogicalMode) {
        const QRectF box = m_transform.inverted().mapRect(devicePath.boundingRect());
        start = box.topLeft() + QPointF(start.x() * box.width(), start.y() * box.height());
        stop = box.topLeft() + QPointF(stop.x() * box.width(), stop.y() * box.height());
    }
    // The brush's own transform is applied first, then the painter's transform.
    const QTransform toDevice = brush.transform() * m_transform;
    start = toDevice.map(start);
    stop = toDevice.map(stop);
    const QPointF direction = stop - start;
    const double length = std::hypot(direction.x(), direction.y());
    // When both ends fall on the same device point there is no direction to band along, so the
    // shape gets one averaged colour.
    if (length < 1e-6) {
        useBrush(GdiBrush{false, bgr(averageColor(gradient->stops()))});
        for (const QPolygonF &polygon : devicePath.toFillPolygons())
            m_sink.polygon(toPoints(polygon));
        return;
    }
    const QRectF bounds = devicePath.boundingRect();
    // reach is long enough that every band, extended sideways and, for the first and last, along
    // the gradient line, covers the whole shape wherever start lies. Example: a 100×100 shape
    // centred on start gives 2 × 141.4 ≈ 283.
    const double reach =
        2 * (std::hypot(bounds.width(), bounds.height()) +
             std::hypot(start.x() - bounds.center().x(), start.y() - bounds.center().y()));
    // A vector perpendicular to the gradient line, reach pixels long, that sets how far each band
    // extends sideways.
    const QPointF across = QPointF(-direction.y(), direction.x()) / length * reach;
    for (int i = 0; i < kGradientBands; ++i) {
        // The first band starts reach pixels before start and the last ends reach pixels past
        // stop, so the shape beyond the gradient's ends takes the end bands' colours.
        const double t0 = i == 0 ? -reach / length : double(i) / kGradientBands;
        const double t1 =
            i == kGradientBands - 1 ? 1 + reach / length : double(i + 1) / kGradientBands;
        const QPointF a = start + direction * t0;
        const QPointF b = start + direction * t1;
        QPainterPath band;
        band.addPolygon(QPolygonF({a - across, b - across, b + across, a + across}));
        band.closeSubpath();
        // Each band is clipped to the shape. Bands that miss the shape are skipped and change no
        // brush.
        const QPainterPath piece = devicePath.intersected(band);
        if (piece.isEmpty())
            continue;
        // Each band uses the colour at its middle: band 0 samples t = 0.5/64 ≈ 0.008.
        useBrush(GdiBrush{false, bgr(colorAt(gradient->stops(), (i + 0.5) / kGradientBands))});
        for (const QPolygonF &polygon : piece.toFillPolygons())
            m_sink.polygon(toPoints(polygon));
    }
}

void MetafilePaintEngine::stroke(const QPainterPath &devicePath)
{
    const GdiPen pen = currentPen();
    if (pen.none)
        return;
    usePen(pen);
    // Each subpath becomes its own polyline in device pixels.
    for (const QPolygonF &polygon : devicePath.toSubpathPolygons())
        m_sink.polyline(toPoints(polygon));
}

void MetafilePaintEngine::drawPath(const QPainterPath &path)
{
    // Pending text is written before this shape, so text drawn earlier stays beneath it.
    flushText();
    // The path is mapped once and shared by both the fill and the stroke.
    const QPainterPath devicePath = m_transform.map(path);
    fill(devicePath, m_brush);
    stroke(devicePath);
}

void MetafilePaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    flushText();
    QPolygonF polygon;
    polygon.reserve(pointCount);
    for (int i = 0; i < pointCount; ++i)
        polygon << points[i];
    QPainterPath path;
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    path.addPolygon(polygon);
    // Polyline mode only strokes the open point list; it neither closes nor fills it.
    if (mode == PolylineMode) {
        stroke(m_transform.map(path));
        return;
    }
    path.closeSubpath();
    drawPath(path);
}

void MetafilePaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    // Pixmaps go through the image path so both write the same bitmap record.
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

void MetafilePaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                                    Qt::ImageConversionFlags)
{
    flushText();
    // toAlignedRect rounds the source rectangle outward to whole pixels; an empty or out-of-range
    // crop yields a null image and draws nothing.
    const QImage part = image.copy(sr.toAlignedRect());
    if (part.isNull())
        return;
    // Metafile bitmaps have no transparency: what is see-through shows white.
    QImage opaque(part.size(), QImage::Format_BGR888);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        // The painter must finish before the bits are read, which the closing brace ensures.
        painter.drawImage(0, 0, part);
    }
    // mapRect gives the bounding box of the mapped rectangle, so a rotated image is written as an
    // upright box.
    const QRect target = m_transform.mapRect(r).toAlignedRect();
    const auto *bits = opaque.constBits();
    m_sink.bitmap(target.x(), target.y(), target.width(), target.height(), opaque.width(),
                  opaque.height(), std::vector<std::uint8_t>(bits, bits + opaque.sizeInBytes()));
}

void MetafilePaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty())
        return;
    const QFont font = textItem.font();
    // Points are converted at 96 pixels per inch, so 9 pt becomes 12 pixels.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    GdiFont gdiFont;
    gdiFont.height = std::max(1, int(std::lround(pixels * scaleOf(m_transform))));
    gdiFont.weight = font.weight();
    gdiFont.italic = font.italic();
    // Rotated text (the level axis caption) keeps its angle; the device's y axis points down,
    // the metafile's angles count counter-clockwise.
    const QPointF at = m_transform.map(p);
    const QPointF end = m_transform.map(p + QPointF(textItem.width(), 0));
    // The y axis points down, so the angle is negated. Text running straight up the screen goes
    // from at to a point above it, atan2 gives -90°, and the escapement becomes 900.
    const double degrees = -std::atan2(end.y() - at.y(), end.x() - at.x()) * 180.0 / M_PI;
    // % 3600 turns 360° into 0, and clockwise angles stay negative, such as -900. A zero-width
    // item gets 0.
    gdiFont.escapement = textItem.width() > 0 ? int(std::lround(degrees * 10)) % 3600 : 0;
    const QString family = font.family();
    gdiFont.face.assign(family.utf16(), family.utf16() + family.size());
    // Two runs with equal keys need the same font selection. The key decides whether runs join and
    // whether setFont can be skipped.
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(family)
                            .arg(gdiFont.height)
                            .arg(gdiFont.weight)
                            .arg(gdiFont.italic)
                            .arg(gdiFont.escapement);
    // The text colour comes from the pen, as it does in QPainter.
    const std::uint32_t color = bgr(m_pen.color());
    const std::u16string run(text.utf16(), text.utf16() + text.size());
    // Runs a line is drawn in (one per font it falls back to) join into one text record.
    if (m_pendingText && m_pendingText->color == color && m_pendingText->fontKey == key &&
        std::hypot(m_pendingText->end.x() - at.x(), m_pendingText->end.y() - at.y()) < 1.5) {
        m_pendingText->text += run;
        m_pendingText->end = end;
        return;
    }
    flushText();
    m_pendingText = PendingText{at, end, run, gdiFont, key, color};
}

void MetafilePaintEngine::flushText()
{
    if (!m_pendingText)
        return;
    // exchange empties the pending slot before writing, so each run is written once.
    const PendingText pending = *std::exchange(m_pendingText, std::nullopt);
    // setFont is sent only when the key differs from the last one sent.
    if (pending.fontKey != m_fontKey) {
        m_sink.setFont(pending.font);
        m_fontKey = pending.fontKey;
    }
    if (m_textColor != pending.color) {
        m_sink.setTextColor(pending.color);
        m_textColor = pending.color;
    }
    // The start is rounded to whole pixels and gives the left end of the baseline, as text()
    // expects.
    m_sink.text(int(std::lround(pending.start.x())), int(std::lround(pending.start.y())),
                pending.text);
}

} // namespace qx7
