#pragma once

#include <QList>
#include <QMainWindow>

class QDockWidget;
class QTabWidget;

namespace qx7 {

class ConsoleView;

/// The pages under the top panel: control and test (the console with its groups and the
/// tools beside it), the samples and the air monitor, with the route panel docked above the
/// pages and the command panel above the console. Either panel may float and be docked
/// back; only the program shows and hides them, and their places last from run to run.
class PageArea : public QMainWindow
{
    Q_OBJECT
public:
    enum MainPage { ControlPage = 0, SamplesPage = 1, AirMonitorPage = 2 };
    enum SamplesSubPage { MessageBoardPage = 0, TransferPage = 1, DesignKitPage = 2 };

    /// Where the docked panels are, kept in the settings file between runs.
    static constexpr char kPanelSection[] = "Panels";
    static constexpr char kRouteDockKey[] = "RouteSetting";
    static constexpr char kCommandDockKey[] = "CommandPanel";

    /// `consoleWidth`: the widest the console column grows.
    explicit PageArea(int consoleWidth, QWidget *parent = nullptr);

    QTabWidget *pages() const { return m_pages; }
    QTabWidget *samplesPages() const { return m_samplesPages; }
    QTabWidget *airPages() const { return m_airPages; }
    /// Where a samples or air-monitor page puts its content (the tab scrolls it).
    QWidget *samplesPage(int page) const { return m_samplesSlots.value(page); }
    QWidget *airMonitorPage(int page) const { return m_airSlots.value(page); }
    ConsoleView *console() const { return m_console; }
    QWidget *toolsContainer() const { return m_toolsContainer; }
    QWidget *terminalGroups() const { return m_terminalGroups; }

    void setRoutePanel(QWidget *panel);
    /// Docked, the panel takes the console's width but not less than `minimumWidth`.
    void setCommandPanel(QWidget *panel, int minimumWidth);
    /// The route panel is shown (where one was placed) or not.
    void showRoutePanel(bool visible);
    /// The command panel is asked for or not; it shows only with the console page.
    void setCommandPanelWanted(bool wanted);
    /// Shows or hides the command panel as its page and the request say.
    void updateCommandPanel();

    void restorePanelPlaces(const QString &settingsPath);
    /// False when the settings file could not be written.
    bool savePanelPlaces(const QString &settingsPath) const;

private:
    QMainWindow *m_consoleArea = nullptr;
    QDockWidget *m_routeDock = nullptr;
    QDockWidget *m_commandDock = nullptr;
    QWidget *m_routePanel = nullptr;
    QWidget *m_commandPanel = nullptr;
    bool m_commandPanelWanted = false;
    QTabWidget *m_pages = nullptr;
    QTabWidget *m_samplesPages = nullptr;
    QTabWidget *m_airPages = nullptr;
    QList<QWidget *> m_samplesSlots;
    QList<QWidget *> m_airSlots;
    ConsoleView *m_console = nullptr;
    QWidget *m_toolsContainer = nullptr;
    QWidget *m_terminalGroups = nullptr;
};

} // namespace qx7
