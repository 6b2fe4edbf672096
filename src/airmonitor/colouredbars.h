#pragma once

#include <qcustomplot.h>

#include <QList>

namespace qx7 {

/// Bars with a colour of their own each (the bar at data index i takes colour i; bars
/// without one take the series' brush).
class ColouredBars : public QCPBars
{
    Q_OBJECT
public:
    ColouredBars(QCPAxis *keyAxis, QCPAxis *valueAxis);

    void setBarColor(int index, const QColor &color);
    void setAllColors(const QColor &color);
    QColor barColor(int index) const;
    /// 0: flat bars; otherwise boxes this percent of the plot area deep.
    void setDepthPercent(int percent) { m_depthPercent = percent; }

protected:
    void draw(QCPPainter *painter) override;

private:
    QList<QColor> m_colors;
    int m_depthPercent = 0;
};

} // namespace qx7
