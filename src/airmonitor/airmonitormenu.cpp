/*
 * Builds the air monitor's popup menu and turns each entry's activation into one of the menu's own
 * signals. The constructor creates every entry through entry(), which adds a captioned, named
 * action with its shortcut to a given menu or submenu. Plain entries forward triggered to a
 * request signal. The option entries keep their state in check marks that the query methods read
 * back. The two bar styles are made exclusive by a QActionGroup. The survey entry's mark changes
 * only through setSurveyRunning. shortcutActions walks the menu tree recursively to collect every
 * action bound to a key.
 */
#include "airmonitormenu.h"

#include "airmonitor/objectnames.h"

#include "link/uitext.h"

#include "texts.h"

#include <QActionGroup>

#include <functional>

namespace qx7 {

namespace {

// Gives an action the same translated hint as both status tip and tooltip; the tooltip appears
// only because the constructor turns menu tooltips on.
void setHint(QAction *action, const char *hint)
{
    action->setStatusTip(uiText(hint));
    action->setToolTip(uiText(hint));
}
} // namespace

AirMonitorMenu::AirMonitorMenu(QAction *oneStep, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("AirMonitorMenu"));
    // QMenu hides action tooltips unless this is set, so without it the hints from setHint would
    // reach only the status bar.
    setToolTipsVisible(true);
    using namespace airmonitortexts;
    // Connects an action's triggered to one of this menu's parameterless signals, passed as a
    // pointer to member. The lambda drops triggered's checked argument, because none of the
    // request signals take it.
    auto signal = [this](QAction *action, void (AirMonitorMenu::*request)()) {
        connect(action, &QAction::triggered, this, [this, request] { (this->*request)(); });
    };

    signal(entry(this, "OptionsEntry", kMenuOptions, Qt::CTRL | Qt::Key_O),
           &AirMonitorMenu::optionsRequested);
    addSeparator();
    signal(entry(this, "SaveImageEntry", kMenuSaveImage, Qt::CTRL | Qt::Key_G),
           &AirMonitorMenu::saveImageRequested);
    signal(entry(this, "ImageViewerEntry", kMenuViewer, Qt::CTRL | Qt::Key_I),
           &AirMonitorMenu::viewerRequested);
    signal(entry(this, "CopyEntry", kMenuCopy, Qt::CTRL | Qt::Key_C),
           &AirMonitorMenu::copyRequested);
    addSeparator();
    signal(entry(this, "SaveGraphDataEntry", kMenuSaveGraphData, Qt::CTRL | Qt::Key_S),
           &AirMonitorMenu::saveGraphDataRequested);
    signal(entry(this, "LoadGraphDataEntry", kMenuLoadGraphData, Qt::CTRL | Qt::Key_L),
           &AirMonitorMenu::loadGraphDataRequested);
    signal(entry(this, "SaveCsvEntry", kMenuSaveCsv, Qt::CTRL | Qt::Key_E),
           &AirMonitorMenu::saveCsvRequested);
    addSeparator();
    signal(entry(this, "PrintEntry", kMenuPrint, Qt::CTRL | Qt::Key_P),
           &AirMonitorMenu::printRequested);
    addSeparator();
    // Both zoom entries share one signal that carries a percentage: F10 sends 75 and F11 sends
    // 125, the class's two zoom constants.
    connect(entry(this, "ZoomOutEntry", kMenuZoomOut, Qt::Key_F10), &QAction::triggered, this,
            [this] { emit zoomRequested(kZoomOutPercent); });
    connect(entry(this, "ZoomInEntry", kMenuZoomIn, Qt::Key_F11), &QAction::triggered, this,
            [this] { emit zoomRequested(kZoomInPercent); });
    QAction *undo = entry(this, "UndoZoomEntry", kMenuUndoZoom, Qt::Key_F12);
    setHint(undo, kMenuUndoZoomHint);
    signal(undo, &AirMonitorMenu::undoZoomRequested);
    addSeparator();

    QMenu *appearance = addMenu(uiText(kMenuAppearance));
    appearance->setObjectName(QStringLiteral("AppearanceMenu"));
    setHint(appearance->menuAction(), kMenuAppearanceHint);
    // The view carries no check mark: the graphs show it.
    connect(entry(appearance, "View3DEntry", kMenu3D, Qt::Key_F3), &QAction::triggered, this,
            [this] { setView3D(true); });
    connect(entry(appearance, "NormalViewEntry", kMenuNormal, Qt::Key_F4), &QAction::triggered,
            this, [this] { setView3D(false); });

    QMenu *barStyle = addMenu(uiText(kMenuBarStyle));
    barStyle->setObjectName(QStringLiteral("BarStyleMenu"));
    setHint(barStyle->menuAction(), kMenuBarStyleHint);
    m_led = entry(barStyle, "LedStyleEntry", kMenuLed, Qt::Key_F5);
    m_point = entry(barStyle, "PointStyleEntry", kMenuPoint, Qt::Key_F6);
    // The group makes the LED and point entries exclusive, so checking one unchecks the other. It
    // is parented to the bar style submenu, so that submenu's lifetime bounds it.
    auto *styles = new QActionGroup(barStyle);
    for (QAction *a : {m_led, m_point}) {
        a->setCheckable(true);
        styles->addAction(a);
    }
    // LED is the starting style, so pointBarStyle() reads false until the point entry is chosen.
    m_led->setChecked(true);
    // Connected to triggered rather than toggled, so only the entry the user picks emits, and only
    // once. The exclusive group flipping the other entry's mark stays silent.
    connect(m_led, &QAction::triggered, this, [this] { emit pointBarStyleChanged(false); });
    connect(m_point, &QAction::triggered, this, [this] { emit pointBarStyleChanged(true); });

    m_centreLine = entry(this, "CentreLineEntry", kMenuCentreLine, Qt::Key_F7);
    m_analysisLine = entry(this, "AnalysisLineEntry", kMenuAnalysisLine, Qt::Key_F8);
    // Both overlay lines start checked, which matches the page's own default of a full centre
    // line.
    for (QAction *a : {m_centreLine, m_analysisLine}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    // These use toggled, so a setChecked from code emits the change as well as a click does.
    connect(m_centreLine, &QAction::toggled, this, &AirMonitorMenu::centreLineChanged);
    connect(m_analysisLine, &QAction::toggled, this, &AirMonitorMenu::analysisLineChanged);
    addSeparator();
    // The time page keeps ownership of the one-step action; adding it here only lists it, and a
    // null pointer leaves it out.
    if (oneStep)
        addAction(oneStep);

    addSeparator();
    // The watch-over-hours entries get an empty key sequence, so shortcutActions leaves them out.
    m_waterfall = entry(this, airmonitornames::kWaterfallEntry, kMenuWaterfall, {});
    signal(entry(this, airmonitornames::kWaterfallRowsEntry, kMenuWaterfallRows, {}),
           &AirMonitorMenu::waterfallRowsRequested);
    m_occupancy = entry(this, airmonitornames::kOccupancyEntry, kMenuOccupancy, {});
    signal(entry(this, airmonitornames::kStatisticsEntry, kMenuStatistics, {}),
           &AirMonitorMenu::statisticsRequested);
    m_survey = entry(this, airmonitornames::kSurveyEntry, kMenuSurvey, {});
    for (QAction *a : {m_waterfall, m_occupancy, m_survey})
        a->setCheckable(true);
    connect(m_waterfall, &QAction::toggled, this, &AirMonitorMenu::waterfallChanged);
    connect(m_occupancy, &QAction::toggled, this, &AirMonitorMenu::occupancyChanged);
    // The mark is the recorder's to set: choosing the entry only asks.
    connect(m_survey, &QAction::triggered, this, [this](bool checked) {
        // When triggered arrives, Qt has already flipped the mark, so setting it to !checked puts
        // the old state back. For example, if no recording runs, a click sets checked to true,
        // this resets it to false and surveyRequested is emitted. If the recording then starts,
        // setSurveyRunning(true) sets the mark.
        m_survey->setChecked(!checked);
        emit surveyRequested();
    });
}

// Adds one captioned action to `menu` and names it, so it can be found by object name. The
// returned action is owned by `menu`.
QAction *AirMonitorMenu::entry(QMenu *menu, const char *name, const char *caption,
                               const QKeySequence &key)
{
    QAction *a = menu->addAction(uiText(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    return a;
}

void AirMonitorMenu::setView3D(bool on)
{
    // Stored before the signal, so slots that call view3D() already read the new value.
    m_view3D = on;
    emit view3DChanged(on);
}

bool AirMonitorMenu::pointBarStyle() const
{
    return m_point->isChecked();
}

bool AirMonitorMenu::centreLineShown() const
{
    return m_centreLine->isChecked();
}

bool AirMonitorMenu::analysisLineShown() const
{
    return m_analysisLine->isChecked();
}

bool AirMonitorMenu::waterfallShown() const
{
    return m_waterfall->isChecked();
}

bool AirMonitorMenu::occupancyShown() const
{
    return m_occupancy->isChecked();
}

void AirMonitorMenu::setSurveyRunning(bool running)
{
    m_survey->setChecked(running);
}

QList<QAction *> AirMonitorMenu::shortcutActions() const
{
    QList<QAction *> all;
    // Held in a std::function so the lambda can call itself for nested submenus; it captures
    // itself and the result list by reference.
    const std::function<void(const QMenu *)> collect = [&](const QMenu *menu) {
        for (QAction *a : menu->actions()) {
            // An entry that opens a submenu is descended into rather than listed. Entries with an
            // empty shortcut, separators included, are skipped.
            if (a->menu())
                collect(a->menu());
            else if (!a->shortcut().isEmpty())
                all << a;
        }
    };
    collect(this);
    return all;
}

} // namespace qx7
