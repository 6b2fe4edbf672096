#include "airmonitorset.h"

#include "airmonitormenu.h"
#include "channelplan.h"
#include "flashbutton.h"
#include "frequencychart.h"
#include "frequencypage.h"
#include "texts.h"
#include "timechart.h"
#include "timepage.h"

#include "link/linkengine.h"
#include "widgets/pagehost.h"

namespace qx7 {

AirMonitorSet::AirMonitorSet(LinkEngine &engine, PageHost &host, ChannelPlan &models,
                             QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_host(host)
{
    m_frequency = new FrequencyPage(engine, host, models);
    m_time = new TimePage(engine, host, models);
    m_engine.registerLevelAnswer(screenmode::FrequencyDomain,
                                 [f = m_frequency](int v) { f->sweep().levelAnswer(v); });
    m_engine.registerLevelAnswer(screenmode::TimeDomain,
                                 [t = m_time](int v) { t->sampling().levelAnswer(v); });

    m_reload = new FlashButton(QString::fromUtf8(airtexts::kReload));
    m_reload->setObjectName(QStringLiteral("ReloadButton"));
    m_reload->setToolTip(QString::fromUtf8(airtexts::kReloadHint));
    m_reload->setEnabled(false);
    m_reload->setVisible(false);
    connect(m_reload, &FlashButton::clicked, this, &AirMonitorSet::reload);

    m_menu = new AirMonitorMenu(m_time->oneStepAction());
    connectMenu();
}

void AirMonitorSet::connectMenu()
{
    connect(m_menu, &AirMonitorMenu::zoomRequested, this, [this](int percent) {
        if (AirChart *chart = activeChart())
            chart->zoomPercent(percent);
    });
    connect(m_menu, &AirMonitorMenu::undoZoomRequested, this, [this] {
        if (AirChart *chart = activeChart())
            chart->undoZoom();
    });
    connect(m_menu, &AirMonitorMenu::view3DChanged, this, [this](bool on) {
        m_frequency->chart()->setView3D(on);
        m_time->chart()->setView3D(on);
    });
    connect(m_menu, &AirMonitorMenu::pointBarStyleChanged, m_frequency,
            &FrequencyPage::setPointBarStyle);
    connect(m_menu, &AirMonitorMenu::centreLineChanged, this, [this](bool shown) {
        m_frequency->setCentreLineShown(shown);
        m_time->setCentreLineShown(shown);
    });
    connect(m_menu, &AirMonitorMenu::analysisLineChanged, this, [this](bool shown) {
        m_frequency->setAnalysisLineShown(shown);
        m_time->setAnalysisLineShown(shown);
    });
}

AirChart *AirMonitorSet::activeChart() const
{
    switch (m_engine.session().ScreenMode) {
    case screenmode::FrequencyDomain:
        return m_frequency->chart();
    case screenmode::TimeDomain:
        return m_time->chart();
    default:
        return nullptr;
    }
}

AirMonitorSet::~AirMonitorSet()
{
    m_engine.unregisterLevelAnswer(screenmode::FrequencyDomain);
    m_engine.unregisterLevelAnswer(screenmode::TimeDomain);
    for (QWidget *w : std::initializer_list<QWidget *>{m_frequency, m_time, m_reload}) {
        if (w && !w->parent())
            delete w;
    }
    delete m_menu;
}

void AirMonitorSet::initGraphs()
{
    m_frequency->InitFreqGraph();
    m_time->InitTimeGraph();
}

void AirMonitorSet::stopMeasurements()
{
    m_frequency->stopMeasurement();
    m_time->stopMeasurement();
}

void AirMonitorSet::armReload()
{
    m_frequency->setStartEnabled(false);
    m_time->setStartEnabled(false);
    m_reload->setEnabled(true);
    m_reload->setFlashing(true);
}

void AirMonitorSet::pageEntered(int screenMode)
{
    const bool time = screenMode == screenmode::TimeDomain;
    m_time->oneStepAction()->setEnabled(time);
    if (time)
        m_time->pageEntered();
    else
        m_frequency->pageEntered();
}

void AirMonitorSet::reload()
{
    m_reload->setFlashing(false);
    m_host.selectModelQuietly(m_engine.session().SavedModelPosition);
    initGraphs();
    m_frequency->setStartEnabled(true);
    m_time->setStartEnabled(true);
    m_reload->setEnabled(false);
}

} // namespace qx7
