/*
 * Ties the two air monitor pages, the popup menu, the reload button, the annotation bar, the
 * survey recorder and the statistics window together. The constructor registers level-answer
 * callbacks and destination-spectrum frames with the engine, and the destructor unregisters them
 * before deleting the pages. Menu requests act on the chart of the page that the engine's screen
 * mode shows, or on both pages for view options. Loading a graph file disables both start buttons
 * and makes reload flash; reload then reselects the saved model and rebuilds the graphs. Each
 * recorded sweep feeds the survey recording and the statistics window.
 */
#include "airmonitorset.h"

#include "link/uitext.h"

#include "airmonitormenu.h"
#include "annotationbar.h"
#include "channelplan.h"
#include "flashbutton.h"
#include "frequencychart.h"
#include "frequencypage.h"
#include "surveycsv.h"
#include "texts.h"
#include "timechart.h"
#include "timepage.h"

#include "link/linkengine.h"
#include "modeltable.h"
#include "widgets/warningbeep.h"
#include "widgets/windowhost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QSaveFile>
#include <QStandardPaths>

namespace qx7 {

AirMonitorSet::AirMonitorSet(LinkEngine &engine, WindowHost &host, ChannelPlan &models,
                             QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_host(host)
    , m_models(models)
{
    m_frequency = new FrequencyPage(engine, host, models);
    m_time = new TimePage(engine, host, models);
    // Level answers are routed by screen mode. Each callback holds a raw page pointer, so the
    // destructor unregisters them before it deletes the pages.
    m_engine.registerLevelAnswer(ScreenMode::FrequencyDomain,
                                 [f = m_frequency](int v) { f->sweep().levelAnswer(v); });
    m_engine.registerLevelAnswer(ScreenMode::TimeDomain,
                                 [t = m_time](int v) { t->sampling().levelAnswer(v); });
    // Destination spectrum frames always go to the frequency page, whatever page is shown.
    m_engine.frameRouter().registerKind(
        FrameKind::DestinationSpectrum, FrameRouter::kReceivedData,
        [f = m_frequency](const Frame &frame) { f->destinationFrame(frame.bytes); });

    m_reload = new FlashButton(QString::fromUtf8(airmonitortexts::kReload));
    m_reload->setObjectName(QStringLiteral("ReloadButton"));
    m_reload->setToolTip(QString::fromUtf8(airmonitortexts::kReloadHint));
    // The button starts hidden and disabled; armReload enables it and sets it flashing.
    m_reload->setEnabled(false);
    m_reload->setVisible(false);
    // As wide as its caption: the top panel's fields need the room.
    m_reload->setMaximumWidth(m_reload->fontMetrics().horizontalAdvance(m_reload->text()) + 24);
    connect(m_reload, &FlashButton::clicked, this, &AirMonitorSet::reload);

    // The time page must exist before the menu, which lists that page's one-step action.
    m_menu = new AirMonitorMenu(m_time->oneStepAction());
    connectMenu();
    connectSurvey();

    m_bar = new AnnotationBar;
    m_bar->setVisible(false);
    // The annotation bar's write button puts the memo into the header of the page shown.
    connect(m_bar, &AnnotationBar::writeRequested, this, &AirMonitorSet::writeMemo);
    // At start-up the memo line has no blank after its colon.
    for (AirMonitorPage *page : pages())
        page->chart()->setTitleLine(1, QString::fromUtf8(airmonitortexts::kStartupTitleLine2));
}

void AirMonitorSet::connectMenu()
{
    // Zoom acts only on the chart of the page shown; in any other screen mode the request does
    // nothing.
    connect(m_menu, &AirMonitorMenu::zoomRequested, this, [this](int percent) {
        if (AirChart *chart = activeChart())
            chart->zoomPercent(percent);
    });
    connect(m_menu, &AirMonitorMenu::undoZoomRequested, this, [this] {
        if (AirChart *chart = activeChart())
            chart->undoZoom();
    });
    // The view and line options go to both pages, so switching pages keeps them alike.
    connect(m_menu, &AirMonitorMenu::view3DChanged, this, [this](bool on) {
        for (AirMonitorPage *page : pages())
            page->chart()->setView3D(on);
    });
    connect(m_menu, &AirMonitorMenu::pointBarStyleChanged, m_frequency,
            &FrequencyPage::setPointBarStyle);
    connect(m_menu, &AirMonitorMenu::centreLineChanged, this, [this](bool shown) {
        for (AirMonitorPage *page : pages())
            page->setCentreLineShown(shown);
    });
    connect(m_menu, &AirMonitorMenu::analysisLineChanged, this, [this](bool shown) {
        for (AirMonitorPage *page : pages())
            page->setAnalysisLineShown(shown);
    });
    connect(m_menu, &AirMonitorMenu::saveGraphDataRequested, this, &AirMonitorSet::saveGraphData);
    connect(m_menu, &AirMonitorMenu::loadGraphDataRequested, this, &AirMonitorSet::loadGraphData);
    connect(m_menu, &AirMonitorMenu::saveCsvRequested, this, &AirMonitorSet::saveCsv);
    connect(m_menu, &AirMonitorMenu::waterfallChanged, m_frequency,
            &FrequencyPage::setWaterfallShown);
    connect(m_menu, &AirMonitorMenu::waterfallRowsRequested, this,
            &AirMonitorSet::askWaterfallRows);
    connect(m_menu, &AirMonitorMenu::occupancyChanged, m_frequency,
            &FrequencyPage::setOccupancyShown);
    connect(m_menu, &AirMonitorMenu::statisticsRequested, this, &AirMonitorSet::showStatistics);
    connect(m_menu, &AirMonitorMenu::surveyRequested, this, &AirMonitorSet::toggleSurvey);
}

void AirMonitorSet::connectSurvey()
{
    // The survey entry's check mark follows the recorder's running state rather than the user's
    // click.
    connect(&m_survey, &SurveyRecorder::runningChanged, m_menu, &AirMonitorMenu::setSurveyRunning);
    // Told once the sweep's step is over: a message box opened inside it would hold the next
    // channel back until the user closes it.
    connect(&m_survey, &SurveyRecorder::failed, this, &AirMonitorSet::surveyFailed,
            Qt::QueuedConnection);
    // Both slots take the same signal and run in the order connected: the row is recorded before
    // the statistics window is refilled.
    connect(m_frequency, &FrequencyPage::sweepRecorded, this, &AirMonitorSet::recordSurvey);
    connect(m_frequency, &FrequencyPage::sweepRecorded, this, &AirMonitorSet::fillStatistics);
    connect(m_frequency, &FrequencyPage::statisticsChanged, this, &AirMonitorSet::fillStatistics);
}

// The casts give the initializer list one element type; a null page is left out of the result.
QList<AirMonitorPage *> AirMonitorSet::pages() const
{
    QList<AirMonitorPage *> pages;
    for (AirMonitorPage *page :
         {static_cast<AirMonitorPage *>(m_frequency), static_cast<AirMonitorPage *>(m_time)}) {
        if (page)
            pages << page;
    }
    return pages;
}

AirMonitorPage *AirMonitorSet::pageShown() const
{
    // Any mode other than the two air monitor pages yields null, and every caller checks for it.
    switch (m_engine.screenMode()) {
    case ScreenMode::FrequencyDomain:
        return m_frequency;
    case ScreenMode::TimeDomain:
        return m_time;
    default:
        return nullptr;
    }
}

AirChart *AirMonitorSet::activeChart() const
{
    AirMonitorPage *page = pageShown();
    return page ? page->chart() : nullptr;
}

AirMonitorSet::~AirMonitorSet()
{
    m_engine.unregisterLevelAnswer(ScreenMode::FrequencyDomain);
    m_engine.unregisterLevelAnswer(ScreenMode::TimeDomain);
    m_engine.frameRouter().unregisterKind(FrameKind::DestinationSpectrum);
    delete m_statisticsWindow;
    // A widget without a parent was never put into a window, so it is owned here. A widget that
    // has a parent is left for that parent to delete.
    for (QWidget *w : std::initializer_list<QWidget *>{m_frequency, m_time, m_reload, m_bar}) {
        if (w && !w->parent())
            delete w;
    }
    // The menu was created without a parent, so it is deleted here explicitly.
    delete m_menu;
}

void AirMonitorSet::initGraphs()
{
    for (AirMonitorPage *page : pages())
        page->initGraph();
}

void AirMonitorSet::stopMeasurements()
{
    for (AirMonitorPage *page : pages())
        page->stopMeasurement();
}

void AirMonitorSet::armReload()
{
    // Start is disabled on both pages while loaded data is shown, so no measurement can overwrite
    // it until reload.
    for (AirMonitorPage *page : pages())
        page->setStartEnabled(false);
    m_reload->setEnabled(true);
    m_reload->setFlashing(true);
}

void AirMonitorSet::pageEntered(ScreenMode screenMode)
{
    const bool time = screenMode == ScreenMode::TimeDomain;
    // The one-step entry is usable only while the time page is shown.
    m_time->oneStepAction()->setEnabled(time);
    if (time)
        m_time->pageEntered();
    else
        m_frequency->pageEntered();
}

void AirMonitorSet::reload()
{
    m_reload->setFlashing(false);
    // Clears the note panel, which loading a file may have filled with clamped channels.
    m_host.setStatusPanel(statuspanel::Note, QString());
    // The saved model is reselected quietly, then both graphs are rebuilt for it, and only then is
    // start enabled again.
    m_host.selectModelQuietly(m_engine.session().SavedModelPosition);
    initGraphs();
    for (AirMonitorPage *page : pages())
        page->setStartEnabled(true);
    m_reload->setEnabled(false);
}

// ---- memo, graph data files and the spreadsheet export ---------------------------------------

namespace {} // namespace

QString AirMonitorSet::fileNameText() const
{
    return m_bar->fileName();
}

void AirMonitorSet::setFileChooser(FileChooser chooser)
{
    m_chooseFile = std::move(chooser);
}

QString AirMonitorSet::dataFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    // Files go beside the program when its folder is writable, and otherwise into the user's
    // documents folder.
    if (QFileInfo(program).isWritable())
        return program;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString AirMonitorSet::modelText() const
{
    // A negative index means no model is selected, which gives an empty name.
    return m_models.CurrentModel().Index >= 0 ? m_models.CurrentModel().Name : QString();
}

int AirMonitorSet::modelItem() const
{
    // The position of the current model's index in the model list, or -1 when the list does not
    // hold it.
    return static_cast<int>(m_models.ModelList().indexOf(m_models.CurrentModel().Index));
}

QString AirMonitorSet::headerLine1(bool loaded) const
{
    return uiText(airmonitortexts::kTitleModel) + modelText() +
           uiText(loaded ? airmonitortexts::kTitleLoadedFileName
                         : airmonitortexts::kTitleFileName) +
           m_bar->fileName() + uiText(airmonitortexts::kTitleDate) + m_bar->date();
}

void AirMonitorSet::writeMemo()
{
    // Only the page shown gets the memo; nothing happens in any other screen mode.
    if (AirMonitorPage *page = pageShown())
        page->writeHeader(headerLine1(false), uiText(airmonitortexts::kTitleLine2) + m_bar->memo());
}

QString AirMonitorSet::chooseFile(bool save, const QString &name, const QString &filter) const
{
    // A chooser set through setFileChooser replaces the dialog entirely and gets the same data
    // folder.
    if (m_chooseFile)
        return m_chooseFile(save, dataFolder(), name, filter);
    QFileDialog dialog(m_host.mainWindow(), QString(), dataFolder(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        // The suffix of the suggested name is the default, so a name typed without an extension
        // still gets it.
        dialog.setDefaultSuffix(QFileInfo(name).suffix());
        dialog.selectFile(name);
    }
    // Cancelling or selecting nothing gives an empty path, which every caller treats as giving up.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

graphfile::GraphData AirMonitorSet::graphData(bool frequency) const
{
    graphfile::GraphData d;
    const TCurrentModel &model = m_models.CurrentModel();
    d.name = modelText();
    d.number = modelItem();
    d.memo = m_bar->memo();
    d.date = m_bar->date();
    if (frequency) {
        d.mode = graphfile::Mode::Frequency;
        d.minCh = model.MinCh;
        d.maxCh = model.MaxCh;
        d.startCh = m_frequency->startChannel();
        d.endCh = m_frequency->endChannel();
        const FrequencySweep &sweep = m_frequency->sweep();
        QList<int> averages;
        bool anyAverage = false;
        // Frequency arrays cover the model's whole range, MinCh to MaxCh, not only the scanned
        // start-to-end span.
        for (int ch = d.minCh; ch <= d.maxCh; ++ch) {
            d.levels << sweep.level(ch);
            d.peaks << sweep.peak(ch);
            const std::optional<double> average = sweep.average(ch);
            // Averages are stored only when at least one channel has one. Channels without an
            // average get -140, and the others are rounded: -87.6 becomes -88.
            anyAverage = anyAverage || average.has_value();
            averages << qRound(average.value_or(airlevel::EmptyLevel));
        }
        if (anyAverage)
            d.averages = averages;
    } else {
        d.mode = graphfile::Mode::Time;
        d.minTm = m_time->minTm();
        // Levels run from minTm to the sample count inclusive. For example, minTm 0 with 30
        // samples stores 31 levels.
        d.maxTm = m_time->sampling().sampleCount();
        d.channel = m_time->channel();
        for (int i = d.minTm; i <= d.maxTm; ++i)
            d.levels << m_time->sampling().level(i);
    }
    return d;
}

void AirMonitorSet::saveGraphData()
{
    const ScreenMode mode = m_engine.screenMode();
    // Only the two air monitor pages have graph data; any other mode saves nothing.
    if (mode != ScreenMode::FrequencyDomain && mode != ScreenMode::TimeDomain)
        return;
    const bool frequency = mode == ScreenMode::FrequencyDomain;
    const QString path =
        chooseFile(true,
                   m_bar->fileName() +
                       uiText(frequency ? graphfile::kFreqExtension : graphfile::kTimeExtension),
                   uiText(frequency ? airmonitortexts::kFreqFilter : airmonitortexts::kTimeFilter));
    if (path.isEmpty())
        return;
    // graphfile::save reports failure as text, and an empty text means the file was written.
    const QString error = graphfile::save(path, graphData(frequency));
    if (!error.isEmpty())
        m_host.showMessage(uiText(airmonitortexts::kFileNotSaved) + u'\n' +
                           QDir::toNativeSeparators(path) + u'\n' + error);
}

void AirMonitorSet::loadGraphData()
{
    // The time filter is offered only on the time page; every other mode gets the frequency
    // filter.
    const bool time = m_engine.screenMode() == ScreenMode::TimeDomain;
    const QString path =
        chooseFile(false, QString(),
                   uiText(time ? airmonitortexts::kTimeFilter : airmonitortexts::kFreqFilter));
    if (!path.isEmpty())
        loadGraphDataFile(path);
}

bool AirMonitorSet::modelDiffers(int item) const
{
    // A differing index counts as a change. So does a current range that is not the table's range
    // for that item, as after a file has narrowed the channels.
    const int index = *m_models.modelIndex(item);
    const TCurrentModel &current = m_models.CurrentModel();
    return current.Index != index || current.MinCh != ModelTable[index].MinCh ||
           current.MaxCh != ModelTable[index].MaxCh;
}

bool AirMonitorSet::loadGraphDataFile(const QString &path)
{
    // Shows the read error with the path and returns false, so each check can reject the file in
    // one statement.
    auto refuse = [&](const QString &why) {
        m_host.showMessage(uiText(airmonitortexts::kFileNotRead) + u'\n' +
                           QDir::toNativeSeparators(path) + u'\n' + why);
        return false;
    };
    std::variant<graphfile::GraphData, QString> read = graphfile::load(path, m_models);
    // load returns either the data or the error text.
    if (const auto *error = std::get_if<QString>(&read))
        return refuse(*error);
    const graphfile::GraphData &d = std::get<graphfile::GraphData>(read);

    // The file's model becomes the current one only together with graphs built for it: a
    // page left on another model's channels would show them under this model's name and
    // save them under its number.
    const bool modelChanges = modelDiffers(d.number);
    // A file of neither mode is shown by the page shown, over the file's model's range.
    ScreenMode screenMode = m_engine.screenMode();
    // The file's own mode decides which page shows it; an Other file keeps the mode of the page
    // now shown.
    if (d.mode == graphfile::Mode::Frequency)
        screenMode = ScreenMode::FrequencyDomain;
    else if (d.mode == graphfile::Mode::Time)
        screenMode = ScreenMode::TimeDomain;
    std::optional<QList<int>> otherLevels;
    if (d.mode == graphfile::Mode::Other) {
        const TModel &model = ModelTable[*m_models.modelIndex(d.number)];
        // Built for a new model, the time graph has its first sample count again.
        const int samples = modelChanges ? airlevel::kDefaultSamples + 1
                                         : m_time->sampling().sampleCount() - m_time->minTm() + 1;
        // An Other file's level count depends on the page that will show it. The time page after a
        // model change needs 31 values; otherwise it needs sampleCount - minTm + 1, for example 30
        // - 0 + 1 = 31. The frequency page needs one value per channel, for example 40 for
        // channels 1 to 40.
        const int count =
            screenMode == ScreenMode::TimeDomain ? samples : model.MaxCh - model.MinCh + 1;
        otherLevels = graphfile::decodeLevels(d.rawValue, count);
        // Rejected before anything has changed, so the file name, the model and the graphs stay as
        // they were.
        if (!otherLevels)
            return refuse(uiText(airmonitortexts::kBadLevels) + QStringLiteral("Value"));
    }

    // Called before the model and pages change, and again at the end once they are rebuilt and
    // shown. Both times start ends disabled and reload flashing.
    armReload();
    m_bar->setFileName(QFileInfo(path).completeBaseName());
    m_bar->setMemo(d.memo);
    m_bar->setDate(d.date);
    // When the quiet selection through the host fails, the model is selected directly in the plan.
    if (!m_host.selectModelQuietly(d.number))
        m_models.SelectModel(d.number);
    // Stays null for an Other file, so the rebuild below covers both pages and no header lines are
    // written.
    AirMonitorPage *filePage = nullptr;
    if (d.mode == graphfile::Mode::Frequency)
        filePage = m_frequency;
    else if (d.mode == graphfile::Mode::Time)
        filePage = m_time;
    // Before the file narrows the model's channel range: the other page offers the model's.
    if (modelChanges) {
        for (AirMonitorPage *page : pages()) {
            if (page != filePage)
                page->initGraph();
        }
    }
    // Lists the channels the file had clamped in the note panel, or clears the panel when there
    // are none.
    m_host.setStatusPanel(statuspanel::Note, d.clamped.isEmpty()
                                                 ? QString()
                                                 : uiText(airmonitortexts::kChannelsClamped) +
                                                       d.clamped.join(QStringLiteral(", ")));
    if (d.mode == graphfile::Mode::Frequency) {
        m_host.showAirMonitorPageQuietly(ScreenMode::FrequencyDomain);
        m_frequency->showGraphData(d);
        m_frequency->chart()->setTitleLine(2, uiText(airmonitortexts::kLoadedTitleLine3));
    } else if (d.mode == graphfile::Mode::Time) {
        m_host.showAirMonitorPageQuietly(ScreenMode::TimeDomain);
        m_time->showGraphData(d);
        m_time->chart()->setTitleLine(
            2,
            airlevel::channelLine(m_models.GetFreqText(d.number, d.channel).value_or(QString())));
    } else if (screenMode == ScreenMode::TimeDomain) {
        m_time->showLevels(*otherLevels);
    } else {
        m_frequency->showLevels(*otherLevels);
    }
    if (filePage) {
        filePage->chart()->setTitleLine(0, headerLine1(true));
        filePage->chart()->setTitleLine(1, uiText(airmonitortexts::kTitleLine2) + d.memo);
        filePage->chart()->refresh();
    }
    armReload();
    return true;
}

void AirMonitorSet::saveCsv()
{
    const ScreenMode mode = m_engine.screenMode();
    if (mode != ScreenMode::FrequencyDomain && mode != ScreenMode::TimeDomain)
        return;
    const bool frequency = mode == ScreenMode::FrequencyDomain;
    const QString path = chooseFile(true, m_bar->fileName() + QStringLiteral(".csv"),
                                    uiText(airmonitortexts::kCsvFilter));
    if (path.isEmpty())
        return;
    const graphfile::GraphData d = graphData(frequency);
    graphfile::CsvHeader header{modelText(), d.minCh, d.maxCh, d.memo, d.date};
    QString text;
    if (frequency) {
        QList<graphfile::CsvChannel> rows;
        // The CSV header carries the threshold that the statistics were counted against.
        header.threshold = m_frequency->statistics().threshold();
        for (int i = 0; i < d.levels.size(); ++i) {
            // graphData fills levels from minCh onward, so index i belongs to channel minCh + i.
            const int ch = d.minCh + i;
            rows << graphfile::CsvChannel{
                ch, m_models.GetFreqText(d.number, ch).value_or(QString()), d.levels[i], d.peaks[i],
                m_frequency->statistics().summary(ch)};
        }
        text = graphfile::frequencyCsv(header, rows);
    } else {
        // A time export covers one channel, so the header's first and last channel are the same.
        header.firstChannel = header.lastChannel = d.channel;
        // Sample MinTm is the one before the first measured.
        text = graphfile::timeCsv(header, d.minTm + 1, d.levels.mid(1));
    }
    QSaveFile file(path);
    // A UTF-8 byte order mark goes before the text, so programs that look for it read the file as
    // UTF-8. QSaveFile replaces the target only when commit succeeds, so a failed write leaves any
    // earlier file in place.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray("\xEF\xBB\xBF") + text.toUtf8()) < 0 || !file.commit())
        m_host.showMessage(uiText(airmonitortexts::kCsvNotSaved) + u'\n' +
                           QDir::toNativeSeparators(path));
}

// ---- the air monitor over hours ---------------------------------------------------------------

void AirMonitorSet::toggleSurvey()
{
    // Choosing the entry while a recording runs stops it; no file is asked for.
    if (m_survey.isRunning()) {
        m_survey.stop();
        return;
    }
    const QString path = chooseFile(true, m_bar->fileName() + QStringLiteral("_survey.csv"),
                                    uiText(airmonitortexts::kCsvFilter));
    if (path.isEmpty())
        return;
    // The start and end channels may be in either order, so the recording spans from the lower to
    // the higher.
    const int first = std::min(m_frequency->startChannel(), m_frequency->endChannel());
    const int last = std::max(m_frequency->startChannel(), m_frequency->endChannel());
    const int item = modelItem();
    const QString error =
        m_survey.start(path, item, first, last,
                       surveycsv::frequencies(m_models.modelIndex(item).value_or(-1), first, last));
    if (!error.isEmpty()) {
        warningBeep();
        m_host.showMessage(uiText(airmonitortexts::kSurveyCannotOpen) + u'\n' +
                           QDir::toNativeSeparators(path) + u'\n' + error);
    }
}

void AirMonitorSet::recordSurvey(const SweepRow &row)
{
    if (!m_survey.isRunning())
        return;
    // The columns are the frequencies of the model the recording began with.
    if (modelItem() != m_survey.modelItem()) {
        // A model change ends the recording with a reason instead of writing rows under the wrong
        // frequencies.
        m_survey.abort(uiText(airmonitortexts::kSurveyModelChanged));
        return;
    }
    m_survey.record(row);
}

void AirMonitorSet::surveyFailed(const QString &path, const QString &reason)
{
    warningBeep();
    m_host.showMessage(uiText(airmonitortexts::kSurveyStopped) + u'\n' +
                       QDir::toNativeSeparators(path) + u'\n' + reason);
}

void AirMonitorSet::askWaterfallRows()
{
    QInputDialog dialog(m_host.mainWindow());
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setWindowTitle(uiText(airmonitortexts::kWaterfallRowsCaption));
    dialog.setLabelText(uiText(airmonitortexts::kWaterfallRowsLabel));
    // Row count limits come from SweepHistory, and the spin box steps by 10.
    dialog.setIntRange(SweepHistory::kMinRows, SweepHistory::kMaxRows);
    dialog.setIntStep(10);
    dialog.setIntValue(m_frequency->waterfallRows());
    if (dialog.exec() == QDialog::Accepted)
        m_frequency->setWaterfallRows(dialog.intValue());
}

void AirMonitorSet::showStatistics()
{
    // The window is created once, on first request, with the main window as parent, and is reused
    // after that.
    if (!m_statisticsWindow)
        m_statisticsWindow = new StatisticsWindow(m_host.mainWindow());
    m_statisticsWindow->show();
    // Filled after show, because fillStatistics does nothing for a hidden window.
    fillStatistics();
    m_statisticsWindow->raise();
    m_statisticsWindow->activateWindow();
}

void AirMonitorSet::fillStatistics()
{
    // A closed or never-opened window is skipped, so a sweep rebuilds no rows that nobody sees.
    if (!m_statisticsWindow || !m_statisticsWindow->isVisible())
        return;
    const TCurrentModel &model = m_models.CurrentModel();
    const ChannelStatistics &statistics = m_frequency->statistics();
    QList<StatisticsWindow::Row> rows;
    // One row per channel over the current model's whole range, each with the channel's frequency
    // text and summary.
    for (int ch = model.MinCh; ch <= model.MaxCh; ++ch)
        rows << StatisticsWindow::Row{ch, m_frequency->frequencyText(ch), statistics.summary(ch)};
    m_statisticsWindow->setRows(rows, statistics.threshold());
}

} // namespace qx7
