/*
 * ChartOverlay paints the threshold line, the centre line (or its two V marks) and the analysis
 * cross-hair on a layer of its own above "main", so they land over the data at every redraw. It
 * reads the cross-hair's level through the level source each time it draws. ChartWalls paints a
 * floor band and a left wall band on the "grid" layer, using the same chartdepth offset that the
 * 3D series use, and draws nothing while its depth is 0. Both switch antialiasing off so their
 * 1-pixel lines fall on whole pixels.
 */
#include "chartoverlay.h"

#include "airlevels.h"
#include "chartdepth.h"

namespace qx7 {

namespace {
// In pixels: each arm of a V mark starts 3 px to either side of the centre at the plot edge and
// meets the other arm 8 px inside it.
constexpr int kMarkHalfWidth = 3;
constexpr int kMarkDepth = 8;
} // namespace

ChartOverlay::ChartOverlay(QCustomPlot *plot)
    : QCPLayerable(plot, QStringLiteral("overlay"))
{
    // The base constructor names the layer before it may exist. The layer is made once per plot,
    // directly above "main", and setLayer then puts this item on it.
    if (!plot->layer(QStringLiteral("overlay")))
        plot->addLayer(QStringLiteral("overlay"), plot->layer(QStringLiteral("main")),
                       QCustomPlot::limAbove);
    setLayer(QStringLiteral("overlay"));
}

// Only stores the values; they show at the next redraw.
void ChartOverlay::setThreshold(int wholeDbm, const QColor &color)
{
    m_threshold = wholeDbm;
    m_thresholdColor = color;
}

void ChartOverlay::setCentreLine(bool full, const QColor &color)
{
    m_fullCentreLine = full;
    m_centreColor = color;
}

// Gives nothing in three cases: no selection, the analysis line switched off, or no level source.
// Otherwise the level is fetched afresh through the callback.
std::optional<double> ChartOverlay::crossHairLevel() const
{
    if (!m_crossHair || !m_crossHairShown || !m_levelAt)
        return std::nullopt;
    const double level = m_levelAt(m_crossHair->series, m_crossHair->key);
    // An empty bar or sample has nothing to point at.
    if (level <= airlevel::EmptyLevel)
        return std::nullopt;
    return level;
}

void ChartOverlay::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    painter->setAntialiasing(false);
}

void ChartOverlay::draw(QCPPainter *painter)
{
    // The plot's first axis rect; without one nothing is drawn.
    QCPAxisRect *rect = mParentPlot->axisRect();
    if (!rect)
        return;
    const QRect area = rect->rect();
    QCPAxis *keyAxis = rect->axis(QCPAxis::atBottom);
    QCPAxis *valueAxis = rect->axis(QCPAxis::atLeft);
    painter->save();
    painter->setClipRect(area.adjusted(0, 0, 1, 1));

    painter->setPen(QPen(m_thresholdColor, 1));
    // The whole-dBm threshold is mapped to a pixel row by the value axis; a row outside the plot
    // area is removed by the clip.
    const int y = qRound(valueAxis->coordToPixel(m_threshold));
    painter->drawLine(QPoint(area.left(), y), QPoint(area.right(), y));

    painter->setPen(QPen(m_centreColor, 1));
    // The centre is the middle of the pixel area, not a key: a left edge of 50 and a width of 400
    // give x = 250.
    const int xc = area.left() + area.width() / 2;
    if (m_fullCentreLine) {
        painter->drawLine(QPoint(xc, area.top()), QPoint(xc, area.bottom()));
    } else {
        // Two V marks point inward, one from the top edge and one from the bottom, each meeting
        // kMarkDepth pixels in.
        const int top = area.top();
        const int bottom = area.bottom();
        painter->drawLine(QPoint(xc + kMarkHalfWidth, top), QPoint(xc, top + kMarkDepth));
        painter->drawLine(QPoint(xc - kMarkHalfWidth, top), QPoint(xc, top + kMarkDepth));
        painter->drawLine(QPoint(xc + kMarkHalfWidth, bottom), QPoint(xc, bottom - kMarkDepth));
        painter->drawLine(QPoint(xc - kMarkHalfWidth, bottom), QPoint(xc, bottom - kMarkDepth));
    }

    // The vertical line goes through the selected key and the horizontal line through the level
    // read now, so the cross-hair follows a bar whose value changes.
    if (const std::optional<double> level = crossHairLevel()) {
        painter->setPen(QPen(m_crossHair->color, 1));
        const int x = qRound(keyAxis->coordToPixel(m_crossHair->key));
        const int yh = qRound(valueAxis->coordToPixel(*level));
        painter->drawLine(QPoint(x, area.top()), QPoint(x, area.bottom()));
        painter->drawLine(QPoint(area.left(), yh), QPoint(area.right(), yh));
    }
    painter->restore();
}

ChartWalls::ChartWalls(QCustomPlot *plot)
    : QCPLayerable(plot, QStringLiteral("grid"))
{}

void ChartWalls::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    painter->setAntialiasing(false);
}

void ChartWalls::draw(QCPPainter *painter)
{
    QCPAxisRect *rect = mParentPlot->axisRect();
    // A depth of 0 or less means a flat chart, with no walls.
    if (!rect || m_depthPercent <= 0)
        return;
    const QRectF area = rect->rect();
    // For example, a 400 x 300 area at 10 % gives 30 px of depth, which becomes about 21 px right
    // and 21 px up.
    const QPointF depth = chartdepth::offset(rect->rect(), m_depthPercent);
    painter->save();
    // The back edges, pushed up and to the right, would reach past the plot area; the clip trims
    // them.
    painter->setClipRect(area);
    painter->setPen(QPen(QColor(96, 96, 96), 1));
    painter->setBrush(QColor(128, 128, 128, 72));
    // Floor: a band running back from the bottom edge. Left wall: a band running back from the
    // left edge.
    painter->drawPolygon(QPolygonF{area.bottomLeft(), area.bottomLeft() + depth,
                                   area.bottomRight() + depth, area.bottomRight()});
    painter->drawPolygon(QPolygonF{area.bottomLeft(), area.topLeft(), area.topLeft() + depth,
                                   area.bottomLeft() + depth});
    painter->restore();
}

} // namespace qx7
