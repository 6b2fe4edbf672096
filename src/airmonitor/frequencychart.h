#pragma once

#include "airchart.h"

namespace qx7 {

class ColouredBars;

/// The frequency-domain chart ("Chart1"): a level bar and, behind it, a peak bar for each of
/// the channels 0..79 (point index = channel), over the model's channel range.
class FrequencyChart : public AirChart
{
    Q_OBJECT
public:
    /// Readout selections as the page keeps them.
    static constexpr int kLevelSeries = 1;
    static constexpr int kPeakSeries = 3;

    explicit FrequencyChart(QWidget *parent = nullptr);

    /// The channels shown, also where undoing a zoom returns.
    void setChannelRange(int minCh, int maxCh);
    QCPRange channelRange() const;
    void setLevel(int channel, double level, const QColor &color);
    void setPeak(int channel, double level);
    double level(int channel) const;
    double peak(int channel) const;
    QColor levelColor(int channel) const;
    void setPeakColor(const QColor &color);
    void setBarWidthPercent(int percent);

    /// The average trace: a line over the bars; a channel without a value leaves a gap.
    void setAverage(int channel, std::optional<double> level);
    std::optional<double> average(int channel) const;
    void setAverageShown(bool shown, const QColor &color);
    bool averageShown() const;

    /// The occupancy trace: the share of sweeps at or over the threshold, 0..100 % on an
    /// axis of its own at the right; a channel without sweeps leaves a gap.
    void setOccupancy(int channel, std::optional<double> percent);
    std::optional<double> occupancy(int channel) const;
    void setOccupancyShown(bool shown);
    bool occupancyShown() const;

protected:
    double seriesLevel(int series, double key) const override;

signals:
    /// A bar was clicked: kLevelSeries or kPeakSeries and its channel.
    void barClicked(int series, int channel);

private:
    void addAverageTrace();
    void addOccupancyTrace();

    ColouredBars *m_levels = nullptr;
    ColouredBars *m_peaks = nullptr;
    QCPGraph *m_average = nullptr;
    QCPGraph *m_occupancy = nullptr;
};

} // namespace qx7
