#pragma once

#include "link/linkengine.h"
#include "link/modulelink.h"
#include "link/moduleport.h"
#include "link/portsettings.h"
#include "mainwindow/pagearea.h"
#include "widgets/windowhost.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QMessageBox;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QHBoxLayout;

namespace qx7 {

class CautionDialog;
class ComSettingsDialog;
class ConsoleView;
class IpSettingsDialog;
class LatchButton;
class Led;
class ChannelPlan;
class NetworkNotice;
class ConfirmDialog;
class TopPanel;

/// Raised while the main window is built when it cannot start (its icon is missing); what()
/// is the line (UTF-8) that tells the user why, under the application error.
class StartupError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Groups of controls that are enabled or shown together.
namespace ControlGroup {
inline constexpr int Operation = 1;       ///< mode buttons, sending, measurement controls
inline constexpr int Pages = 2;           ///< the control and samples pages
inline constexpr int PortAndSamples = 3;  ///< port buttons and the sample pages
inline constexpr int PortAndSettings = 4; ///< as 3, and the port settings menu item
} // namespace ControlGroup

/// The main window: it owns the link to the module, the session state, the dialogs and
/// every page for the whole run. Features ask it for things through WindowHost and hear
/// what happens in it through its signals.
class TMainForm : public QMainWindow, public WindowHost
{
    Q_OBJECT
public:
    enum MainPage { ControlPage = 0, SamplesPage = 1, AirMonitorPage = 2 };
    enum SamplesSubPage { MessageBoardPage = 0, TransferPage = 1, DesignKitPage = 2 };
    static_assert(int(ControlPage) == int(PageArea::ControlPage) &&
                  int(AirMonitorPage) == int(PageArea::AirMonitorPage) &&
                  int(DesignKitPage) == int(PageArea::DesignKitPage));
    enum AirMonitorSubPage { FrequencyDomainPage = 0, TimeDomainPage = 1 };

    static constexpr int kStartWidth = 510;
    /// Fits a 1366 x 768 screen with the desktop's panel and the window's title bar; pages
    /// that need more scroll.
    static constexpr int kStartHeight = 690;
    static constexpr int kNarrowWidth = 512;
    static constexpr int kWideWidth = 1024;
    static constexpr int kHintPauseMs = 5000;
    static constexpr int kCommandPanelMinWidth = 320;
    /// How long the status bar names an operation another feature ended.
    static constexpr int kOperationNoticeMs = 8000;

    /// Builds the window for the program at `executablePath` (its settings file lies
    /// beside it, unless `settingsPath` names another). Throws StartupError when the window
    /// cannot be used. Without a port the window uses the platform's serial port.
    explicit TMainForm(const QString &executablePath, std::unique_ptr<ModulePort> port = {},
                       QWidget *parent = nullptr, const QString &settingsPath = {});
    ~TMainForm() override;

    ModuleLink &link() { return *m_link; }
    LinkEngine &engine() { return m_link->engine(); }
    TSession &session() { return m_link->session(); }
    ConsoleView *console() const { return m_console; }
    CautionDialog *cautionDialog() const { return m_caution; }
    ComSettingsDialog *comSettingsDialog() const { return m_comDialog; }
    IpSettingsDialog *ipSettingsDialog() const { return m_ipDialog; }
    NetworkNotice *networkNotice() const { return m_notice; }
    ConfirmDialog *confirmDialog() const { return m_confirm; }
    ModulePort *port() const { return m_link->port(); }
    ChannelPlan &models() { return *m_models; }
    QString settingsPath() const { return m_settingsPath; }
    QString programFolder() const { return m_programFolder; }
    const PortSettings &portSettings() const { return m_link->portSettings(); }
    /// Port parameters for this run only (the settings file keeps its own).
    void usePortSettings(const PortSettings &settings);
    /// The entries of the model list, in list order.
    QStringList modelNames() const;
    /// The user's choice of the model list's entry `item`, with all its effects.
    void chooseModel(int item);
    QString statusPanel(int panel) const;

    // WindowHost
    void showMessage(const QString &text) override;
    bool confirm(const QString &line1, const QString &line2) override;
    void setStatusPanel(int panel, const QString &text) override;
    QWidget *topPanelSlot() const override;
    bool selectModelQuietly(int item) override;
    void showAirMonitorPageQuietly(ScreenMode screen) override;
    QWidget *mainWindow() const override { return const_cast<TMainForm *>(this); }
    void submitConsoleLine(const QString &text) override;
    void setConsoleInput(const QString &text) override;
    QString consoleInput() const override;
    void refreshConsoleInput() override;
    void insertConsoleText(const QString &text) override;

    /// Colour settings by key ("Font", "Back", "c1Main", ...), in the 0x00BBGGRR layout.
    int colorSetting(const QString &key) const;
    void setColorSetting(const QString &key, int value);

    // Places for the panels, groups and pages of the features.
    void setRoutePanel(QWidget *panel);
    void setCommandPanel(QWidget *panel);
    /// Holds the tools page set beside the console (shown in the wide layout).
    QWidget *toolsContainer() const;
    /// Holds the groups of the terminal page below the console (route information, ...).
    QWidget *terminalGroups() const;
    QWidget *mainPage(MainPage page) const;
    QWidget *samplesPage(SamplesSubPage page) const;
    /// Shows (and enables) or hides the tab of a samples sub-page.
    void setSamplesTabVisible(SamplesSubPage page, bool visible);
    QWidget *airMonitorPage(AirMonitorSubPage page) const;
    /// The top panel takes the window's width (for the air monitor's fields) or keeps the
    /// compact layout's.
    void setTopPanelWide(bool wide);
    /// The main page shown (MainPage).
    int currentMainPage() const { return m_currentMainPage; }
    /// The samples page chosen (SamplesSubPage).
    int currentSamplesPage() const;
    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *settingsMenu() const { return m_settingsMenu; }
    QMenu *helpMenu() const { return m_helpMenu; }
    /// Items that are usable only while the air monitor is shown.
    void addGraphMenuAction(QAction *action);
    /// The popup menu (with its keys) a page brings along when it is entered.
    void setPageMenu(MainPage page, QMenu *menu, int subPage = 0);
    /// Code-send window of the console (shown without blocking).
    void setCodeSendWindow(QWidget *window);
    /// Position recorded by the last click of the extended-functions switch.
    bool positionRecorded() const { return m_positionRecorded; }
    QPoint recordedPosition() const { return m_recordedPosition; }

    /// Hints of every control (also ones added later) stay up for the hint pause.
    void applyHintPause();

    void EnableControlGroup(int group, bool on);
    void SetModeLine(bool on);
    void setColor();

signals:
    /// The user chose item `item` of the model list; the current model holds it.
    void modelChosen(int item);
    /// The port is about to be opened or closed.
    void portToggling();
    /// A page (main or air monitor) is being left: what measures there stops.
    void pageLeaving();
    /// The user entered main page `page` (MainPage); the window has taken its layout.
    void mainPageEntered(int page);
    /// An air-monitor page is now the one served.
    void airMonitorPageEntered(qx7::ScreenMode screen);
    /// A samples page is being left.
    void samplesPageLeaving();
    /// The user entered samples page `page` (SamplesSubPage); `sendAllowed` is false for a
    /// receive-only model.
    void samplesPageEntered(int page, bool sendAllowed);
    /// Sending and measuring controls are usable or not (the link's state).
    void operationEnabled(bool on);
    /// The colour settings were applied.
    void colorsChanged();

public slots:
    void applyModelChoice(int item);
    void togglePort();
    void editPortSettings();
    void switchToCommandMode();
    void switchToTextMode();
    void switchToBinaryMode();
    void sendInputLine();
    void leaveMainPage(int leaving);
    void enterMainPage();
    void leaveSamplesPage();
    void enterSamplesPage();
    void closeFromMenu();
    /// Asks the desktop to open the Help folder beside the program.
    void OpenHelpFolder();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void readSettings();
    void loadIcon(const QString &fileName);
    void buildMenus();
    void buildTopPanel(QVBoxLayout *layout);
    void buildPages(QVBoxLayout *layout);
    void createDialogs();
    void connectLink();

    void openPort();
    void portOpened();
    void portClosed();
    void linkLost(const QString &message);
    void reportOpenFailure(const ModuleLink::OpenFailure &failure);
    void modeResponse(LinkMode option);
    void showAirMonitorTab(bool visible);
    void setWindowWidth(int width);
    void installPopupMenu(QMenu *menu, const QList<QAction *> &extra = {});
    void setPageIndex(QTabWidget *pages, int index);
    void setRoutePanelVisible(bool visible);
    void setCommandPanelVisible(bool visible);
    void savePanelPlaces();
    void networkFailure();
    void operationEnded(const QString &name);
    void binaryKey(const QByteArray &byte);
    void extendedSwitched(bool on);
    void updatePortButtonCaption();
    bool receiveOnlyModel() const;
    bool airMonitorAllowed() const;

    std::unique_ptr<ChannelPlan> m_models;
    ModuleLink *m_link = nullptr;
    std::map<QString, int> m_colors;
    QString m_programFolder;
    QString m_settingsPath;
    QString m_appTitle;
    QString m_appIcon;

    TopPanel *m_top = nullptr;

    // Pages: the area owns them; these name what page switching works with.
    PageArea *m_area = nullptr;
    QTabWidget *m_pages = nullptr;
    QTabWidget *m_samplesPages = nullptr;
    QTabWidget *m_airPages = nullptr;
    ConsoleView *m_console = nullptr;
    QWidget *m_codeSendWindow = nullptr;
    std::array<QLabel *, statuspanel::Count> m_status{};
    // Panel texts not shown yet: every response sets them, the screen shows the latest.
    std::array<std::optional<QString>, statuspanel::Count> m_statusPending{};
    QTimer m_statusTimer;

    // Menus
    QMenu *m_fileMenu = nullptr;
    QMenu *m_settingsMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_comPortAction = nullptr;
    QList<QAction *> m_graphActions;
    std::map<std::pair<int, int>, QMenu *> m_pageMenus;
    QMenu *m_popup = nullptr;
    QList<QAction *> m_popupActions;

    // Dialogs, created once and kept
    CautionDialog *m_caution = nullptr;
    IpSettingsDialog *m_ipDialog = nullptr;
    NetworkNotice *m_notice = nullptr;
    ConfirmDialog *m_confirm = nullptr;
    ComSettingsDialog *m_comDialog = nullptr;
    /// Says that the link went away; open until the user closes it.
    QPointer<QMessageBox> m_lostBox;

    QPoint m_recordedPosition;
    int m_previousMainPage = ControlPage;
    int m_currentMainPage = ControlPage;
    bool m_positionRecorded = false;
    bool m_modelChosen = false;
    bool m_writtenBack = false;
    bool m_programmaticPageChange = false;
    bool m_endDirectly = false;
};

} // namespace qx7
