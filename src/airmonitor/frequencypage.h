#pragma once

#include "airmonitorpage.h"
#include "channelstatistics.h"
#include "frequencysweep.h"
#include "graphfile.h"
#include "sweephistory.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QCheckBox;
class QRadioButton;
class QToolButton;

namespace qx7 {

class ChannelComboBox;
class FrequencyChart;
class WaterfallView;

/// The frequency-domain page: a channel range measured at the source station or at the
/// destination of the route, drawn as level and peak bars against a threshold.
class FrequencyPage : public AirMonitorPage
{
    Q_OBJECT
public:
    struct Route
    {
        std::function<QByteArray()> routeString;
        std::function<int()> period;
    };
    struct Colors
    {
        QColor main, over, peak, start, end, thresholdLine, anaLine1, anaLine2, centreLine;
    };

    FrequencyPage(LinkEngine &engine, WindowHost &host, ChannelPlan &models,
                  QWidget *parent = nullptr);
    ~FrequencyPage() override;

    void setRoute(Route route) { m_route = std::move(route); }
    void setColors(const Colors &colors);

    void InitFreqGraph();
    void initGraph() override { InitFreqGraph(); }
    void measuringStationToSource();
    void pageEntered() override;
    /// The progress bar as LED segments or a point.
    void setPointBarStyle(bool point);
    /// The route was rebuilt: the destination is asked with its new period.
    void setRequestPeriod(int ms);
    /// A data frame of the destination's scan; false when it holds no scan of the model.
    bool destinationFrame(QByteArrayView payload);

    FrequencySweep &sweep() { return m_sweep; }
    const FrequencySweep &sweep() const { return m_sweep; }

    void writeHeader(const QString &line1, const QString &line2) override;
    int selectedPoint() const { return m_selectedPoint; }
    int startChannel() const;
    int endChannel() const;
    /// Shows a graph data file of this mode; the model is already the file's.
    void showGraphData(const graphfile::GraphData &file);
    /// Levels of the model's channels from MinCh on, drawn as a file's levels are.
    void showLevels(const QList<int> &levels);
    /// The average line shown (check box "平均値表示") in its colour.
    void setAverageColor(const QColor &color);
    bool averageShown() const;
    FrequencyChart *chart() const { return m_chart; }
    int selectedSeries() const { return m_selectedSeries; }

    // The air monitor over hours: the completed sweeps kept, the waterfall under the chart and
    // the statistics since the last peak clear. All of it is off until asked for.
    const SweepHistory &history() const { return m_history; }
    const ChannelStatistics &statistics() const { return m_statistics; }
    void setWaterfallShown(bool shown);
    /// The waterfall while it is shown.
    WaterfallView *waterfall() const { return m_waterfall.get(); }
    /// The rows the waterfall holds (SweepHistory::kMinRows..kMaxRows).
    void setWaterfallRows(int rows);
    int waterfallRows() const { return m_history.capacity(); }
    void setOccupancyShown(bool shown);
    /// The frequency text of a channel of the current model, as the readouts show it.
    QString frequencyText(int channel) const { return freqText(channel); }
    /// The current model's item in the model list.
    int modelItem() const;

signals:
    /// A completed sweep is in the history and the statistics (`row` is the newest).
    void sweepRecorded(const SweepRow &row);
    /// The statistics were cleared or count against a new threshold.
    void statisticsChanged();

private:
    void started() override;
    void stopped() override;
    void clearSelection() override;
    void recolour(double threshold) override;
    void rangeCheck(bool startChanged);
    void stationClicked(bool destination);
    void drawPeaks(int fromCh, int toCh, bool shown);
    void readout(int series, int channel);
    void drawAverages();
    QString freqText(int channel) const;
    void recordSweep();
    void clearStatistics();
    void drawOccupancy();

    FrequencySweep m_sweep;
    Route m_route;
    Colors m_colors;

    ChannelComboBox *m_startChannel = nullptr;
    ChannelComboBox *m_endChannel = nullptr;
    QRadioButton *m_source = nullptr;
    QRadioButton *m_destination = nullptr;
    QCheckBox *m_peakShow = nullptr;
    QToolButton *m_peakClear = nullptr;
    QCheckBox *m_averageShow = nullptr;
    QColor m_averageColor{255, 165, 0};
    FrequencyChart *m_chart = nullptr;

    int m_selectedSeries = 0;
    int m_selectedPoint = 0;

    SweepHistory m_history;
    ChannelStatistics m_statistics;
    std::unique_ptr<WaterfallView> m_waterfall;
};

} // namespace qx7
