/*
 * Builds the air monitor set and puts its pages, reload button and annotation bar into the main
 * window, and connects the window's model, page, port, operation and colour signals to it. A
 * filter on the window takes drops of a single AMF or AMT file while the air-monitor page is in
 * front and loads it later from the event loop. A status-bar lamp shows while a survey is
 * recorded, with its file as hint. usePresentation wires the popup menu's chart actions to the
 * presentation tools. The destructor stops measuring and recording, then removes the lamp and the
 * drop filter.
 */
#include "airmonitorintegration.h"

#include "presentationintegration.h"
#include "tmainform.h"

#include "airmonitor/objectnames.h"
#include "airmonitor/texts.h"

#include "link/uitext.h"

#include "airmonitor/airchart.h"
#include "airmonitor/airmonitormenu.h"
#include "airmonitor/annotationbar.h"
#include "airmonitor/channelplan.h"
#include "airmonitor/flashbutton.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/timepage.h"
#include "presentation/chartexport.h"
#include "presentation/imageviewer.h"
#include "tools/routepanel.h"
#include "tools/toolsset.h"
#include "widgets/colorvalue.h"
#include "widgets/led.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMimeData>
#include <QStatusBar>
#include <QVBoxLayout>

namespace qx7 {

namespace {

/// The graph data file a drag brings, if it brings exactly one.
QString graphFileOf(const QMimeData *mime)
{
    // Accepts only a drag of exactly one local file whose suffix is AMF or AMT in any case;
    // anything else gives an empty path.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 ||
        !mime->urls().first().isLocalFile())
        return {};
    const QString path = mime->urls().first().toLocalFile();
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1StringView("AMF"), Qt::CaseInsensitive) != 0 &&
        suffix.compare(QLatin1StringView("AMT"), Qt::CaseInsensitive) != 0)
        return {};
    return path;
}

/// A chart for saving, copying and printing: it hands in its own vector drawing.
ChartSource chartSource(AirChart *chart)
{
    // The size is taken now, while the drawing runs only when the export calls the function, so
    // the chart must still exist then.
    return {chart->size(), [chart](QPainter &painter) {
                chart->paintChart(painter);
            }};
}

} // namespace

/// Drops of a graph data file on the window, taken while the air monitor is shown.
class GraphFileDrop : public QObject
{
public:
    // Parented to the form so Qt deletes it with the window; the integration deletes it first.
    GraphFileDrop(TMainForm &form, AirMonitorSet &set)
        : QObject(&form)
        , m_form(form)
        , m_set(set)
    {
        form.setAcceptDrops(true);
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_form)
            return false;
        // Enter and move events are consumed whether accepted or not, so the form never handles
        // them itself.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (accepts(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!accepts(drop->mimeData())) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // The drop event returns before loading, and the load runs on a later turn of the
            // event loop.
            const QString path = graphFileOf(drop->mimeData());
            // The message box of a refused file must not hold the drag source's loop.
            QMetaObject::invokeMethod(
                this, [this, path] { m_set.loadGraphDataFile(path); }, Qt::QueuedConnection);
            return true;
        }
        return false;
    }

private:
    bool accepts(const QMimeData *mime) const
    {
        // A drop is taken only while the air-monitor tab is both current and visible and the drag
        // brings one graph file.
        return m_form.currentMainPage() == TMainForm::AirMonitorPage &&
               m_form.mainPage(TMainForm::AirMonitorPage)->isVisible() &&
               !graphFileOf(mime).isEmpty();
    }

    TMainForm &m_form;
    AirMonitorSet &m_set;
};

namespace {
void placeInto(QWidget *page, QWidget *content)
{
    // Reuses the page's layout or creates a vertical one; zero margins let the content fill the
    // page.
    auto *layout = page->layout() ? page->layout() : new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}
} // namespace

AirMonitorIntegration::AirMonitorIntegration(TMainForm &form, ToolsSet &tools)
    : m_form(form)
    , m_set(form.engine(), form, form.models())
{
    FrequencyPage *frequency = m_set.frequencyPage();
    TimePage *time = m_set.timePage();
    placeInto(form.airMonitorPage(TMainForm::FrequencyDomainPage), frequency);
    placeInto(form.airMonitorPage(TMainForm::TimeDomainPage), time);
    form.topPanelSlot()->layout()->addWidget(m_set.annotationBar());
    form.topPanelSlot()->layout()->addWidget(m_set.reloadButton());
    m_drop = new GraphFileDrop(form, m_set);
    form.setPageMenu(TMainForm::AirMonitorPage, m_set.popupMenu());

    // Enables or disables the control and samples pages; the frequency page's version also covers
    // the route panel when the tools have one.
    auto othersEnabled = [&form](bool on) {
        form.mainPage(TMainForm::ControlPage)->setEnabled(on);
        form.mainPage(TMainForm::SamplesPage)->setEnabled(on);
    };
    frequency->setOthersEnabled([othersEnabled, &tools](bool on) {
        othersEnabled(on);
        if (tools.routePanel())
            tools.routePanel()->setEnabled(on);
    });
    time->setOthersEnabled(othersEnabled);
    // Both route values are read through callbacks when needed, so the page always gets the tools'
    // current route and period.
    frequency->setRoute({[&tools] { return tools.RouteString(); },
                         [&tools] {
                             return tools.RemoteMeasurePeriod();
                         }});
    QObject::connect(&tools, &ToolsSet::remoteMeasurePeriodChanged, frequency,
                     &FrequencyPage::setRequestPeriod);

    AirMonitorSet *set = &m_set;
    // A new model rebuilds the graphs and then stops any running measurement.
    QObject::connect(&form, &TMainForm::modelChosen, set, [set] {
        set->initGraphs();
        set->stopMeasurements();
    });
    QObject::connect(&form, &TMainForm::pageLeaving, set, &AirMonitorSet::stopMeasurements);
    QObject::connect(&form, &TMainForm::portToggling, frequency, &FrequencyPage::stopMeasurement);
    QObject::connect(&form, &TMainForm::operationEnabled, set, [frequency, time](bool on) {
        frequency->setControlsEnabled(on);
        time->setControlsEnabled(on);
    });
    // Runs for every main page entered: the reload button, annotation bar and wide top panel show
    // only on the air-monitor page.
    QObject::connect(&form, &TMainForm::mainPageEntered, set, [this, frequency](int page) {
        frequency->measuringStationToSource();
        const bool air = page == TMainForm::AirMonitorPage;
        m_set.reloadButton()->setVisible(air);
        m_set.annotationBar()->setVisible(air);
        m_form.setTopPanelWide(air);
    });
    QObject::connect(&form, &TMainForm::airMonitorPageEntered, set, &AirMonitorSet::pageEntered);
    QObject::connect(&form, &TMainForm::colorsChanged, set, [this] { applyColors(); });
    // Applied once now and again on each colour change.
    applyColors();

    // As the traffic log's: lit, and there at all, only while a survey is being recorded.
    m_surveyLamp = new Led(uiText(airmonitortexts::kSurveyLamp));
    m_surveyLamp->setObjectName(airmonitornames::kSurveyLamp);
    m_surveyLamp->setOnColor(Qt::red);
    form.statusBar()->addPermanentWidget(m_surveyLamp);
    QObject::connect(&m_set.surveyRecorder(), &SurveyRecorder::runningChanged, m_surveyLamp,
                     [this](bool running) { showSurveyRunning(running); });
    // Starts hidden and unlit until the recorder reports a run.
    showSurveyRunning(false);
}

void AirMonitorIntegration::showSurveyRunning(bool running)
{
    m_surveyLamp->setOn(running);
    m_surveyLamp->setVisible(running);
    // The hint shows the survey file with the platform's separators and is cleared when recording
    // stops.
    m_surveyLamp->setToolTip(running ? QDir::toNativeSeparators(m_set.surveyRecorder().path())
                                     : QString());
}

AirMonitorIntegration::~AirMonitorIntegration()
{
    // Measuring and recording stop before the lamp they report to is deleted.
    m_set.stopMeasurements();
    m_set.surveyRecorder().stop();
    delete m_surveyLamp;
    // The filter is removed before its object is deleted, so the form never calls into a deleted
    // filter.
    m_form.removeEventFilter(m_drop);
    delete m_drop;
}

void AirMonitorIntegration::usePresentation(PresentationIntegration &presentation)
{
    AirMonitorMenu *menu = m_set.popupMenu();
    AirMonitorSet *set = &m_set;
    TMainForm *form = &m_form;
    // Each action is connected with the menu as context, so the connections end with the menu;
    // save, copy and print do nothing while no chart is active.
    QObject::connect(menu, &AirMonitorMenu::optionsRequested, menu,
                     [&presentation] { presentation.ShowOptions(); });
    QObject::connect(menu, &AirMonitorMenu::viewerRequested, presentation.imageViewer(),
                     &ImageViewer::ShowImageViewer);
    QObject::connect(menu, &AirMonitorMenu::saveImageRequested, menu, [&presentation, set] {
        if (AirChart *chart = set->activeChart())
            presentation.chartExport().SaveChartImage(chartSource(chart), set->fileNameText());
    });
    QObject::connect(menu, &AirMonitorMenu::copyRequested, menu, [&presentation, set, form] {
        if (AirChart *chart = set->activeChart())
            presentation.chartExport().CopyChart(chartSource(chart),
                                                 int(form->engine().screenMode()));
    });
    QObject::connect(menu, &AirMonitorMenu::printRequested, menu, [&presentation, set, form] {
        if (AirChart *chart = set->activeChart())
            presentation.chartExport().PrintChart(chartSource(chart), form->windowTitle());
    });
}

void AirMonitorIntegration::applyColors()
{
    // Reads each colour setting by key through colorFromBgr.
    auto c = [this](const char *key) {
        return colorFromBgr(m_form.colorSetting(QString::fromLatin1(key)));
    };
    // The c1 keys serve the frequency page and the c2 keys the time page, nine colours each, in
    // the order listed.
    m_set.frequencyPage()->setColors({c("c1Main"), c("c1Over"), c("c1Peak"), c("c1Start"),
                                      c("c1End"), c("c1ThreLine"), c("c1AnaLine1"), c("c1AnaLine2"),
                                      c("c1CenterLine")});
    m_set.timePage()->setColors({c("c2Main"), c("c2Over"), c("c2Start"), c("c2End"),
                                 c("c2ThreLine"), c("c2AnaLine"), c("c2CenterLine"), c("c2Point"),
                                 c("c2AreaLine")});
}

} // namespace qx7
