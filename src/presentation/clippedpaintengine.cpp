#include "clippedpaintengine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qx7 {

namespace {

// Miter joins reach further than half the pen's width; a shape this close to the clip's
// edge takes the careful path.
constexpr double kJoinReach = 4.0;

QPainterPath pathOf(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

/// The rectangle a path is, if it is one (as QPainter::setClipRect hands it over).
std::optional<QRectF> rectOf(const QPainterPath &path)
{
    const QRectF box = path.boundingRect();
    if (path.elementCount() == 5 && path == pathOf(box))
        return box;
    return std::nullopt;
}

/// Liang–Barsky: the part of segment a..b inside the rectangle, its left and top edges
/// included and its right and bottom ones not, as pixels are.
std::optional<std::pair<QPointF, QPointF>> clipSegment(QPointF a, QPointF b, const QRectF &r)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    if ((dx == 0 && (a.x() < r.left() || a.x() >= r.right())) ||
        (dy == 0 && (a.y() < r.top() || a.y() >= r.bottom())))
        return std::nullopt;
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return std::nullopt;
    return std::pair{a + QPointF(dx, dy) * t0, a + QPointF(dx, dy) * t1};
}

/// Where segment a..b crosses segment c..d, as a fraction of a..b.
std::optional<double> crossing(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const QPointF r = b - a;
    const QPointF s = d - c;
    const double denominator = r.x() * s.y() - r.y() * s.x();
    if (std::abs(denominator) < 1e-12)
        return std::nullopt;
    const QPointF ac = c - a;
    const double t = (ac.x() * s.y() - ac.y() * s.x()) / denominator;
    const double u = (ac.x() * r.y() - ac.y() * r.x()) / denominator;
    if (t <= 0 || t >= 1 || u < 0 || u > 1)
        return std::nullopt;
    return t;
}

/// Collects clipped pieces of one line, joining pieces that continue each other.
class Pieces
{
public:
    void add(QPointF from, QPointF to)
    {
        if (!m_current.isEmpty() && QLineF(m_current.last(), from).length() < 1e-9) {
            m_current << to;
            return;
        }
        flush();
        m_current << from << to;
    }
    void flush()
    {
        if (m_current.size() >= 2)
            m_done.push_back(m_current);
        m_current.clear();
    }
    std::vector<QPolygonF> take()
    {
        flush();
        return std::move(m_done);
    }

private:
    QPolygonF m_current;
    std::vector<QPolygonF> m_done;
};

/// The parts of a line inside a clip, in device coordinates. A rectangular clip takes
/// pixel rows and columns as Qt's raster clip does: a line along its left or top edge shows,
/// one along its right or bottom edge does not.
std::vector<QPolygonF> clipPolyline(const QPolygonF &line, const QPainterPath &clip,
                                    std::optional<QRectF> clipRect)
{
    Pieces pieces;
    if (line.size() == 1)
        return clipPolyline(QPolygonF{line[0], line[0]}, clip, clipRect);
    const QList<QPolygonF> edges = clipRect ? QList<QPolygonF>() : clip.toSubpathPolygons();
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i];
        const QPointF b = line[i + 1];
        if (clipRect) {
            if (const auto part = clipSegment(a, b, *clipRect))
                pieces.add(part->first, part->second);
            else
                pieces.flush();
            continue;
        }
        // Any clip: cut where the segment crosses the clip's outline, keep what lies inside.
        std::vector<double> cuts{0.0, 1.0};
        for (const QPolygonF &edge : edges) {
            for (qsizetype j = 0; j + 1 < edge.size(); ++j) {
                if (const auto t = crossing(a, b, edge[j], edge[j + 1]))
                    cuts.push_back(*t);
            }
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const QPointF from = a + (b - a) * cuts[k];
            const QPointF to = a + (b - a) * cuts[k + 1];
            if (clip.contains((from + to) / 2))
                pieces.add(from, to);
            else
                pieces.flush();
        }
    }
    return pieces.take();
}

} // namespace

ClippedPaintEngine::ClippedPaintEngine(QPainter &target, const QRectF &bounds)
    : QPaintEngine(AllFeatures)
    , m_target(target)
    , m_bounds(bounds)
{
    updateEffectiveClip();
}

bool ClippedPaintEngine::begin(QPaintDevice *)
{
    m_target.save();
    setActive(true);
    return true;
}

bool ClippedPaintEngine::end()
{
    m_target.restore();
    setActive(false);
    return true;
}

void ClippedPaintEngine::updateState(const QPaintEngineState &newState)
{
    const DirtyFlags flags = newState.state();
    if (flags & DirtyPen)
        m_pen = newState.pen();
    if (flags & DirtyBrush)
        m_brush = newState.brush();
    if (flags & DirtyBrushOrigin)
        m_target.setBrushOrigin(newState.brushOrigin());
    if (flags & DirtyOpacity)
        m_target.setOpacity(newState.opacity());
    // A clip is given in the coordinates in force when it was set: the transform first.
    if (flags & DirtyTransform)
        m_transform = newState.transform();
    if (!(flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)))
        return;
    const bool axisAligned = m_transform.type() <= QTransform::TxScale;
    if (flags & DirtyClipRegion) {
        const QRegion region = newState.clipRegion();
        QPainterPath path;
        path.addRegion(region);
        std::optional<QRectF> rect;
        if (region.rectCount() == 1 && axisAligned)
            rect = m_transform.mapRect(QRectF(region.boundingRect()));
        applyClip(m_transform.map(path), rect, newState.clipOperation());
    }
    if (flags & DirtyClipPath) {
        const QPainterPath path = newState.clipPath();
        std::optional<QRectF> rect = rectOf(path);
        if (rect && axisAligned)
            rect = m_transform.mapRect(*rect);
        else
            rect.reset();
        applyClip(m_transform.map(path), rect, newState.clipOperation());
    }
    m_clipEnabled = newState.isClipEnabled();
    updateEffectiveClip();
}

void ClippedPaintEngine::applyClip(const QPainterPath &deviceClip, std::optional<QRectF> deviceRect,
                                   Qt::ClipOperation operation)
{
    if (operation == Qt::NoClip) {
        m_clip.reset();
        m_clipRect.reset();
    } else if (operation == Qt::ReplaceClip || !m_clip) {
        m_clip = deviceRect ? pathOf(*deviceRect) : deviceClip;
        m_clipRect = deviceRect;
    } else if (m_clipRect && deviceRect) {
        m_clipRect = m_clipRect->intersected(*deviceRect);
        m_clip = pathOf(*m_clipRect);
    } else {
        m_clip = m_clip->intersected(deviceClip);
        m_clipRect.reset();
    }
}

void ClippedPaintEngine::updateEffectiveClip()
{
    if (!m_clipEnabled || !m_clip) {
        m_effectiveRect = m_bounds;
    } else if (m_clipRect) {
        m_effectiveRect = m_bounds.intersected(*m_clipRect);
    } else {
        m_effectiveRect.reset();
        m_effective = pathOf(m_bounds).intersected(*m_clip);
        return;
    }
    m_effective = pathOf(*m_effectiveRect);
}

double ClippedPaintEngine::deviceHalfPenWidth() const
{
    double width = m_pen.widthF() > 0 ? m_pen.widthF() : 1.0;
    if (!m_pen.isCosmetic())
        width *= std::sqrt(std::abs(m_transform.determinant()));
    return width / 2;
}

void ClippedPaintEngine::fill(const QPainterPath &path)
{
    bool invertible = false;
    const QTransform toLogical = m_transform.inverted(&invertible);
    if (!invertible)
        return;
    const QPainterPath area = toLogical.map(m_transform.map(path).intersected(m_effective));
    if (area.isEmpty())
        return;
    QBrush brush = m_brush;
    // A gradient spread over the shape keeps the whole shape's extent, not the cut part's.
    if (const QGradient *gradient = brush.gradient();
        gradient && gradient->coordinateMode() == QGradient::ObjectBoundingMode) {
        const QRectF box = path.boundingRect();
        QGradient logical = *gradient;
        logical.setCoordinateMode(QGradient::LogicalMode);
        QBrush fixed(logical);
        fixed.setTransform(QTransform(box.width(), 0, 0, box.height(), box.x(), box.y()) *
                           brush.transform());
        brush = fixed;
    }
    m_target.setTransform(m_transform);
    m_target.setPen(Qt::NoPen);
    m_target.setBrush(brush);
    m_target.drawPath(area);
}

void ClippedPaintEngine::stroke(const QPainterPath &path)
{
    bool invertible = false;
    const QTransform toLogical = m_transform.inverted(&invertible);
    if (!invertible)
        return;
    // Where the clip cuts a line it ends flat, as on screen. Square ends of the line itself
    // are drawn as the length they add, so they are cut like the rest of it.
    QPen pen = m_pen;
    const bool squareEnds = pen.capStyle() == Qt::SquareCap;
    if (squareEnds)
        pen.setCapStyle(Qt::FlatCap);
    const double halfWidth = deviceHalfPenWidth();
    m_target.setTransform(m_transform);
    m_target.setPen(pen);
    m_target.setBrush(Qt::NoBrush);
    for (QPolygonF line : path.toSubpathPolygons(m_transform)) {
        if (squareEnds && line.size() >= 2 && line.first() != line.last()) {
            auto extend = [halfWidth](QPointF end, QPointF before) {
                const QLineF direction(before, end);
                return direction.length() > 0
                           ? end + (end - before) / direction.length() * halfWidth
                           : end;
            };
            line.first() = extend(line.first(), line.at(1));
            line.last() = extend(line.last(), line.at(line.size() - 2));
        }
        for (const QPolygonF &piece : clipPolyline(line, m_effective, m_effectiveRect))
            m_target.drawPolyline(toLogical.map(piece));
    }
}

void ClippedPaintEngine::drawPath(const QPainterPath &path)
{
    const bool pen = m_pen.style() != Qt::NoPen;
    const bool brush = m_brush.style() != Qt::NoBrush;
    if (path.isEmpty() || (!pen && !brush))
        return;
    QRectF reach = m_transform.mapRect(path.controlPointRect());
    if (pen) {
        const double margin = deviceHalfPenWidth() * kJoinReach + 1;
        reach.adjust(-margin, -margin, margin, margin);
    }
    const bool inside =
        m_effectiveRect ? m_effectiveRect->contains(reach) : m_effective.contains(reach);
    if (inside) {
        m_target.setTransform(m_transform);
        m_target.setPen(m_pen);
        m_target.setBrush(m_brush);
        m_target.drawPath(path);
        return;
    }
    const bool touches =
        m_effectiveRect ? m_effectiveRect->intersects(reach) : m_effective.intersects(reach);
    if (!touches)
        return;
    if (brush)
        fill(path);
    if (pen)
        stroke(path);
}

void ClippedPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    QPolygonF polygon;
    polygon.reserve(pointCount);
    for (int i = 0; i < pointCount; ++i)
        polygon << points[i];
    QPainterPath path;
    path.addPolygon(polygon);
    if (mode == PolylineMode) {
        const QBrush brush = std::exchange(m_brush, QBrush(Qt::NoBrush));
        drawPath(path);
        m_brush = brush;
        return;
    }
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    path.closeSubpath();
    drawPath(path);
}

void ClippedPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

void ClippedPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                                   Qt::ImageConversionFlags flags)
{
    const QRectF reach = m_transform.mapRect(r);
    const QRectF area = m_effectiveRect ? *m_effectiveRect : m_effective.boundingRect();
    const QRectF kept = reach.intersected(area);
    if (kept.isEmpty())
        return;
    m_target.setTransform(m_transform);
    bool invertible = false;
    const QTransform toLogical = m_transform.inverted(&invertible);
    if (kept == reach || !invertible || m_transform.type() > QTransform::TxScale ||
        r.width() <= 0 || r.height() <= 0) {
        m_target.drawImage(r, image, sr, flags);
        return;
    }
    // The part of the picture inside the clip, taken in proportion from its source. Only the
    // pixels of that part go on, as a picture of their own: SVG draws the whole of a picture
    // it is given, whatever part was asked for.
    const QRectF logical = toLogical.mapRect(kept);
    const double sx = sr.width() / r.width();
    const double sy = sr.height() / r.height();
    // An edge of the clip less than half a pixel of the device from a pixel edge of the
    // picture (the clip reaches half a pixel beyond the plot) is taken to lie on it.
    const double reachX = 0.5 * sx / std::max(m_transform.m11(), 1e-9);
    const double reachY = 0.5 * sy / std::max(m_transform.m22(), 1e-9);
    const auto snap = [](double v, double within) {
        const double whole = std::round(v);
        return std::abs(v - whole) < within ? whole : v;
    };
    const QRectF part(QPointF(snap(sr.x() + (logical.x() - r.x()) * sx, reachX),
                              snap(sr.y() + (logical.y() - r.y()) * sy, reachY)),
                      QPointF(snap(sr.x() + (logical.right() - r.x()) * sx, reachX),
                              snap(sr.y() + (logical.bottom() - r.y()) * sy, reachY)));
    const QRect whole = part.toAlignedRect().intersected(image.rect());
    if (QRectF(whole) == part) {
        const QRectF target(
            QPointF(r.x() + (part.left() - sr.x()) / sx, r.y() + (part.top() - sr.y()) / sy),
            QSizeF(part.width() / sx, part.height() / sy));
        m_target.drawImage(target, image.copy(whole), QRectF(QPointF(0, 0), whole.size()), flags);
        return;
    }
    // The clip cuts through pixels of the picture (a zoomed chart): the part is drawn here,
    // pixel for pixel of the device, and that goes on whole.
    const QRect device = kept.toAlignedRect();
    QImage piece(device.size(), QImage::Format_ARGB32_Premultiplied);
    piece.fill(Qt::transparent);
    {
        QPainter painter(&piece);
        painter.translate(-device.topLeft());
        painter.setTransform(m_transform, true);
        painter.drawImage(r, image, sr, flags);
    }
    m_target.drawImage(toLogical.mapRect(QRectF(device)), piece);
}

void ClippedPaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    const QRectF box(p.x(), p.y() - textItem.ascent(), std::max(textItem.width(), 1.0),
                     textItem.ascent() + textItem.descent());
    const QRectF reach = m_transform.mapRect(box);
    // Text is not cut: a run that shows at all is written whole.
    if (!(m_effectiveRect ? m_effectiveRect->intersects(reach) : m_effective.intersects(reach)))
        return;
    m_target.setTransform(m_transform);
    m_target.setPen(m_pen);
    m_target.setFont(textItem.font());
    m_target.drawText(p, textItem.text());
}

} // namespace qx7
