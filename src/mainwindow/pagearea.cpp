/*
 * Builds the tabbed page area and the two docks around it. The control page holds a nested
 * QMainWindow for the console, so the command dock can sit above the console alone, while the
 * route dock belongs to this window and sits above every page. The samples and air-monitor slots
 * and the tools and terminal containers start empty for other code to fill. Dock visibility is
 * left to the program through showRoutePanel and updateCommandPanel. restorePanelPlaces brings
 * back only the docks' positions and hides both docks afterwards.
 */
#include "pagearea.h"

#include "mainwindow/objectnames.h"

#include "link/uitext.h"

#include "consoleview.h"
#include "texts.h"
#include "widgets/controls.h"

#include "link/settingsfile.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qx7 {

namespace {

QDockWidget *dock(const char *title, const QString &name)
{
    auto *d = new QDockWidget(uiText(title));
    d->setObjectName(name);
    // Without DockWidgetClosable the user cannot close a panel; only the program hides it.
    d->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // Panels may dock only at the top or bottom edge.
    d->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    d->setVisible(false);
    return d;
}

// Wraps a layout in a named plain widget with no margins, so content added later sits flush.
QWidget *emptyColumn(const char *name, QLayout *layout)
{
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    return w;
}

} // namespace

PageArea::PageArea(int consoleWidth, QWidget *parent)
    : QMainWindow(parent, Qt::Widget)
{
    setObjectName(QStringLiteral("PageArea"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(mainwindownames::kPages);

    // Control and test: the console, with the tools page set beside it.
    auto *control = new QWidget;
    control->setObjectName(QStringLiteral("ControlTestPage"));
    auto *controlRow = new QHBoxLayout(control);
    controlRow->setContentsMargins(0, 0, 0, 0);
    // The nested main window exists so the command dock can be docked into it, above the console
    // column only.
    m_consoleArea = new QMainWindow(nullptr, Qt::Widget);
    m_consoleArea->setObjectName(QStringLiteral("ConsoleArea"));
    auto *consoleHolder = new QWidget;
    m_consoleArea->setCentralWidget(consoleHolder);
    auto *consoleColumn = new QVBoxLayout(consoleHolder);
    consoleColumn->setContentsMargins(0, 0, 0, 0);
    m_console = new ConsoleView;
    // Stretch 1 gives the console all spare height, and the terminal groups below keep their own
    // size.
    consoleColumn->addWidget(m_console, 1);
    m_terminalGroups = emptyColumn("TerminalGroups", new QHBoxLayout);
    consoleColumn->addWidget(m_terminalGroups);
    // With the command panel above it, the console column is higher than the page.
    QScrollArea *consoleScroll = scrollingPage(m_consoleArea, QStringLiteral("ConsoleScroll"));
    // Both columns have stretch 1, so a visible tools column shares the row, but the console never
    // grows past consoleWidth.
    consoleScroll->setMaximumWidth(consoleWidth);
    controlRow->addWidget(consoleScroll, 1);
    m_toolsContainer = emptyColumn("ToolsContainer", new QVBoxLayout);
    m_toolsContainer->setVisible(false);
    controlRow->addWidget(m_toolsContainer, 1);

    auto *samples = new QWidget;
    samples->setObjectName(QStringLiteral("SamplesPage"));
    m_samplesPages = new QTabWidget;
    m_samplesPages->setObjectName(mainwindownames::kSamplesPages);
    m_samplesPages->setTabPosition(QTabWidget::East);
    // The list order sets the tab indexes and must match SamplesSubPage: message board 0, transfer
    // 1, design kit 2. samplesPage(i) returns m_samplesSlots[i].
    for (const auto &[caption, name] :
         {std::pair{mainwindowtexts::kPageMessageBoard, "MessageBoardPage"},
          std::pair{mainwindowtexts::kPageTransfer, "TransferPage"},
          std::pair{mainwindowtexts::kPageDesignKit, "DesignKitPage"}}) {
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        // samplesPage() hands out the slot itself, not its scroll area, so content placed in the
        // slot scrolls with the tab.
        m_samplesSlots.push_back(page);
        m_samplesPages->addTab(scrollingPage(page, QLatin1String(name) + QLatin1String("Scroll")),
                               uiText(caption));
    }
    // The design kit tab starts hidden and disabled, and other code shows it per model.
    m_samplesPages->setTabVisible(DesignKitPage, false);
    m_samplesPages->setTabEnabled(DesignKitPage, false);
    auto *samplesLayout = new QVBoxLayout(samples);
    samplesLayout->setContentsMargins(0, 0, 0, 0);
    samplesLayout->addWidget(m_samplesPages);

    auto *air = new QWidget;
    air->setObjectName(QStringLiteral("AirMonitorPage"));
    m_airPages = new QTabWidget;
    m_airPages->setObjectName(mainwindownames::kAirMonitorPages);
    // Frequency domain is index 0 and time domain is index 1, as airMonitorPage(i) expects.
    for (const auto &[caption, name] :
         {std::pair{mainwindowtexts::kPageFrequencyDomain, "FrequencyDomainPage"},
          std::pair{mainwindowtexts::kPageTimeDomain, "TimeDomainPage"}}) {
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        m_airSlots.push_back(page);
        m_airPages->addTab(scrollingPage(page, QLatin1String(name) + QLatin1String("Scroll")),
                           uiText(caption));
    }
    auto *airLayout = new QVBoxLayout(air);
    airLayout->setContentsMargins(0, 0, 0, 0);
    airLayout->addWidget(m_airPages);

    // Tabs are added in MainPage order: control 0, samples 1, air monitor 2. updateCommandPanel
    // compares the current tab with ControlPage.
    m_pages->addTab(control, uiText(mainwindowtexts::kPageControl));
    m_pages->addTab(samples, uiText(mainwindowtexts::kPageSamples));
    m_pages->addTab(air, uiText(mainwindowtexts::kPageAirMonitor));
    // Hidden at start, and while the pages are hidden updateCommandPanel keeps the command dock
    // hidden too.
    m_pages->setVisible(false);
    setCentralWidget(m_pages);

    m_routeDock = dock(mainwindowtexts::kRouteDockTitle, QStringLiteral("RouteSettingDock"));
    addDockWidget(Qt::TopDockWidgetArea, m_routeDock);
    m_commandDock = dock(mainwindowtexts::kCommandDockTitle, QStringLiteral("CommandPanelDock"));
    // Docked into the console's window rather than this one, so its place is saved in that
    // window's state under kCommandDockKey.
    m_consoleArea->addDockWidget(Qt::TopDockWidgetArea, m_commandDock);
}

void PageArea::setRoutePanel(QWidget *panel)
{
    m_routePanel = panel;
    // A null panel empties the dock, and showRoutePanel then keeps the dock hidden.
    m_routeDock->setWidget(panel);
}

void PageArea::setCommandPanel(QWidget *panel, int minimumWidth)
{
    m_commandPanel = panel;
    // Docked, the panel takes the console's width; its buttons give way as they did when
    // it was part of the console column.
    if (panel)
        panel->setMinimumWidth(minimumWidth);
    m_commandDock->setWidget(panel);
    updateCommandPanel();
}

void PageArea::showRoutePanel(bool visible)
{
    // For example, showRoutePanel(true) before setRoutePanel leaves the dock hidden.
    m_routeDock->setVisible(visible && m_routePanel);
}

void PageArea::setCommandPanelWanted(bool wanted)
{
    m_commandPanelWanted = wanted;
    updateCommandPanel();
}

// Shows the dock only when a panel is set, it was asked for, the pages are visible and the control
// tab is current. For example, switching to the samples tab hides it even while it floats.
void PageArea::updateCommandPanel()
{
    // A floating panel is a window of its own: it does not leave with its page by itself.
    m_commandDock->setVisible(m_commandPanel && m_commandPanelWanted && m_pages->isVisible() &&
                              m_pages->currentIndex() == ControlPage);
}

void PageArea::restorePanelPlaces(const QString &settingsPath)
{
    // A missing or empty key leaves that window's layout as built.
    SettingsFile file(settingsPath);
    file.load();
    const QString section = QString::fromLatin1(kPanelSection);
    for (const auto &[area, key] : {std::pair{static_cast<QMainWindow *>(this), kRouteDockKey},
                                    std::pair{m_consoleArea, kCommandDockKey}}) {
        // States are kept as Base64 text because the settings file stores strings.
        const QString state = file.readString(section, QString::fromLatin1(key));
        if (!state.isEmpty())
            area->restoreState(QByteArray::fromBase64(state.toLatin1()));
    }
    // Restoring shows what was shown at the end of the last run; the link decides now.
    m_routeDock->setVisible(false);
    m_commandDock->setVisible(false);
}

bool PageArea::savePanelPlaces(const QString &settingsPath) const
{
    // The file is loaded first so that writing the two keys keeps its other entries; the result of
    // save() is returned as is.
    SettingsFile file(settingsPath);
    file.load();
    const QString section = QString::fromLatin1(kPanelSection);
    for (const auto &[area, key] :
         {std::pair{static_cast<const QMainWindow *>(this), kRouteDockKey},
          std::pair{static_cast<const QMainWindow *>(m_consoleArea), kCommandDockKey}})
        file.writeString(section, QString::fromLatin1(key),
                         QString::fromLatin1(area->saveState().toBase64()));
    return file.save();
}

} // namespace qx7
