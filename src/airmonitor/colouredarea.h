#pragma once

#include <qcustomplot.h>

#include <QList>

namespace qx7 {

/// An area under a line of samples, filled down to the bottom of the value axis, each stretch
/// from one sample to the next in the colour of its first sample; border lines and 3 x 3
/// point markers can be switched on.
class ColouredArea : public QCPGraph
{
    Q_OBJECT
public:
    ColouredArea(QCPAxis *keyAxis, QCPAxis *valueAxis);

    void setPointColor(int index, const QColor &color);
    void setAllColors(const QColor &color, int count);
    QColor pointColor(int index) const;
    void setBorderLines(bool on, const QColor &color);
    void setMarkers(bool on, const QColor &fill);
    /// 0: a flat area; otherwise a band this percent of the plot area deep behind it.
    void setDepthPercent(int percent) { m_depthPercent = percent; }
    bool borderLines() const { return m_borderLines; }
    bool markers() const { return m_markers; }

protected:
    void draw(QCPPainter *painter) override;

private:
    QList<QColor> m_colors;
    int m_depthPercent = 0;
    bool m_borderLines = false;
    QColor m_borderColor = Qt::black;
    bool m_markers = false;
    QColor m_markerFill = Qt::blue;
};

} // namespace qx7
