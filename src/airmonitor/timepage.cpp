/*
 * Runs the time-domain page. It builds the mode, channel, sample-count and sample-time controls
 * around a TimeChart and wires them to m_sampling, which measures over the link engine. Each
 * stored sample reaches drawSample, which colours it by the threshold and advances the progress
 * bar. runFinished and linkTakenOver end the run. started and stopped set up and tear down a
 * measurement. A loaded graph file comes in through showGraphData, which resets the page and
 * copies the file's levels into both m_sampling and the chart.
 */
#include "timepage.h"

#include "airmonitor/objectnames.h"

#include "link/uitext.h"

#include "channelcombobox.h"
#include "channelplan.h"
#include "ledprogressbar.h"
#include "texts.h"
#include "timechart.h"

#include "link/linkengine.h"
#include "widgets/colorvalue.h"
#include "widgets/twostatebutton.h"
#include "widgets/warningbeep.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace qx7 {

namespace {} // namespace

TimePage::TimePage(LinkEngine &engine, WindowHost &host, ChannelPlan &models, QWidget *parent)
    : AirMonitorPage(engine, host, models, airmonitornames::kTimeStartButton,
                     airmonitornames::kTimeProgress, parent)
    , m_sampling(engine)
{
    auto *modeBox = new QGroupBox(uiText(airmonitortexts::kMode));
    modeBox->setObjectName(airmonitornames::kTimeModeGroup);
    modeBox->setToolTip(uiText(airmonitortexts::kModeHint));
    m_mode = new QButtonGroup(this);
    auto *modeRow = new QVBoxLayout(modeBox);
    for (const char *caption : {airmonitortexts::kModeRepeat, airmonitortexts::kModeOneShot,
                                airmonitortexts::kModeOneStep}) {
        auto *radio = new QRadioButton(uiText(caption));
        // Button ids are assigned 0, 1, 2 in caption order, and modeChanged casts them straight to
        // TimeSampling::Mode. This order must therefore follow that enum's order.
        m_mode->addButton(radio, static_cast<int>(m_mode->buttons().size()));
        modeRow->addWidget(radio);
    }
    // setChecked does not emit idClicked, so this default is not passed to m_sampling. m_sampling
    // keeps its own mode until the user clicks.
    m_mode->button(0)->setChecked(true);

    m_channel = new ChannelComboBox;
    m_channel->setObjectName(airmonitornames::kTimeChannelList);
    m_channel->setToolTip(uiText(airmonitortexts::kMeasuringChannelHint));

    m_sampleCount = new QSpinBox;
    m_sampleCount->setObjectName(airmonitornames::kSampleCountField);
    m_sampleCount->setToolTip(uiText(airmonitortexts::kSampleCountHint));
    m_sampleCount->setRange(airlevel::kMinSamples, airlevel::kMaxSamples);
    m_sampleCount->setSingleStep(airlevel::kSampleStep);
    m_sampleCount->setValue(airlevel::kDefaultSamples);

    m_sampleTime = new QSpinBox;
    m_sampleTime->setObjectName(airmonitornames::kSampleTimeField);
    m_sampleTime->setToolTip(uiText(airmonitortexts::kSampleTimeHint));
    // The sample time has no upper bound short of int's maximum.
    m_sampleTime->setRange(airlevel::kMinSampleTime, std::numeric_limits<int>::max());
    m_sampleTime->setSingleStep(10);
    m_sampleTime->setValue(airlevel::kMinSampleTime);

    m_oneStep = new QPushButton(uiText(airmonitortexts::kOneStepButton));
    m_oneStep->setObjectName(airmonitornames::kOneStepButton);
    m_oneStep->setToolTip(uiText(airmonitortexts::kOneStepHint));
    // started enables the button again, and only in one-step mode.
    m_oneStep->setEnabled(false);
    m_oneStepAction = new QAction(uiText(airmonitortexts::kOneStepEntry), this);
    m_oneStepAction->setObjectName(QStringLiteral("OneStepEntry"));
    m_oneStepAction->setShortcut(Qt::Key_F9);
    m_oneStepAction->setEnabled(false);

    m_areaLine = new QCheckBox(uiText(airmonitortexts::kAreaLine));
    m_areaLine->setObjectName(airmonitornames::kAreaLineBox);
    m_areaLine->setToolTip(uiText(airmonitortexts::kAreaLineHint));
    m_points = new QCheckBox(uiText(airmonitortexts::kPoint));
    m_points->setObjectName(airmonitornames::kPointsBox);
    m_points->setToolTip(uiText(airmonitortexts::kPointHint));

    m_chart = new TimeChart;
    m_chart->setToolTip(uiText(airmonitortexts::kChart2Hint));

    controlRow()->addWidget(modeBox);
    addLabelled(airmonitortexts::kMeasuringChannel, m_channel);
    addLabelled(airmonitortexts::kSampleCount, m_sampleCount);
    addLabelled(airmonitortexts::kSampleTime, m_sampleTime);
    controlRow()->addWidget(new QLabel(uiText(airmonitortexts::kSampleTimeUnit)));
    controlRow()->addWidget(m_oneStep);
    controlRow()->addWidget(m_areaLine);
    controlRow()->addWidget(m_points);
    placeChart(m_chart);

    connect(m_mode, &QButtonGroup::idClicked, this, &TimePage::modeChanged);
    connect(m_channel, &ChannelComboBox::channelChanged, this, &TimePage::channelChanged);
    connect(m_sampleCount, &QSpinBox::valueChanged, this, &TimePage::sampleCountChanged);
    // The sample time goes to m_sampling on every change, even during a run. Unlike the count,
    // mode and channel, changing it does not stop the measurement.
    connect(m_sampleTime, &QSpinBox::valueChanged, &m_sampling, &TimeSampling::setSampleTime);
    connect(m_oneStep, &QPushButton::clicked, &m_sampling, &TimeSampling::oneStep);
    connect(m_oneStepAction, &QAction::triggered, &m_sampling, &TimeSampling::oneStep);
    // Connected to clicked, not toggled, so only the user's clicks redraw. setColors reads the
    // boxes' checked states by itself.
    connect(m_areaLine, &QCheckBox::clicked, this, [this](bool on) {
        m_chart->setBorderLines(on, m_colors.areaLine);
        m_chart->refresh();
    });
    connect(m_points, &QCheckBox::clicked, this, [this](bool on) {
        m_chart->setMarkers(on, m_colors.point);
        m_chart->refresh();
    });
    connect(m_chart, &TimeChart::pointClicked, this, &TimePage::readout);

    connect(&m_sampling, &TimeSampling::sampleStored, this, &TimePage::drawSample);
    connect(&m_sampling, &TimeSampling::linkTakenOver, this, &TimePage::stopMeasurement);
    // At the end of a run Start is enabled again, the measurement is stopped as the page sees it,
    // and the last samples are drawn.
    connect(&m_sampling, &TimeSampling::runFinished, this, [this] {
        m_startButton->setEnabled(true);
        stopMeasurement();
        m_chart->refresh();
    });

    setColors({colorFromBgr(15780518), colorFromBgr(16711680), colorFromBgr(12897490),
               colorFromBgr(16777215), colorFromBgr(16711680), colorFromBgr(255),
               colorFromBgr(8421504), colorFromBgr(16711680), colorFromBgr(0)});
    // Must come after setColors, because InitTimeGraph blanks the chart in m_colors.main.
    InitTimeGraph();
}

TimePage::~TimePage() = default;

void TimePage::setColors(const Colors &colors)
{
    m_colors = colors;
    setOverlayColors(colors.start, colors.end, colors.thresholdLine, colors.centreLine);
    // The boxes' current states are re-applied, so a colour change never switches the lines or
    // markers on or off.
    m_chart->setBorderLines(m_areaLine->isChecked(), colors.areaLine);
    m_chart->setMarkers(m_points->isChecked(), colors.point);
    redrawThreshold();
}

QString TimePage::freqText(int channel) const
{
    // The current model's position in the model list is looked up on each call. value_or gives an
    // empty text when the plan has no frequency for the channel.
    const int item = static_cast<int>(m_models.ModelList().indexOf(m_models.CurrentModel().Index));
    return m_models.GetFreqText(item, channel).value_or(QString());
}

void TimePage::InitTimeGraph()
{
    m_minTm = 0;
    m_chart->setTitleLine(0, uiText(airmonitortexts::kTitleLine1));
    m_chart->setTitleLine(1, uiText(airmonitortexts::kTitleLine2));
    m_chart->setTitleLine(2, uiText(airmonitortexts::kTitleLine3));
    m_chart->blank(m_colors.main);
    const TCurrentModel &model = m_models.CurrentModel();
    m_channel->fill(model.MinCh, model.MaxCh, model.MinCh);
    // setValue with an unchanged value emits no valueChanged, so sampleCountChanged is called
    // directly in that case. Otherwise the spin box's signal calls it. Either way it runs exactly
    // once.
    if (m_sampleCount->value() == airlevel::kDefaultSamples)
        sampleCountChanged(airlevel::kDefaultSamples);
    else
        m_sampleCount->setValue(airlevel::kDefaultSamples);
    m_progress->setValue(0);
}

void TimePage::blankGraph()
{
    m_chart->blank(m_colors.main);
}

void TimePage::clearSelection()
{
    m_selectedSeries = 0;
    m_chart->setCrossHair(std::nullopt);
}

void TimePage::started()
{
    m_oneStep->setEnabled(m_sampling.mode() == TimeSampling::Mode::OneStep);
    const int count = m_sampling.sampleCount();
    // The loop covers slots 0..count inclusive, one more than the shown samples 1..count, so slot
    // 0 is cleared too. A count of 100 resets 101 slots.
    for (int i = 0; i <= count; ++i)
        m_chart->setSample(i, airlevel::EmptyLevel, m_colors.main);
    // drawSample sets the bar to sample - 1 as each sample arrives.
    m_progress->setRange(0, count);
    enableOthers(false);
    // The channel is read from the list at start. Changing it later stops the run through
    // channelChanged.
    m_sampling.start(m_channel->channel());
    m_chart->refresh();
}

void TimePage::stopped()
{
    m_sampling.stop();
    m_progress->setValue(0);
    enableOthers(true);
    m_oneStep->setEnabled(false);
}

void TimePage::drawSample(int sample, int level)
{
    // Colour is chosen per sample against the threshold as it stands when the sample arrives.
    // recolour repaints them all when the threshold changes.
    m_chart->setSample(sample, level,
                       airlevel::isOver(level, m_threshold->value()) ? m_colors.over
                                                                     : m_colors.main);
    m_progress->setValue(sample - 1);
    // The status panel shows the number of the sample just stored.
    m_host.setStatusPanel(statuspanel::Measurement, QString::number(sample));
    m_chart->refresh();
}

void TimePage::sampleCountChanged(int count)
{
    m_sampling.setSampleCount(count);
    blankGraph();
    stopMeasurement();
    // The count is read back from m_sampling, so the range shown is whatever m_sampling holds, not
    // the raw spin-box value.
    m_chart->setSampleRange(m_sampling.sampleCount());
    m_chart->refresh();
}

void TimePage::modeChanged(int mode)
{
    m_oneStep->setEnabled(false);
    m_startButton->setEnabled(true);
    stopMeasurement();
    // The radio id, 0 to 2, is taken directly as the mode.
    m_sampling.setMode(static_cast<TimeSampling::Mode>(mode));
    m_progress->setValue(0);
    blankGraph();
    m_chart->refresh();
}

void TimePage::channelChanged(int channel)
{
    stopMeasurement();
    // Title line index 2 shows the new channel's frequency with no level.
    m_chart->setTitleLine(2, airlevel::channelLine(freqText(channel)));
    m_chart->refresh();
}

void TimePage::recolour(double threshold)
{
    // Levels come from m_sampling, not from the chart. Only the colours change with the new
    // threshold. Slots 0..count inclusive are covered, as in started.
    for (int i = 0; i <= m_sampling.sampleCount(); ++i) {
        const int level = m_sampling.level(i);
        m_chart->setSample(i, level,
                           airlevel::isOver(level, threshold) ? m_colors.over : m_colors.main);
    }
}

void TimePage::readout(int sample)
{
    // As on the frequency page, the selection outlives the stop the click causes.
    stopMeasurement();
    m_selectedSeries = TimeChart::kSampleSeries;
    m_selectedSample = sample;
    const double level = m_chart->sample(sample);
    // The cross-hair sits on the clicked sample of the page's single series, drawn in the
    // analysis-line colour.
    m_chart->setCrossHair(ChartOverlay::CrossHair{static_cast<double>(sample),
                                                  TimeChart::kSampleSeries, m_colors.anaLine});
    const QString levelText = airlevel::levelText(level);
    m_chart->setToolTip(levelText);
    m_chart->setTitleLine(2, airlevel::readoutLine(freqText(m_channel->channel()), levelText));
    m_chart->refresh();
}

int TimePage::channel() const
{
    return m_channel->channel();
}

void TimePage::writeHeader(const QString &line1, const QString &line2)
{
    m_chart->setTitleLine(0, line1);
    m_chart->setTitleLine(1, line2);
    // The third title line repeats the level at m_selectedSample, the sample last read out.
    m_chart->setTitleLine(
        2, airlevel::readoutLine(freqText(m_channel->channel()),
                                 airlevel::levelText(m_chart->sample(m_selectedSample))));
    m_chart->refresh();
    m_chart->setFocus();
}

void TimePage::showGraphData(const graphfile::GraphData &file)
{
    // InitTimeGraph resets the titles, the chart and the channel list, and sets the count back to
    // the default.
    InitTimeGraph();
    stopMeasurement();
    for (int i = 0; i < airlevel::kSampleSlots; ++i)
        m_sampling.setLevel(i, airlevel::EmptyLevel);
    m_chart->blank(m_colors.main);
    // Must be set before showLevels, which places file level i at sample m_minTm + i.
    m_minTm = file.minTm;
    // Same reasoning as in InitTimeGraph: sampleCountChanged must run exactly once, whether or not
    // the value changes.
    if (m_sampleCount->value() == file.maxTm)
        sampleCountChanged(file.maxTm);
    else
        m_sampleCount->setValue(file.maxTm);
    // Set after the count, because sampleCountChanged resets the range to 1..count. MinTm 100 and
    // MaxTm 500 show samples 101..500.
    m_chart->setSampleRange(m_minTm + 1, file.maxTm);
    const TCurrentModel &model = m_models.CurrentModel();
    // The list is refilled for the current model with the file's channel selected.
    m_channel->fill(model.MinCh, model.MaxCh, file.channel);
    m_progress->setValue(0);
    showLevels(file.levels);
}

void TimePage::showLevels(const QList<int> &levels)
{
    // last is capped at both the sample count and the final slot. Example: m_minTm 100, count 500
    // and 450 levels. i runs 0..400, filling samples 100..500, and the last 49 levels are dropped.
    const int last = std::min(m_sampling.sampleCount(), airlevel::kSampleSlots - 1);
    for (int i = 0; i < levels.size() && m_minTm + i <= last; ++i) {
        const int sample = m_minTm + i;
        m_sampling.setLevel(sample, levels[i]);
        // The level is read back from m_sampling, so the chart shows and colours what m_sampling
        // actually stored.
        const int level = m_sampling.level(sample);
        m_chart->setSample(sample, level,
                           airlevel::isOver(level, m_threshold->value()) ? m_colors.over
                                                                         : m_colors.main);
    }
    m_chart->refresh();
}

} // namespace qx7
