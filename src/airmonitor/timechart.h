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
    /// The one series, as readout selections name it.
    static constexpr int kSampleSeries = 1;

    explicit TimeChart(QWidget *parent = nullptr);

    /// Samples 1..count shown, also where undoing a zoom returns.
    void setSampleRange(int count) { setSampleRange(1, count); }
    /// Samples first..last shown (a graph loaded from a file may start later than 1).
    void setSampleRange(int first, int last);
    QCPRange sampleRange() const { return xAxis->range(); }
    void setSample(int sample, double level, const QColor &color);
    double sample(int sample) const;
    QColor sampleColor(int sample) const;
    /// Every sample back to -140 in `color`.
    void blank(const QColor &color);
    void setBorderLines(bool on, const QColor &color);
    void setMarkers(bool on, const QColor &fill);

signals:
    /// A left click (not a drag) on or just above a sample's area.
    void pointClicked(int sample);

protected:
    double seriesLevel(int series, double key) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ColouredArea *m_area = nullptr;
    std::optional<QPoint> m_pressAt;
};

} // namespace qx7
