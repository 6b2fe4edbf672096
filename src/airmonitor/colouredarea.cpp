/*
 * ColouredArea replaces QCPGraph's drawing with its own. Each stretch between two visible samples
 * is filled down to the bottom of the value axis in the colour held at the first sample's data
 * index. With a depth set, a lighter band is painted first, behind the front stretches. An
 * optional polyline and optional disc markers follow on top. The colour list runs parallel to the
 * data indices: it is sized by setAllColors and then edited per point with setPointColor.
 */
#include "colouredarea.h"

#include "chartdepth.h"

namespace qx7 {

namespace {
// The marker's diameter in pixels; it is drawn with half this as radius.
constexpr double kMarkerSize = 3.0;
} // namespace

ColouredArea::ColouredArea(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPGraph(keyAxis, valueAxis)
{}

void ColouredArea::setPointColor(int index, const QColor &color)
{
    // Only indices already in the list are changed, so setAllColors must size the list first; any
    // other index is ignored.
    if (index >= 0 && index < m_colors.size())
        m_colors[index] = color;
}

void ColouredArea::setAllColors(const QColor &color, int count)
{
    // Replaces the list with count copies of the colour, resizing it to count.
    m_colors.fill(color, count);
}

QColor ColouredArea::pointColor(int index) const
{
    // An index outside the list gives an invalid QColor.
    return index >= 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
}

void ColouredArea::setBorderLines(bool on, const QColor &color)
{
    m_borderLines = on;
    m_borderColor = color;
}

void ColouredArea::setMarkers(bool on, const QColor &fill)
{
    m_markers = on;
    m_markerFill = fill;
}

void ColouredArea::draw(QCPPainter *painter)
{
    if (!mKeyAxis || !mValueAxis || mDataContainer->isEmpty())
        return;
    QCPAxis *keyAxis = mKeyAxis.data();
    QCPAxis *valueAxis = mValueAxis.data();
    const QCPRange keys = keyAxis->range();
    // QCustomPlot's findBegin and findEnd widen the range by one point on each side, so stretches
    // that cross the axis edges are still drawn.
    auto begin = mDataContainer->findBegin(keys.lower);
    auto end = mDataContainer->findEnd(keys.upper);
    // The pixel row of the value axis' lower bound, so the fill always reaches the visible bottom,
    // whatever the data.
    const double base = valueAxis->coordToPixel(valueAxis->range().lower);
    auto pixel = [&](const QCPGraphData &d) {
        return QPointF(keyAxis->coordToPixel(d.key), valueAxis->coordToPixel(d.value));
    };

    painter->setAntialiasing(false);
    painter->setPen(Qt::NoPen);
    if (m_depthPercent > 0) {
        // The top of the area drawn back into the depth, behind the front.
        const QPointF depth = chartdepth::offset(keyAxis->axisRect()->rect(), m_depthPercent);
        // Stops one short of the last point so that it + 1 is valid. The index counts from the
        // container start, so colours follow data indices, not visible positions.
        for (auto it = begin; it != end && it + 1 != mDataContainer->constEnd(); ++it) {
            const int index = static_cast<int>(it - mDataContainer->constBegin());
            const QPointF a = pixel(*it);
            const QPointF b = pixel(*(it + 1));
            // Drawn before the front loop, 30 % lighter, so the front stretches cover the lower
            // edge of the band.
            painter->setBrush(pointColor(index).lighter(130));
            painter->drawPolygon(QPolygonF{a, a + depth, b + depth, b});
        }
    }
    for (auto it = begin; it != end && it + 1 != mDataContainer->constEnd(); ++it) {
        const int index = static_cast<int>(it - mDataContainer->constBegin());
        const QPointF a = pixel(*it);
        const QPointF b = pixel(*(it + 1));
        painter->setBrush(pointColor(index));
        // A trapezoid: down to the base under a, up to a, across to b, down to the base under b.
        const QPolygonF stretch{QPointF(a.x(), base), a, b, QPointF(b.x(), base)};
        painter->drawPolygon(stretch);
    }
    if (m_borderLines) {
        QPolygonF line;
        // Unlike the stretches, this includes the last visible point.
        for (auto it = begin; it != end; ++it)
            line << pixel(*it);
        painter->setPen(QPen(m_borderColor, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(line);
    }
    if (m_markers) {
        painter->setPen(QPen(m_markerFill.darker(), 1));
        painter->setBrush(m_markerFill);
        for (auto it = begin; it != end; ++it)
            painter->drawEllipse(pixel(*it), kMarkerSize / 2, kMarkerSize / 2);
    }
}

} // namespace qx7
