/*
 * ColouredBars takes over QCPBars' drawing so that every visible bar has its own colour, looked up
 * by data index, with the series brush as the fallback. With a depth set, each bar becomes a box.
 * Its lighter top and darker right side are drawn before its front, left to right. setAllColors
 * sizes the list to the data, and setBarColor grows it on demand.
 */
#include "colouredbars.h"

#include "chartdepth.h"

namespace qx7 {

ColouredBars::ColouredBars(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPBars(keyAxis, valueAxis)
{}

void ColouredBars::setBarColor(int index, const QColor &color)
{
    // A negative index is ignored. Growing the list leaves invalid colours in between, and draw
    // paints those in the brush colour.
    if (index < 0)
        return;
    if (index >= m_colors.size())
        m_colors.resize(index + 1);
    m_colors[index] = color;
}

void ColouredBars::setAllColors(const QColor &color)
{
    // Sized to the current data count, so this should follow setData.
    m_colors.fill(color, data()->size());
}

QColor ColouredBars::barColor(int index) const
{
    // An index outside the list gives the brush colour; an entry inside it is returned as it
    // stands.
    return index >= 0 && index < m_colors.size() ? m_colors.at(index) : brush().color();
}

void ColouredBars::draw(QCPPainter *painter)
{
    if (!mKeyAxis || !mValueAxis || mDataContainer->isEmpty())
        return;
    QCPBarsDataContainer::const_iterator begin;
    QCPBarsDataContainer::const_iterator end;
    // QCPBars' own helper yields the bars whose keys lie in the visible key range.
    getVisibleDataBounds(begin, end);
    applyDefaultAntialiasingHint(painter);
    painter->setPen(pen());
    const QPointF depth = chartdepth::offset(mKeyAxis->axisRect()->rect(), m_depthPercent);
    // Left to right: a box's front hides the side of the box before it.
    for (auto it = begin; it != end; ++it) {
        const int index = static_cast<int>(it - mDataContainer->constBegin());
        // An index outside the list or an invalid entry falls back to the series brush.
        const QColor color = index < m_colors.size() && m_colors.at(index).isValid()
                                 ? m_colors.at(index)
                                 : brush().color();
        const QRectF front = getBarRect(it->key, it->value);
        if (m_depthPercent > 0) {
            // Top face 30 % lighter, right face darker by a factor of 1.4.
            painter->setBrush(color.lighter(130));
            painter->drawPolygon(QPolygonF{front.topLeft(), front.topLeft() + depth,
                                           front.topRight() + depth, front.topRight()});
            painter->setBrush(color.darker(140));
            painter->drawPolygon(QPolygonF{front.topRight(), front.topRight() + depth,
                                           front.bottomRight() + depth, front.bottomRight()});
        }
        painter->setBrush(color);
        painter->drawPolygon(front);
    }
}

} // namespace qx7
