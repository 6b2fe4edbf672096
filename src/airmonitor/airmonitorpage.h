#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QSlider;

namespace qx7 {

class AirChart;
class ChannelPlan;
class LedProgressBar;
class LinkEngine;
class WindowHost;
class TwoStateButton;

/// What both air-monitor pages share: the start/stop button, a row of controls ending in the
/// progress bar, the threshold slider beside the chart, and the overlay options. A page adds
/// its own controls and chart and says what starting, stopping and a threshold change do.
class AirMonitorPage : public QWidget
{
    Q_OBJECT
public:
    ~AirMonitorPage() override;

    /// Called with false while a measurement runs: the other main pages (and, for the
    /// frequency domain, the route panel).
    void setOthersEnabled(std::function<void(bool)> othersEnabled);

    /// The graph for the model now selected.
    virtual void initGraph() = 0;
    void stopMeasurement();
    void setControlsEnabled(bool on);
    void setStartEnabled(bool on);
    /// The page became the one the receive side serves.
    virtual void pageEntered();
    /// The view options of the popup menu: centre line full or as two marks, the analysis
    /// cross-hair drawn or not.
    void setCentreLineShown(bool shown);
    void setAnalysisLineShown(bool shown);
    /// "書込み": header lines 1 and 2 as given, line 3 the readout of the selection.
    virtual void writeHeader(const QString &line1, const QString &line2) = 0;

    AirChart *chart() const { return m_airChart; }

protected:
    AirMonitorPage(LinkEngine &engine, WindowHost &host, ChannelPlan &models,
                   const QString &startButtonName, const QString &progressName,
                   QWidget *parent = nullptr);

    /// The row the start button opens; the page's own controls go after it.
    QHBoxLayout *controlRow() const { return m_controls; }
    /// A caption naming `field` and the field, next in the control row.
    void addLabelled(const char *caption, QWidget *field);
    /// Closes the control row with the progress bar and puts `chart` beside the slider.
    void placeChart(AirChart *chart);
    /// The background gradient, the threshold line's and the centre line's colours.
    void setOverlayColors(const QColor &start, const QColor &end, const QColor &thresholdLine,
                          const QColor &centreLine);
    /// Draws the bars or samples of the measured range again against `threshold`.
    virtual void recolour(double threshold) = 0;
    virtual void started() = 0;
    virtual void stopped() = 0;
    /// The readout selection ends with each start and stop.
    virtual void clearSelection() = 0;

    /// The threshold line again and the range recoloured, as moving the slider does.
    void redrawThreshold();
    void enableOthers(bool on);

    LinkEngine &m_engine;
    WindowHost &m_host;
    ChannelPlan &m_models;
    TwoStateButton *m_startButton = nullptr;
    LedProgressBar *m_progress = nullptr;
    QSlider *m_threshold = nullptr;

private:
    void switched(bool on);
    void thresholdMoved();

    std::function<void(bool)> m_othersEnabled;
    QHBoxLayout *m_controls = nullptr;
    QHBoxLayout *m_graphRow = nullptr;
    AirChart *m_airChart = nullptr;
    QColor m_thresholdLineColor = Qt::blue;
    QColor m_centreLineColor = Qt::gray;
    bool m_centreLine = true;
};

} // namespace qx7
