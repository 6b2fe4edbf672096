#pragma once

#include "airmonitorpage.h"
#include "graphfile.h"
#include "timesampling.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class QSpinBox;

namespace qx7 {

class ChannelComboBox;
class TimeChart;

/// The time-domain page: the level of one channel at the source station, sample after
/// sample, drawn as an area against a threshold.
class TimePage : public AirMonitorPage
{
    Q_OBJECT
public:
    struct Colors
    {
        QColor main, over, start, end, thresholdLine, anaLine, centreLine, point, areaLine;
    };

    TimePage(LinkEngine &engine, WindowHost &host, ChannelPlan &models, QWidget *parent = nullptr);
    ~TimePage() override;

    void setColors(const Colors &colors);

    void InitTimeGraph();
    void initGraph() override { InitTimeGraph(); }
    /// The popup entry "ﾜﾝｽﾃｯﾌﾟ" (F9).
    QAction *oneStepAction() const { return m_oneStepAction; }

    TimeSampling &sampling() { return m_sampling; }
    const TimeSampling &sampling() const { return m_sampling; }

    void writeHeader(const QString &line1, const QString &line2) override;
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
    void started() override;
    void stopped() override;
    void clearSelection() override;
    void recolour(double threshold) override;
    void sampleCountChanged(int count);
    void modeChanged(int mode);
    void channelChanged(int channel);
    void readout(int sample);
    void blankGraph();
    void drawSample(int sample, int level);
    QString freqText(int channel) const;

    TimeSampling m_sampling;
    Colors m_colors;

    QButtonGroup *m_mode = nullptr;
    ChannelComboBox *m_channel = nullptr;
    QSpinBox *m_sampleCount = nullptr;
    QSpinBox *m_sampleTime = nullptr;
    QPushButton *m_oneStep = nullptr;
    QAction *m_oneStepAction = nullptr;
    QCheckBox *m_areaLine = nullptr;
    QCheckBox *m_points = nullptr;
    TimeChart *m_chart = nullptr;

    int m_selectedSeries = 0;
    int m_selectedSample = 0;
    int m_minTm = 0;
};

} // namespace qx7
