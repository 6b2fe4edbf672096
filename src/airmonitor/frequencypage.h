#pragma once

#include "frequencysweep.h"
#include "graphfile.h"

#include <QByteArray>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QSlider;
class QToolButton;

namespace qx7 {

class ChannelComboBox;
class ChannelPlan;
class FrequencyChart;
class LinkEngine;
class WindowHost;
class TwoStateButton;

/// The frequency-domain page: a channel range measured at the source station or at the
/// destination of the route, drawn as level and peak bars against a threshold.
class FrequencyPage : public QWidget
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

    /// Called with false while a measurement runs: the other pages and the route panel.
    void setOthersEnabled(std::function<void(bool)> othersEnabled);
    void setRoute(Route route) { m_route = std::move(route); }
    void setColors(const Colors &colors);

    void InitFreqGraph();
    void stopMeasurement();
    void setControlsEnabled(bool on);
    void setStartEnabled(bool on);
    void measuringStationToSource();
    /// The page became the one the receive side serves.
    void pageEntered();
    /// The view options of the popup menu: centre line full or as two marks, the analysis
    /// cross-hair drawn or not, the progress bar as LED segments or a point.
    void setCentreLineShown(bool shown);
    void setAnalysisLineShown(bool shown);
    void setPointBarStyle(bool point);
    /// The route was rebuilt: the destination is asked with its new period.
    void setRequestPeriod(int ms);
    /// A data frame of the destination's scan; false when it holds no scan of the model.
    bool destinationFrame(QByteArrayView payload);

    FrequencySweep &sweep() { return m_sweep; }
    const FrequencySweep &sweep() const { return m_sweep; }

    /// "書込み": header lines 1 and 2 as given, line 3 the readout of the selected bar.
    void writeHeader(const QString &line1, const QString &line2);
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

private:
    void switched(bool on);
    void start();
    void rangeCheck(bool startChanged);
    void stationClicked(bool destination);
    void drawRange();
    void drawPeaks(bool shown);
    void thresholdChanged(int value);
    void readout(int series, int channel);
    void clearSelection();
    void drawAverages();
    int modelItem() const;
    QString freqText(int channel) const;

    LinkEngine &m_engine;
    WindowHost &m_host;
    ChannelPlan &m_models;
    FrequencySweep m_sweep;
    Route m_route;
    Colors m_colors;
    std::function<void(bool)> m_othersEnabled;

    TwoStateButton *m_startButton = nullptr;
    ChannelComboBox *m_startChannel = nullptr;
    ChannelComboBox *m_endChannel = nullptr;
    QRadioButton *m_source = nullptr;
    QRadioButton *m_destination = nullptr;
    QCheckBox *m_peakShow = nullptr;
    QToolButton *m_peakClear = nullptr;
    QCheckBox *m_averageShow = nullptr;
    QColor m_averageColor{255, 165, 0};
    QProgressBar *m_progress = nullptr;
    QSlider *m_threshold = nullptr;
    FrequencyChart *m_chart = nullptr;

    int m_selectedSeries = 0;
    int m_selectedPoint = 0;
    bool m_analysisLine = true;
    bool m_centreLine = true;
    bool m_filling = false;
};

} // namespace qx7
