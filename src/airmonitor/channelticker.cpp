#include "channelticker.h"

#include <QFontMetrics>

#include <array>

namespace qx7 {

namespace {
constexpr std::array kSteps{1, 2, 5, 10, 20, 50, 100};
// Clear space between two labels, so that "10" "11" do not read as "1011".
constexpr int kLabelGap = 5;
} // namespace

ChannelTicker::ChannelTicker(QCPAxis *axis)
    : m_axis(axis)
{}

double ChannelTicker::getTickStep(const QCPRange &range)
{
    // The plot asks for the ticks before it lays the axis out again, so the axis' own width
    // may still be the one before a resize; the viewport already has the new width.
    QCPAxisRect *rect = m_axis->axisRect();
    const int length =
        m_axis->parentPlot()->viewport().width() - rect->margins().left() - rect->margins().right();
    if (length <= 0 || range.size() <= 0)
        return kSteps.front();
    const QFontMetrics metrics(m_axis->tickLabelFont());
    const int label = std::max(metrics.horizontalAdvance(QString::number(qRound(range.lower))),
                               metrics.horizontalAdvance(QString::number(qRound(range.upper)))) +
                      kLabelGap;
    const double perChannel = length / range.size();
    for (int step : kSteps) {
        if (step * perChannel >= label)
            return step;
    }
    return kSteps.back();
}

int ChannelTicker::getSubTickCount(double tickStep)
{
    return qMax(qRound(tickStep) - 1, 0);
}

} // namespace qx7
