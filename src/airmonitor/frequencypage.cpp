/*
 * FrequencyPage is the frequency-domain page. It builds the channel, station, peak and average
 * controls around a FrequencyChart and owns the FrequencySweep whose signals drive every redraw.
 * After each completed sweep it recolours the levels against the threshold, redraws the peaks and
 * averages, adds the sweep to the history and the statistics, and refreshes the chart once.
 * Changing the channels or the station, or clicking a bar, first stops a running measurement.
 * showGraphData resets the chart and the sweep to a loaded file's values. The waterfall view is
 * created only while it is shown.
 */
#include "frequencypage.h"

#include "airmonitor/objectnames.h"

#include "link/uitext.h"

#include "channelcombobox.h"
#include "channelplan.h"
#include "frequencychart.h"
#include "ledprogressbar.h"
#include "texts.h"
#include "waterfallview.h"

#include "link/linkengine.h"
#include "widgets/colorvalue.h"
#include "widgets/twostatebutton.h"
#include "widgets/warningbeep.h"
#include "widgets/windowhost.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace qx7 {

namespace {} // namespace

FrequencyPage::FrequencyPage(LinkEngine &engine, WindowHost &host, ChannelPlan &models,
                             QWidget *parent)
    : AirMonitorPage(engine, host, models, airmonitornames::kFrequencyStartButton,
                     airmonitornames::kFrequencyProgress, parent)
    , m_sweep(engine)
{
    m_startChannel = new ChannelComboBox;
    m_startChannel->setObjectName(airmonitornames::kStartChannelList);
    m_startChannel->setToolTip(uiText(airmonitortexts::kStartChannelHint));
    m_endChannel = new ChannelComboBox;
    m_endChannel->setObjectName(airmonitornames::kEndChannelList);
    m_endChannel->setToolTip(uiText(airmonitortexts::kEndChannelHint));

    auto *station = new QGroupBox(uiText(airmonitortexts::kStation));
    station->setObjectName(airmonitornames::kStationGroup);
    station->setToolTip(uiText(airmonitortexts::kStationHint));
    m_source = new QRadioButton(uiText(airmonitortexts::kSourceStation));
    m_destination = new QRadioButton(uiText(airmonitortexts::kDestinationStation));
    // Source is the station selected at start.
    m_source->setChecked(true);
    auto *stationRow = new QHBoxLayout(station);
    stationRow->addWidget(m_source);
    stationRow->addWidget(m_destination);

    m_peakShow = new QCheckBox(uiText(airmonitortexts::kPeakShow));
    m_peakShow->setObjectName(airmonitornames::kPeakShowBox);
    m_peakShow->setToolTip(uiText(airmonitortexts::kPeakShowHint));
    m_peakClear = new QToolButton;
    m_peakClear->setObjectName(airmonitornames::kPeakClearButton);
    m_peakClear->setToolTip(uiText(airmonitortexts::kPeakClearHint));
    m_peakClear->setText(QStringLiteral("×"));
    auto *peakClearLabel = new QLabel(uiText(airmonitortexts::kPeakClear));
    m_averageShow = new QCheckBox(uiText(airmonitortexts::kAverageShow));
    m_averageShow->setObjectName(QStringLiteral("AverageShow"));
    m_averageShow->setToolTip(uiText(airmonitortexts::kAverageShowHint));
    // The label's shortcut key, if it has one, moves focus to the clear button.
    peakClearLabel->setBuddy(m_peakClear);

    m_chart = new FrequencyChart;
    m_chart->setToolTip(uiText(airmonitortexts::kChart1Hint));

    addLabelled(airmonitortexts::kStartChannel, m_startChannel);
    addLabelled(airmonitortexts::kEndChannel, m_endChannel);
    controlRow()->addWidget(station);
    controlRow()->addWidget(m_peakShow);
    controlRow()->addWidget(m_averageShow);
    controlRow()->addWidget(m_peakClear);
    controlRow()->addWidget(peakClearLabel);
    placeChart(m_chart);

    // Any change of either channel stops a running measurement before the order check.
    connect(m_startChannel, &ChannelComboBox::channelChanged, this, [this] { rangeCheck(true); });
    connect(m_endChannel, &ChannelComboBox::channelChanged, this, [this] { rangeCheck(false); });
    connect(m_source, &QRadioButton::clicked, this, [this] { stationClicked(false); });
    connect(m_destination, &QRadioButton::clicked, this, [this] { stationClicked(true); });
    // Redraws the peaks over the model's whole range; switching off blanks the bars, while the
    // sweep keeps its peak values.
    connect(m_peakShow, &QCheckBox::clicked, this, [this](bool on) {
        const TCurrentModel &model = m_models.CurrentModel();
        drawPeaks(model.MinCh, model.MaxCh, on);
        m_chart->refresh();
    });
    // After the sweep's peaks are cleared, the bars, the averages and the statistics are redrawn
    // from what remains.
    connect(m_peakClear, &QToolButton::clicked, this, [this] {
        const TCurrentModel &model = m_models.CurrentModel();
        m_sweep.clearPeaks(model.MinCh, model.MaxCh);
        drawPeaks(model.MinCh, model.MaxCh, m_peakShow->isChecked());
        drawAverages();
        clearStatistics();
        m_chart->refresh();
    });
    connect(m_chart, &FrequencyChart::barClicked, this, &FrequencyPage::readout);

    // recolour runs first, so levels and the statistics threshold are current before recordSweep
    // adds this sweep. A single refresh follows all the steps.
    connect(&m_sweep, &FrequencySweep::sweepCompleted, this, [this] {
        recolour(m_threshold->value());
        if (m_peakShow->isChecked())
            drawPeaks(m_sweep.startChannel(), m_sweep.endChannel(), true);
        drawAverages();
        recordSweep();
        m_chart->refresh();
    });
    // Blanks the level bars from `from` to `to`, both included.
    connect(&m_sweep, &FrequencySweep::rangeCleared, this, [this](int from, int to) {
        for (int ch = from; ch <= to; ++ch)
            m_chart->setLevel(ch, airlevel::EmptyLevel, m_colors.main);
        m_chart->refresh();
    });
    connect(&m_sweep, &FrequencySweep::progressChanged, m_progress, &LedProgressBar::setValue);
    connect(&m_sweep, &FrequencySweep::progressRangeChanged, m_progress, &QProgressBar::setRange);
    connect(&m_sweep, &FrequencySweep::linkTakenOver, this, &FrequencyPage::stopMeasurement);

    // Colours are set before InitFreqGraph because it paints the empty bars in m_colors.main.
    setColors({colorFromBgr(15780518), colorFromBgr(16711680), colorFromBgr(8421504),
               colorFromBgr(12897490), colorFromBgr(16777215), colorFromBgr(16711680),
               colorFromBgr(255), colorFromBgr(8421376), colorFromBgr(8421504)});
    // Reapplies the stored average colour together with the box's new state.
    connect(m_averageShow, &QCheckBox::clicked, this, [this] {
        setAverageColor(m_averageColor);
        m_chart->refresh();
    });
    InitFreqGraph();
}

// The waterfall goes before the chart it sits in.
FrequencyPage::~FrequencyPage() = default;

// Level bars that are already drawn keep their colour until their next setLevel.
void FrequencyPage::setColors(const Colors &colors)
{
    m_colors = colors;
    setOverlayColors(colors.start, colors.end, colors.thresholdLine, colors.centreLine);
    m_chart->setPeakColor(colors.peak);
    redrawThreshold();
}

int FrequencyPage::modelItem() const
{
    // The current model's position in the model list; QList::indexOf gives -1 when it is absent.
    return static_cast<int>(m_models.ModelList().indexOf(m_models.CurrentModel().Index));
}

QString FrequencyPage::freqText(int channel) const
{
    // An empty string when there is no text for the channel.
    return m_models.GetFreqText(modelItem(), channel).value_or(QString());
}

void FrequencyPage::InitFreqGraph()
{
    m_chart->setTitleLine(0, uiText(airmonitortexts::kTitleLine1));
    m_chart->setTitleLine(1, uiText(airmonitortexts::kTitleLine2));
    m_chart->setTitleLine(2, uiText(airmonitortexts::kTitleLine3));
    m_progress->setValue(0);
    const TCurrentModel &model = m_models.CurrentModel();
    m_chart->setChannelRange(model.MinCh, model.MaxCh);
    // All slots are blanked, not only the model's range, so nothing from a previous model is left.
    for (int ch = 0; ch < airlevel::kChannelSlots; ++ch) {
        m_chart->setLevel(ch, airlevel::EmptyLevel, m_colors.main);
        m_chart->setPeak(ch, airlevel::EmptyLevel);
    }
    // The start list opens on MinCh and the end list on MaxCh.
    m_startChannel->fill(model.MinCh, model.MaxCh, model.MinCh);
    m_endChannel->fill(model.MinCh, model.MaxCh, model.MaxCh);
    m_chart->setBarWidthPercent(model.GWidth);
    m_chart->refresh();
}

void FrequencyPage::clearSelection()
{
    // Series 0 matches neither kLevelSeries nor kPeakSeries.
    m_selectedSeries = 0;
    // Removes the cross-hair from the chart.
    m_chart->setCrossHair(std::nullopt);
}

void FrequencyPage::started()
{
    enableOthers(false);
    const int startCh = m_startChannel->channel();
    const int endCh = m_endChannel->channel();
    // The destination sweep falls back to an empty route and a 1000 ms period when those callbacks
    // are unset.
    if (m_destination->isChecked()) {
        const TCurrentModel &model = m_models.CurrentModel();
        m_sweep.startDestination(startCh, endCh, m_route.routeString ? m_route.routeString() : "",
                                 m_route.period ? m_route.period() : 1000, model.MinCh,
                                 model.MaxCh);
    } else {
        m_sweep.startSource(startCh, endCh);
    }
}

void FrequencyPage::stopped()
{
    m_sweep.stop();
    // The sweep's range may not hold 0; an empty bar is what "nothing in progress" shows.
    m_progress->reset();
    enableOthers(true);
}

void FrequencyPage::rangeCheck(bool startChanged)
{
    stopMeasurement();
    // An end equal to the start is accepted; only an end below the start beeps and warns.
    if (m_endChannel->channel() >= m_startChannel->channel())
        return;
    warningBeep();
    m_host.showMessage(
        uiText(startChanged ? airmonitortexts::kStartAboveEnd : airmonitortexts::kEndBelowStart));
}

void FrequencyPage::stationClicked(bool destination)
{
    stopMeasurement();
    m_sweep.selectStation(destination ? FrequencySweep::Station::Destination
                                      : FrequencySweep::Station::Source);
}

void FrequencyPage::measuringStationToSource()
{
    // Already on source: nothing to do, and a running measurement is not stopped.
    if (m_source->isChecked())
        return;
    m_source->setChecked(true);
    stationClicked(false);
}

void FrequencyPage::pageEntered()
{
    // Clears the measurement status panel before the base class runs its own entry steps.
    m_host.setStatusPanel(statuspanel::Measurement, QString());
    AirMonitorPage::pageEntered();
}

void FrequencyPage::setRequestPeriod(int ms)
{
    m_sweep.setRequestPeriod(ms);
}

bool FrequencyPage::destinationFrame(QByteArrayView payload)
{
    // The frame is handed to the sweep together with whether the engine is in frequency-domain
    // mode; the sweep's answer is returned.
    return m_sweep.destinationFrame(payload, m_engine.screenMode() == ScreenMode::FrequencyDomain);
}

void FrequencyPage::recolour(double threshold)
{
    // Only the sweep's range is recoloured, each channel in m_colors.over or m_colors.main as
    // isOver decides.
    for (int ch = m_sweep.startChannel(); ch <= m_sweep.endChannel(); ++ch) {
        const int level = m_sweep.level(ch);
        m_chart->setLevel(ch, level,
                          airlevel::isOver(level, threshold) ? m_colors.over : m_colors.main);
    }
    if (m_waterfall)
        m_waterfall->setThreshold(threshold, m_colors.thresholdLine);
    // Statistics change only when the threshold really changes; then occupancy is redrawn and
    // listeners are told.
    if (threshold != m_statistics.threshold()) {
        m_statistics.setThreshold(threshold);
        drawOccupancy();
        emit statisticsChanged();
    }
}

void FrequencyPage::drawPeaks(int fromCh, int toCh, bool shown)
{
    // Both ends are included; hidden peaks are drawn as empty bars.
    for (int ch = fromCh; ch <= toCh; ++ch)
        m_chart->setPeak(ch, shown ? m_sweep.peak(ch) : airlevel::EmptyLevel);
}

void FrequencyPage::readout(int series, int channel)
{
    // The click ends a running measurement; the selection it makes outlives that stop so
    // that the cross-hair stays where the user pointed.
    stopMeasurement();
    m_selectedSeries = series;
    // Kept for writeHeader, which rebuilds the readout line for this channel.
    m_selectedPoint = channel;
    const bool peak = series == FrequencyChart::kPeakSeries;
    // The level is read from the chart's bars, which show what was last drawn.
    const double level = peak ? m_chart->peak(channel) : m_chart->level(channel);
    // Peaks take the second analysis colour; levels take the first.
    m_chart->setCrossHair(ChartOverlay::CrossHair{static_cast<double>(channel), series,
                                                  peak ? m_colors.anaLine2 : m_colors.anaLine1});
    // A start channel chosen since the last start is the range's from here on.
    m_sweep.setRange(m_startChannel->channel(), m_sweep.endChannel());
    const QString levelText = airlevel::levelText(level);
    const QString frequency = freqText(channel);
    // Tooltip: the frequency, two spaces, then the level.
    m_chart->setToolTip(frequency + QStringLiteral("  ") + levelText);
    m_chart->setTitleLine(2, airlevel::readoutLine(frequency, levelText));
    m_chart->refresh();
}

void FrequencyPage::drawAverages()
{
    // Every slot is set, either to its average or to a gap.
    for (int ch = 0; ch < airlevel::kChannelSlots; ++ch)
        m_chart->setAverage(ch, m_sweep.average(ch));
}

void FrequencyPage::setAverageColor(const QColor &color)
{
    m_averageColor = color;
    m_chart->setAverageShown(m_averageShow->isChecked(), color);
}

bool FrequencyPage::averageShown() const
{
    return m_averageShow->isChecked();
}

int FrequencyPage::startChannel() const
{
    return m_startChannel->channel();
}

int FrequencyPage::endChannel() const
{
    return m_endChannel->channel();
}

void FrequencyPage::writeHeader(const QString &line1, const QString &line2)
{
    m_chart->setTitleLine(0, line1);
    m_chart->setTitleLine(1, line2);
    // Rebuilds the readout from the level bar at the selected point.
    m_chart->setTitleLine(
        2, airlevel::readoutLine(freqText(m_selectedPoint),
                                 airlevel::levelText(m_chart->level(m_selectedPoint))));
    m_chart->refresh();
    m_chart->setFocus();
}

// Order matters: reset the chart, stop measuring, then take the file's channel range into the
// model, the chart, both lists and the sweep before placing the values.
void FrequencyPage::showGraphData(const graphfile::GraphData &file)
{
    InitFreqGraph();
    stopMeasurement();
    m_models.setChannelRange(file.minCh, file.maxCh);
    m_chart->setChannelRange(file.minCh, file.maxCh);
    for (int ch = 0; ch < airlevel::kChannelSlots; ++ch) {
        m_chart->setLevel(ch, airlevel::EmptyLevel, m_colors.main);
        m_chart->setPeak(ch, airlevel::EmptyLevel);
    }
    m_startChannel->fill(file.minCh, file.maxCh, file.startCh);
    m_endChannel->fill(file.minCh, file.maxCh, file.endCh);
    // The file's range is the one shown: a threshold change recolours it, and the next start
    // blanks it before measuring its own.
    m_sweep.setRange(file.startCh, file.endCh);
    m_progress->setValue(0);
    showLevels(file.levels);
    // Peaks map index i to channel file.minCh + i. Each is stored in the sweep and read back, so
    // the bar shows the sweep's value.
    for (int i = 0; i < file.peaks.size(); ++i) {
        const int ch = file.minCh + i;
        m_sweep.setPeak(ch, file.peaks[i]);
        m_chart->setPeak(ch, m_sweep.peak(ch));
    }
    // Old averages are cleared on every slot, so a file without averages leaves gaps.
    for (int ch = 0; ch < airlevel::kChannelSlots; ++ch)
        m_sweep.clearAverage(ch);
    // The file's peaks start a new watch: its statistics were not saved with it.
    clearStatistics();
    // Averages, when the file has them, start at file.minCh.
    if (file.averages) {
        for (int i = 0; i < file.averages->size(); ++i)
            m_sweep.setAverage(file.minCh + i, file.averages->at(i));
    }
    drawAverages();
    m_chart->refresh();
}

void FrequencyPage::showLevels(const QList<int> &levels)
{
    const TCurrentModel &model = m_models.CurrentModel();
    const double threshold = m_threshold->value();
    // Levels are placed from the model's MinCh, and entries past MaxCh are dropped.
    for (int i = 0; i < levels.size() && model.MinCh + i <= model.MaxCh; ++i) {
        const int ch = model.MinCh + i;
        m_sweep.setLevel(ch, levels[i]);
        // The level drawn is the one read back from the sweep after storing it.
        const int level = m_sweep.level(ch);
        m_chart->setLevel(ch, level,
                          airlevel::isOver(level, threshold) ? m_colors.over : m_colors.main);
    }
    m_chart->refresh();
}

void FrequencyPage::recordSweep()
{
    const int from = m_sweep.startChannel();
    const int to = m_sweep.endChannel();
    // Adds one history row stamped now, with the levels from..to taken through the callback, then
    // adds each level to the statistics.
    m_history.add(QDateTime::currentDateTime(), from, to,
                  [this](int ch) { return m_sweep.level(ch); });
    for (int ch = from; ch <= to; ++ch)
        m_statistics.add(ch, m_sweep.level(ch));
    if (m_waterfall)
        m_waterfall->update();
    drawOccupancy();
    // Emits row 0 of the history.
    emit sweepRecorded(m_history.row(0));
}

void FrequencyPage::clearStatistics()
{
    m_statistics.clear();
    drawOccupancy();
    emit statisticsChanged();
}

void FrequencyPage::drawOccupancy()
{
    // Nothing is done while the trace is hidden; setOccupancyShown redraws it when it is shown
    // again.
    if (!m_chart->occupancyShown())
        return;
    for (int ch = 0; ch < airlevel::kChannelSlots; ++ch) {
        const std::optional<ChannelSummary> s = m_statistics.summary(ch);
        // The occupancy share is scaled to percent (0.25 → 25); a channel without a summary leaves
        // a gap.
        m_chart->setOccupancy(ch, s ? std::optional<double>(s->occupancy * 100) : std::nullopt);
    }
    m_chart->refresh();
}

void FrequencyPage::setOccupancyShown(bool shown)
{
    m_chart->setOccupancyShown(shown);
    drawOccupancy();
    m_chart->refresh();
}

void FrequencyPage::setWaterfallShown(bool shown)
{
    // A request matching the current state does nothing.
    if (shown == bool(m_waterfall))
        return;
    if (shown) {
        // The new view gets the threshold at once, since it missed any earlier recolour.
        m_waterfall = std::make_unique<WaterfallView>(
            *m_chart, m_history, [this](int channel) { return freqText(channel); });
        m_waterfall->setThreshold(m_threshold->value(), m_colors.thresholdLine);
    } else {
        m_waterfall.reset();
    }
    m_chart->refresh();
}

void FrequencyPage::setWaterfallRows(int rows)
{
    // Sets the history capacity, which also sets the waterfall's row count.
    m_history.setCapacity(rows);
    if (m_waterfall)
        m_waterfall->update();
}

void FrequencyPage::setPointBarStyle(bool point)
{
    // Point style or LED style for the progress bar.
    m_progress->setStyle(point ? LedProgressBar::Style::Point : LedProgressBar::Style::Led);
}

} // namespace qx7
