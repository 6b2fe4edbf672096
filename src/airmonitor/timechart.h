#pragma once

#include "airchart.h"

namespace qx7 {

class ColouredArea;

/// The time-domain chart ("Chart2"): an area over the samples 0..5000, a colour per sample,
/// shown over samples 1..N.
class TimeChart : public AirChart
{
    Q_OBJECT
public:
    explicit TimeChart(QWidget *parent = nullptr);

    void setSampleRange(int count);
    QCPRange sampleRange() const { return xAxis->range(); }
    void setSample(int sample, double level, const QColor &color);
    double sample(int sample) const;
    QColor sampleColor(int sample) const;
    /// Every sample back to -140 in `color`.
    void blank(const QColor &color);
    void setBorderLines(bool on, const QColor &color);
    void setMarkers(bool on, const QColor &fill);

signals:
    void pointClicked(int sample);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ColouredArea *m_area = nullptr;
};

} // namespace qx7
