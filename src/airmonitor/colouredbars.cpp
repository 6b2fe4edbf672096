#include "colouredbars.h"

namespace qx7 {

ColouredBars::ColouredBars(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPBars(keyAxis, valueAxis)
{}

void ColouredBars::setBarColor(int index, const QColor &color)
{
    if (index < 0)
        return;
    if (index >= m_colors.size())
        m_colors.resize(index + 1);
    m_colors[index] = color;
}

void ColouredBars::setAllColors(const QColor &color)
{
    m_colors.fill(color, data()->size());
}

QColor ColouredBars::barColor(int index) const
{
    return index >= 0 && index < m_colors.size() ? m_colors.at(index) : brush().color();
}

void ColouredBars::draw(QCPPainter *painter)
{
    if (!mKeyAxis || !mValueAxis || mDataContainer->isEmpty())
        return;
    QCPBarsDataContainer::const_iterator begin;
    QCPBarsDataContainer::const_iterator end;
    getVisibleDataBounds(begin, end);
    applyDefaultAntialiasingHint(painter);
    painter->setPen(pen());
    for (auto it = begin; it != end; ++it) {
        const int index = static_cast<int>(it - mDataContainer->constBegin());
        const QColor color = index < m_colors.size() && m_colors.at(index).isValid()
                                 ? m_colors.at(index)
                                 : brush().color();
        painter->setBrush(color);
        painter->drawPolygon(getBarRect(it->key, it->value));
    }
}

} // namespace qx7
