/*
 * Base widget for the two air monitor pages. The constructor builds the start/stop button, the LED
 * progress bar and a vertical threshold slider, and lays them out in a control row above a graph
 * row. A subclass adds its fields with addLabelled and then calls placeChart. placeChart must come
 * before setOverlayColors, a threshold move, a start or stop, or the overlay setters, because
 * these use the chart without checking for null. The button's switched signal clears the selection
 * and then calls the subclass's started or stopped. Every slider change redraws the threshold line
 * and calls recolour.
 */
#include "airmonitorpage.h"

#include "link/uitext.h"

#include "airchart.h"
#include "airlevels.h"
#include "ledprogressbar.h"
#include "texts.h"

#include "link/linkengine.h"
#include "widgets/twostatebutton.h"
#include "widgets/warningbeep.h"
#include "widgets/windowhost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace qx7 {

namespace {

// How far, in dBm, a page-up or page-down click moves the threshold slider.
constexpr int kThresholdPageStep = 5;
} // namespace

AirMonitorPage::AirMonitorPage(LinkEngine &engine, WindowHost &host, ChannelPlan &models,
                               const QString &startButtonName, const QString &progressName,
                               QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_host(host)
    , m_models(models)
{
    m_startButton =
        new TwoStateButton(uiText(airmonitortexts::kStart), uiText(airmonitortexts::kStop));
    m_startButton->setObjectName(startButtonName);
    m_startButton->setToolTip(uiText(airmonitortexts::kStartHint));
    m_startButton->setOnTextColor(Qt::red);
    m_startButton->setOffTextColor(Qt::blue);

    m_progress = new LedProgressBar;
    m_progress->setObjectName(progressName);
    m_progress->setToolTip(uiText(airmonitortexts::kProgressHint));
    m_progress->setTextVisible(false);

    m_threshold = new QSlider(Qt::Vertical);
    // The slider is named by its translated caption, which also serves as its accessible name and
    // tooltip.
    m_threshold->setObjectName(uiText(airmonitortexts::kThreshold));
    m_threshold->setAccessibleName(uiText(airmonitortexts::kThreshold));
    m_threshold->setToolTip(uiText(airmonitortexts::kThreshold));
    // The slider spans the level axis, -140 to -60 dBm, and starts at -100.
    m_threshold->setRange(airlevel::kAxisMin, airlevel::kAxisMax);
    m_threshold->setPageStep(kThresholdPageStep);
    m_threshold->setValue(airlevel::kDefaultThreshold);

    m_controls = new QHBoxLayout;
    m_controls->addWidget(m_startButton);
    m_graphRow = new QHBoxLayout;
    m_graphRow->addWidget(m_threshold);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(m_controls);
    layout->addLayout(m_graphRow, 1);

    connect(m_startButton, &TwoStateButton::switched, this, &AirMonitorPage::switched);
    // Outside command mode a click only beeps and shows a message; this handler does not change
    // the button's state.
    connect(m_startButton, &QPushButton::clicked, this, [this] {
        if (!m_engine.commandMode()) {
            warningBeep();
            m_host.showMessage(uiText(airmonitortexts::kCommandModeWarning));
        }
    });
    connect(m_threshold, &QSlider::valueChanged, this, &AirMonitorPage::thresholdMoved);
}

AirMonitorPage::~AirMonitorPage() = default;

void AirMonitorPage::addLabelled(const char *caption, QWidget *field)
{
    auto *label = new QLabel(uiText(caption));
    label->setBuddy(field);
    m_controls->addWidget(label);
    m_controls->addWidget(field);
}

void AirMonitorPage::placeChart(AirChart *chart)
{
    m_airChart = chart;
    // Added after the page's own fields with stretch 1, so the progress bar closes the control row
    // and takes its spare width.
    m_controls->addWidget(m_progress, 1);
    m_graphRow->addWidget(chart, 1);
}

void AirMonitorPage::setOthersEnabled(std::function<void(bool)> othersEnabled)
{
    m_othersEnabled = std::move(othersEnabled);
}

void AirMonitorPage::enableOthers(bool on)
{
    if (m_othersEnabled)
        m_othersEnabled(on);
}

void AirMonitorPage::setOverlayColors(const QColor &start, const QColor &end,
                                      const QColor &thresholdLine, const QColor &centreLine)
{
    m_thresholdLineColor = thresholdLine;
    m_centreLineColor = centreLine;
    m_airChart->setBackgroundGradient(start, end);
    // Passes the remembered shown state, so a change of colour keeps the centre line as full or as
    // two marks.
    m_airChart->setCentreLine(m_centreLine, centreLine);
}

void AirMonitorPage::switched(bool on)
{
    // The selection and the chart tooltip are cleared before the subclass's started or stopped
    // runs, in both directions.
    clearSelection();
    m_airChart->setToolTip(QString());
    m_airChart->setFocus();
    if (on)
        started();
    else
        stopped();
}

void AirMonitorPage::stopMeasurement()
{
    // Only the button's state is set here.
    m_startButton->setOn(false);
}

void AirMonitorPage::setControlsEnabled(bool on)
{
    m_startButton->setEnabled(on);
    m_threshold->setEnabled(on);
}

void AirMonitorPage::setStartEnabled(bool on)
{
    m_startButton->setEnabled(on);
}

void AirMonitorPage::pageEntered()
{
    // QSlider emits valueChanged only when the value actually changes. So entering a page with the
    // slider already at -100 does not redraw the threshold.
    m_threshold->setValue(airlevel::kDefaultThreshold);
}

void AirMonitorPage::thresholdMoved()
{
    // Focus moves to the slider, so keys keep adjusting it after a mouse drag.
    m_threshold->setFocus();
    redrawThreshold();
}

void AirMonitorPage::redrawThreshold()
{
    const int value = m_threshold->value();
    // The slider value is a whole dBm, so the truncation in thresholdLine leaves it unchanged. For
    // example, -100 draws the line at -100 and recolours against -100.0.
    m_airChart->setThresholdLine(airlevel::thresholdLine(value), m_thresholdLineColor);
    recolour(value);
    m_airChart->refresh();
}

void AirMonitorPage::setCentreLineShown(bool shown)
{
    // Remembered so that setOverlayColors can re-apply the current state along with a new colour.
    m_centreLine = shown;
    m_airChart->setCentreLine(shown, m_centreLineColor);
    m_airChart->refresh();
}

void AirMonitorPage::setAnalysisLineShown(bool shown)
{
    m_airChart->setCrossHairShown(shown);
    m_airChart->refresh();
}

} // namespace qx7
