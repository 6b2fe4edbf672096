#pragma once

#include "graphfile.h"
#include "timesampling.h"

#include <QWidget>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;

namespace qx7 {

class ChannelComboBox;
class ChannelPlan;
class LinkEngine;
class WindowHost;
class TimeChart;
class TwoStateButton;

/// The time-domain page: the level of one channel at the source station, sample after
/// sample, drawn as an area against a threshold.
class TimePage : public QWidget
{
    Q_OBJECT
public:
    struct Colors
    {
        QColor main, over, start, end, thresholdLine, anaLine, centreLine, point, areaLine;
    };

    TimePage(LinkEngine &engine, WindowHost &host, ChannelPlan &models, QWidget *parent = nullptr);
    ~TimePage() override;

    void setOthersEnabled(std::function<void(bool)> othersEnabled);
    void setColors(const Colors &colors);

    void InitTimeGraph();
    void stopMeasurement();
    void setControlsEnabled(bool on);
    void setStartEnabled(bool on);
    void pageEntered();
    /// The view options of the popup menu: centre line full or as two marks, the analysis
    /// cross-hair drawn or not.
    void setCentreLineShown(bool shown);
    void setAnalysisLineShown(bool shown);
    /// The popup entry "ﾜﾝｽﾃｯﾌﾟ" (F9).
    QAction *oneStepAction() const { return m_oneStepAction; }

    TimeSampling &sampling() { return m_sampling; }
    const TimeSampling &sampling() const { return m_sampling; }

    /// "書込み": header lines 1 and 2 as given, line 3 the readout of the selected sample.
    void writeHeader(const QString &line1, const QString &line2);
    int selectedSample() const { return m_selectedSample; }
    int channel() const;
    /// The first sample a graph data file holds (0 unless a loaded file said otherwise).
    int minTm() const { return m_minTm; }
    /// Shows a graph data file of this mode; the model is already the file's.
    void showGraphData(const graphfile::GraphData &file);
    /// Levels of samples from MinTm on, drawn as a file's levels are.
    void showLevels(const QList<int> &levels);
    TimeChart *chart() const { return m_chart; }

private:
    void switched(bool on);
    void sampleCountChanged(int count);
    void modeChanged(int mode);
    void channelChanged(int channel);
    void thresholdChanged(int value);
    void readout(int sample);
    void blankGraph();
    void drawSample(int sample, int level);
    QString freqText(int channel) const;

    LinkEngine &m_engine;
    WindowHost &m_host;
    ChannelPlan &m_models;
    TimeSampling m_sampling;
    Colors m_colors;
    std::function<void(bool)> m_othersEnabled;

    TwoStateButton *m_startButton = nullptr;
    QButtonGroup *m_mode = nullptr;
    ChannelComboBox *m_channel = nullptr;
    QSpinBox *m_sampleCount = nullptr;
    QSpinBox *m_sampleTime = nullptr;
    QPushButton *m_oneStep = nullptr;
    QAction *m_oneStepAction = nullptr;
    QCheckBox *m_areaLine = nullptr;
    QCheckBox *m_points = nullptr;
    QProgressBar *m_progress = nullptr;
    QSlider *m_threshold = nullptr;
    TimeChart *m_chart = nullptr;

    int m_selectedSeries = 0;
    int m_selectedSample = 0;
    bool m_analysisLine = true;
    bool m_centreLine = true;
    int m_minTm = 0;
};

} // namespace qx7
