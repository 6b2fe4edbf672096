/*
 * Builds the main window's menus, top panel, page area and status panels, and wires the module
 * link, its engine and the console to them. It then keeps LEDs, buttons, tabs and status text in
 * step with what the link reports. Tab changes not flagged by m_programmaticPageChange run a
 * leave/enter pair. That pair emits signals for the features and sets the engine's screen mode,
 * the window width and the active popup menu. Features hand in their panels, page menus, graph
 * actions and code-send window through the public setters, and the enter methods read these back
 * later. Settings are read and written back in the constructor before colours and icon are
 * applied, and closing with an open device waits for the link's write-back.
 */
#include "tmainform.h"

#include "link/uitext.h"

#include "accessiblenames.h"
#include "appfailure.h"
#include "cautiondialog.h"
#include "comsettingsdialog.h"
#include "confirmdialog.h"
#include "consoleview.h"
#include "hintpause.h"
#include "ipsettingsdialog.h"
#include "mainwindowlog.h"
#include "modelchoice.h"
#include "networknotice.h"
#include "pagearea.h"
#include "settingsmessages.h"
#include "texts.h"
#include "toppanel.h"
#include "widgets/colorvalue.h"
#include "widgets/latchbutton.h"
#include "widgets/led.h"
#include "widgets/warningbeep.h"

#include "airmonitor/channelplan.h"
#include "link/portsettingsfile.h"
#include "link/sessionsettings.h"
#include "link/settingsfile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace qx7 {

// Takes the port through ModuleLink, which is parented to the window. The window is built
// disabled, and nothing in the constructor enables it.
TMainForm::TMainForm(const QString &executablePath, std::unique_ptr<ModulePort> port,
                     QWidget *parent, const QString &settingsPath)
    : QMainWindow(parent)
    , m_models(std::make_unique<ChannelPlan>())
    , m_link(new ModuleLink(std::move(port), this))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(uiText(mainwindowtexts::kInitialCaption));
    setEnabled(false);

    resize(kStartWidth, kStartHeight);
    setMinimumSize(408, 650);
    setMaximumWidth(kWideWidth);

    const QFileInfo exe(executablePath);
    m_programFolder = QDir::cleanPath(exe.absolutePath()) + QLatin1Char('/');
    // Without a settings path, the file sits beside the program under its base name, so
    // /opt/q/qx7eval gives /opt/q/qx7eval.ini. completeBaseName drops only the last suffix, so
    // qx7eval.exe also gives qx7eval.ini.
    m_settingsPath = settingsPath.isEmpty()
                         ? m_programFolder + exe.completeBaseName() + QStringLiteral(".ini")
                         : settingsPath;

    // Port settings are loaded before the panels exist. updatePortButtonCaption reads them back
    // later through portSettings().
    m_link->setPortSettings(loadPortSettings(m_settingsPath));

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    setCentralWidget(central);
    buildMenus();
    buildTopPanel(layout);
    buildPages(layout);
    // Labels are named StatusPanel0, StatusPanel1 and so on. The first one gets twice the stretch
    // of each of the others.
    for (std::size_t i = 0; i < m_status.size(); ++i) {
        m_status[i] = new QLabel;
        m_status[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusBar()->addWidget(m_status[i], i == 0 ? 2 : 1);
    }
    // Shown as often as the console shows received text, so both go out in one repaint.
    m_statusTimer.setSingleShot(true);
    m_statusTimer.setInterval(ConsoleView::kBatchMs);
    connect(&m_statusTimer, &QTimer::timeout, this, [this] {
        for (std::size_t i = 0; i < m_status.size(); ++i) {
            // std::exchange empties the slot, so each pending text is painted once. Panels with
            // nothing pending keep the text they have.
            if (auto text = std::exchange(m_statusPending[i], std::nullopt))
                m_status[i]->setText(*text);
        }
    });

    m_top->portLed()->setOn(false);
    m_top->dsrLed()->setOn(false);
    m_top->ctsLed()->setOn(false);
    m_top->dtrLed()->setOn(false);
    engine().ClearRingBuf();

    // Written back at once, so that the file exists after the first start.
    readSettings();
    // Panel places come from the same file, read after readSettings has written it back.
    m_area->restorePanelPlaces(m_settingsPath);

    // Both calls use what readSettings filled in: the colour map and m_appIcon. loadIcon throws
    // StartupError for an unusable icon, which ends construction here.
    setColor();
    QApplication::setApplicationDisplayName(m_appTitle);
    loadIcon(m_appIcon);

    m_top->modelList()->clear();
    m_top->modelList()->addItems(m_models->FillModelList(session().Region));
    // Starts with no model selected, so togglePort shows the caution dialog until applyModelChoice
    // sets m_modelChosen.
    m_top->modelList()->setCurrentIndex(-1);

    updatePortButtonCaption();

    connectLink();
    createDialogs();
    // The console's menu is active first, as it is on entering the control page.
    installPopupMenu(m_console->menu(), m_console->hiddenActions());
    applyHintPause();
    // Some controls were polished while the window was built.
    for (QWidget *w : findChildren<QWidget *>())
        AccessibleNames::name(w);
    qApp->installEventFilter(new AccessibleNames(this));
}

TMainForm::~TMainForm()
{
    // Deleting a child widget detaches it from its parent, so QMainWindow's cleanup does not
    // delete the caution dialog a second time.
    delete m_caution;
}

void TMainForm::readSettings()
{
    SettingsFile file(m_settingsPath);
    // The result of load() is not checked. The readers below take the file in whatever state it
    // loaded, and save() writes the values back.
    file.load();
    // Adds one entry per key of ini::kColorSettings. setColor later looks up Font and Back by
    // name, and any missing key reads as 0.
    for (const ini::ColorSetting &c : ini::kColorSettings)
        m_colors[QString::fromLatin1(c.key)] = readColorSetting(file, c);
    const StartupSettings startup = readStartupSettings(file);
    applyStartupSettings(startup, session());
    m_appTitle = startup.appTitle;
    m_appIcon = startup.appIcon;
    file.save();
}

void TMainForm::loadIcon(const QString &fileName)
{
    // The icon name from the settings file is taken relative to the program folder.
    const QString path = m_programFolder + fileName;
    QImageReader reader(path);
    // Any of the three faults throws with text from iconFailureDetail, which reloads the settings
    // file to say which part is wrong.
    if (fileName.isEmpty() || !QFileInfo(path).isFile() || !reader.canRead())
        throw StartupError(iconFailureDetail(m_settingsPath, path).toStdString());
    const QIcon icon(path);
    QApplication::setWindowIcon(icon);
    setWindowIcon(icon);
}

void TMainForm::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(uiText(mainwindowtexts::kMenuFile));
    QAction *close = m_fileMenu->addAction(uiText(mainwindowtexts::kMenuClose));
    close->setObjectName(QStringLiteral("CloseMenuItem"));
    // Ctrl+Q ends at once through closeFromMenu, skipping the write-back that closeEvent performs.
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(close, &QAction::triggered, this, &TMainForm::closeFromMenu);

    m_settingsMenu = menuBar()->addMenu(uiText(mainwindowtexts::kMenuSettings));
    m_comPortAction = m_settingsMenu->addAction(uiText(mainwindowtexts::kMenuComPort));
    m_comPortAction->setObjectName(QStringLiteral("ComPortMenuItem"));
    m_comPortAction->setShortcut(QKeySequence(Qt::Key_F2));
    connect(m_comPortAction, &QAction::triggered, this, &TMainForm::editPortSettings);

    m_helpMenu = menuBar()->addMenu(uiText(mainwindowtexts::kMenuHelp));
    QAction *help = m_helpMenu->addAction(uiText(mainwindowtexts::kMenuOpenHelpFolder));
    help->setObjectName(QStringLiteral("HelpFolderMenuItem"));
    connect(help, &QAction::triggered, this, &TMainForm::OpenHelpFolder);
}

void TMainForm::OpenHelpFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_programFolder + QStringLiteral("Help")));
}

void TMainForm::buildTopPanel(QVBoxLayout *layout)
{
    m_top = new TopPanel(kNarrowWidth - 4);
    connect(m_top, &TopPanel::modelActivated, this, &TMainForm::applyModelChoice);
    // A request for the model area's menu shows the console's menu at the given screen point.
    connect(m_top, &TopPanel::modelMenuRequested, this,
            [this](const QPoint &global) { m_console->menu()->popup(global); });
    connect(m_top, &TopPanel::portClicked, this, &TMainForm::togglePort);
    connect(m_top, &TopPanel::portSettingsClicked, this, &TMainForm::editPortSettings);
    connect(m_top, &TopPanel::commandModeClicked, this, &TMainForm::switchToCommandMode);
    connect(m_top, &TopPanel::textModeClicked, this, &TMainForm::switchToTextMode);
    connect(m_top, &TopPanel::binaryModeClicked, this, &TMainForm::switchToBinaryMode);
    layout->addWidget(m_top, 0, Qt::AlignLeft);
}

void TMainForm::buildPages(QVBoxLayout *layout)
{
    m_area = new PageArea(kNarrowWidth - 12);
    m_pages = m_area->pages();
    m_samplesPages = m_area->samplesPages();
    m_airPages = m_area->airPages();
    m_console = m_area->console();
    layout->addWidget(m_area, 1);

    // m_currentMainPage and the command panel follow every change, including changes made in code.
    // While m_programmaticPageChange is set, only the leave/enter work is skipped.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        const int leaving = m_currentMainPage;
        m_currentMainPage = index;
        m_area->updateCommandPanel();
        if (m_programmaticPageChange)
            return;
        leaveMainPage(leaving);
        enterMainPage();
    });
    // An unflagged sub-tab change always emits samplesPageLeaving. enterSamplesPage then stops
    // early unless the samples page is the current main page.
    connect(m_samplesPages, &QTabWidget::currentChanged, this, [this] {
        if (m_programmaticPageChange)
            return;
        leaveSamplesPage();
        enterSamplesPage();
    });
    // The frequency-domain sub-page shows the route panel, and the time-domain one hides it.
    // pageLeaving comes before the mode change, and airMonitorPageEntered comes after it.
    connect(m_airPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_programmaticPageChange)
            return;
        emit pageLeaving();
        engine().setScreenMode(index == FrequencyDomainPage ? ScreenMode::FrequencyDomain
                                                            : ScreenMode::TimeDomain);
        setRoutePanelVisible(index == FrequencyDomainPage);
        emit airMonitorPageEntered(engine().screenMode());
    });
}

void TMainForm::createDialogs()
{
    m_caution = new CautionDialog(session().Region, this);
    // Acknowledging the caution enables the model list. portClosed and an accepted port dialog
    // also do this.
    connect(m_caution, &CautionDialog::acknowledged, this,
            [this] { m_top->modelList()->setEnabled(true); });

    m_ipDialog = new IpSettingsDialog(nullptr, this);
    m_ipDialog->setAddress(session().RemoteAddress, session().RemotePort);
    // The saver returns an empty string when the save worked and the failure text otherwise, just
    // as settingsSaveFailure does.
    m_ipDialog->setSaver([this](const QString &address, const QString &port) {
        return settingsSaveFailure(m_settingsPath,
                                   saveRemoteAddress(m_settingsPath, address, port));
    });
    m_notice = new NetworkNotice(this);
    m_ipDialog->setNotice(m_notice);

    m_confirm = new ConfirmDialog(this);

    m_comDialog = new ComSettingsDialog(this);
    m_comDialog->setSaver([this](const PortSettings &settings) {
        return settingsSaveFailure(m_settingsPath, savePortSettings(m_settingsPath, settings));
    });
}

void TMainForm::connectLink()
{
    // Engine signals are connected on the engine object that the link exposes, not on the link
    // itself.
    LinkEngine *engine = &m_link->engine();
    connect(m_link, &ModuleLink::deviceServerLine, m_console, &ConsoleView::appendLine);
    connect(m_link, &ModuleLink::networkError, this, &TMainForm::networkFailure);
    connect(m_link, &ModuleLink::opened, this, &TMainForm::portOpened);
    connect(m_link, &ModuleLink::closed, this, &TMainForm::portClosed);
    connect(m_link, &ModuleLink::lost, this, &TMainForm::linkLost);
    connect(m_link, &ModuleLink::openFailed, this, &TMainForm::reportOpenFailure);
    connect(m_link, &ModuleLink::hardwareMissing, this, [this] {
        // The port stays open until the next press.
        warningBeep();
        showMessage(uiText(mainwindowtexts::kPortCheckHardware));
    });
    connect(m_link, &ModuleLink::modeAnswered, this, &TMainForm::modeResponse);
    connect(engine, &LinkEngine::consoleOutput, m_console, &ConsoleView::putData);
    connect(engine, &LinkEngine::consoleMessage, m_console, &ConsoleView::insertText);
    connect(engine, &LinkEngine::statusPanelChanged, this, &TMainForm::setStatusPanel);
    connect(engine, &LinkEngine::warningBeep, this, [] { warningBeep(); });
    connect(engine, &LinkEngine::operationEnded, this, &TMainForm::operationEnded);
    // A fatal engine error goes straight to AppFailure::fail with the engine's message.
    connect(engine, &LinkEngine::fatalError, this,
            [](const QString &message) { AppFailure::fail(message); });

    connect(m_link, &ModuleLink::dsrChanged, this, [this](bool on) {
        // Losing DSR is only news while the port is in use.
        if (on || session().PortOpen)
            m_top->dsrLed()->setOn(on);
    });
    // CTS is shown exactly as reported, unlike DSR, whose loss is shown only while the port is
    // open.
    connect(m_link, &ModuleLink::ctsChanged, m_top->ctsLed(), &Led::setOn);

    connect(m_console, &ConsoleView::sendRequested, this, &TMainForm::sendInputLine);
    connect(m_console, &ConsoleView::binaryKeyTyped, this, &TMainForm::binaryKey);
    connect(m_console, &ConsoleView::screenModeChanged, this,
            [this](bool hex) { session().HexScreen = hex; });
    connect(m_console, &ConsoleView::panelSwitched, this, &TMainForm::setCommandPanelVisible);
    connect(m_console, &ConsoleView::extendedSwitched, this, &TMainForm::extendedSwitched);
    // If no code-send window has been handed in through setCodeSendWindow, the request does
    // nothing.
    connect(m_console, &ConsoleView::codeSendRequested, this, [this] {
        if (m_codeSendWindow) {
            m_codeSendWindow->show();
            m_codeSendWindow->raise();
        }
    });
}

void TMainForm::applyHintPause()
{
    // Widgets that exist now get the duration directly. The HintPause filter installed next sees
    // events for every widget in the application.
    for (QWidget *w : findChildren<QWidget *>())
        w->setToolTipDuration(kHintPauseMs);
    qApp->installEventFilter(new HintPause(kHintPauseMs, this));
}

// ---- settings and colours ------------------------------------------------------------------

int TMainForm::colorSetting(const QString &key) const
{
    const auto it = m_colors.find(key);
    // Unknown keys read as 0.
    return it == m_colors.end() ? 0 : it->second;
}

void TMainForm::setColorSetting(const QString &key, int value)
{
    m_colors[key] = value;
}

void TMainForm::setColor()
{
    // Turns the stored integers into colours with colorFromBgr; colorsChanged lets other parts
    // pick up the new colours.
    m_console->setColors(colorFromBgr(colorSetting(QStringLiteral("Font"))),
                         colorFromBgr(colorSetting(QStringLiteral("Back"))));
    emit colorsChanged();
}

void TMainForm::setStatusPanel(int panel, const QString &text)
{
    // Panel numbers outside the status labels are ignored.
    if (panel < 0 || panel >= static_cast<int>(m_status.size()))
        return;
    // Rapid updates are merged: only the last text per panel before the timer fires gets shown, at
    // most ConsoleView::kBatchMs later.
    m_statusPending[panel] = text;
    if (!m_statusTimer.isActive())
        m_statusTimer.start();
}

QString TMainForm::statusPanel(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(m_status.size()))
        return {};
    // Returns the pending text when there is one, so a read right after setStatusPanel sees the
    // new value before it is painted.
    return m_statusPending[panel].value_or(m_status[panel]->text());
}

// ---- seams -----------------------------------------------------------------------------

void TMainForm::setRoutePanel(QWidget *panel)
{
    m_area->setRoutePanel(panel);
    // A route panel handed in while the port is closed stays hidden until the port opens.
    m_area->showRoutePanel(session().PortOpen);
}

void TMainForm::setCommandPanel(QWidget *panel)
{
    m_area->setCommandPanel(panel, kCommandPanelMinWidth);
}

QWidget *TMainForm::toolsContainer() const
{
    return m_area->toolsContainer();
}

QWidget *TMainForm::terminalGroups() const
{
    return m_area->terminalGroups();
}

QWidget *TMainForm::mainPage(MainPage page) const
{
    return m_pages->widget(page);
}

QWidget *TMainForm::samplesPage(SamplesSubPage page) const
{
    return m_area->samplesPage(page);
}

int TMainForm::currentSamplesPage() const
{
    return m_samplesPages->currentIndex();
}

void TMainForm::setSamplesTabVisible(SamplesSubPage page, bool visible)
{
    // Hiding a tab also disables it, and showing it enables it again.
    m_samplesPages->setTabEnabled(page, visible);
    m_samplesPages->setTabVisible(page, visible);
}

QWidget *TMainForm::airMonitorPage(AirMonitorSubPage page) const
{
    return m_area->airMonitorPage(page);
}

QWidget *TMainForm::topPanelSlot() const
{
    return m_top->slotRow();
}

void TMainForm::setTopPanelWide(bool wide)
{
    m_top->setWide(wide);
}

void TMainForm::showAirMonitorPageQuietly(ScreenMode screen)
{
    const AirMonitorSubPage page =
        screen == ScreenMode::TimeDomain ? TimeDomainPage : FrequencyDomainPage;
    // The flag keeps the airPages handler from running, so neither pageLeaving nor
    // airMonitorPageEntered is emitted. The screen mode is set directly instead, and the route
    // panel follows only while the air monitor is the current main page.
    m_programmaticPageChange = true;
    m_airPages->setCurrentIndex(page);
    m_programmaticPageChange = false;
    engine().setScreenMode(page == FrequencyDomainPage ? ScreenMode::FrequencyDomain
                                                       : ScreenMode::TimeDomain);
    if (m_currentMainPage == AirMonitorPage)
        setRoutePanelVisible(page == FrequencyDomainPage);
}

void TMainForm::addGraphMenuAction(QAction *action)
{
    m_graphActions << action;
    // Enabled now only if the air monitor is already showing. enterMainPage turns every graph
    // action off on each entry and back on only for the air monitor.
    action->setEnabled(m_currentMainPage == AirMonitorPage && m_pages->isVisible());
}

void TMainForm::setPageMenu(MainPage page, QMenu *menu, int subPage)
{
    // Menus are keyed by main page and sub-page. The sub-page counts only for the samples page, so
    // every other page is stored under 0, for example (AirMonitorPage, 0).
    m_pageMenus[{page, page == SamplesPage ? subPage : 0}] = menu;
}

void TMainForm::setCodeSendWindow(QWidget *window)
{
    m_codeSendWindow = window;
    // A null window turns the console's code-send control off.
    m_console->setCodeSendAvailable(window != nullptr);
}

void TMainForm::showMessage(const QString &text)
{
    // Modal warning box titled with the current window title, which is the model's caption once a
    // model is chosen.
    QMessageBox::warning(this, windowTitle(), text);
}

bool TMainForm::confirm(const QString &line1, const QString &line2)
{
    return m_confirm->confirm(line1, line2);
}

// Takes the same path as pressing send, so the text goes through sendInputLine's encoding check
// and history.
void TMainForm::submitConsoleLine(const QString &text)
{
    m_console->setInputText(text);
    sendInputLine();
    m_console->focusInputAtEnd();
}

void TMainForm::setConsoleInput(const QString &text)
{
    m_console->setInputText(text);
    m_console->focusInputAtEnd();
}

QString TMainForm::consoleInput() const
{
    return m_console->inputText();
}

void TMainForm::refreshConsoleInput()
{
    m_console->refreshInputLength();
}

void TMainForm::insertConsoleText(const QString &text)
{
    m_console->insertText(text);
}

void TMainForm::operationEnded(const QString &name)
{
    // Said where the user looks now, and kept on the console.
    const QString line = uiText(mainwindowtexts::kOperationEnded).arg(name);
    m_console->insertText(line + QStringLiteral("\r\n"));
    // The notice stays in the status bar for kOperationNoticeMs; the console copy stays.
    statusBar()->showMessage(line, kOperationNoticeMs);
}

// ---- model choice ---------------------------------------------------------------------------

void TMainForm::applyModelChoice(int item)
{
    // If the plan rejects the index, nothing below runs and m_modelChosen keeps its value.
    if (!m_models->SelectModel(item))
        return;
    m_modelChosen = true;
    m_top->portButton()->setEnabled(true);
    m_top->portSetButton()->setEnabled(true);

    // The link kind and the window caption both come from the session's form caption and the
    // chosen entry's text.
    const ModelChoice choice =
        ModelChoice::forEntry(session().FormCaption, m_top->modelList()->itemText(item));
    session().LinkKind = choice.linkKind;
    setWindowTitle(choice.caption);
    emit modelChosen(item);
}

void TMainForm::usePortSettings(const PortSettings &settings)
{
    m_link->setPortSettings(settings);
    updatePortButtonCaption();
}

QStringList TMainForm::modelNames() const
{
    QStringList names;
    for (int i = 0; i < m_top->modelList()->count(); ++i)
        names << m_top->modelList()->itemText(i);
    return names;
}

void TMainForm::chooseModel(int item)
{
    // Out-of-range items are ignored. Unlike selectModelQuietly, this runs the full choice: it
    // enables the port buttons, sets the caption and emits modelChosen.
    if (item < 0 || item >= m_top->modelList()->count())
        return;
    m_top->modelList()->setCurrentIndex(item);
    applyModelChoice(item);
}

bool TMainForm::selectModelQuietly(int item)
{
    // Changes only the plan's model and the combo index. m_modelChosen, the buttons, the caption
    // and the link kind stay as they were.
    if (item < 0 || item >= m_top->modelList()->count() || !m_models->SelectModel(item))
        return false;
    m_top->modelList()->setCurrentIndex(item);
    return true;
}

bool TMainForm::receiveOnlyModel() const
{
    return m_models->CurrentModel().UnitKind == ModelType::Rx;
}

bool TMainForm::airMonitorAllowed() const
{
    const ModelType kind = m_models->CurrentModel().UnitKind;
    // Transmit-receive and receive-only models may use the air monitor; every other kind may not.
    return kind == ModelType::TxRx || kind == ModelType::Rx;
}

// ---- closing -------------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The first close with the device open is ignored and starts the write-back. Its callback
    // calls close() again, and m_writtenBack sends that second call straight to accepting. Closing
    // from the menu sets m_endDirectly and never waits.
    if (!m_endDirectly && !m_writtenBack && m_link->deviceOpen()) {
        // The module gets back the channel and equipment ID it had when they were read;
        // the window closes once they are out.
        event->ignore();
        m_writtenBack = true;
        m_link->writeBackAndClose([this] { close(); });
        return;
    }
    session().PortOpen = false;
    savePanelPlaces();
    // Being the last window, its closing ends the application.
    event->accept();
}

void TMainForm::closeFromMenu()
{
    m_endDirectly = true;
    savePanelPlaces();
    // exit() leaves the event loop without going through closeEvent, so panel places are saved
    // first and no write-back happens.
    QCoreApplication::exit(0);
}

// ---- port ----------------------------------------------------------------------------------

void TMainForm::updatePortButtonCaption()
{
    // The caption is the configured port name followed by kPortButtonSuffix.
    m_top->portButton()->setText(portSettings().port + uiText(mainwindowtexts::kPortButtonSuffix));
}

void TMainForm::togglePort()
{
    // Before a model is chosen, the button only shows the caution. portToggling is emitted only
    // when a real open or close follows.
    if (!m_modelChosen) {
        m_caution->show();
        return;
    }
    emit portToggling();
    if (m_link->deviceOpen())
        m_link->close();
    else
        openPort();
}

void TMainForm::reportOpenFailure(const ModuleLink::OpenFailure &failure)
{
    m_notice->close();
    warningBeep();
    QString message = uiText(mainwindowtexts::kPortCannotOpen);
    if (failure.permissionDenied) {
        // When the link names no group, the hint names dialout.
        const QString group =
            failure.accessGroup.isEmpty() ? QStringLiteral("dialout") : failure.accessGroup;
        message += QLatin1Char('\n') +
                   uiText(mainwindowtexts::kPortPermissionHint).arg(failure.device, group);
    }
    showMessage(message);
}

void TMainForm::openPort()
{
    TSession &s = session();
    // LAN models reach the device server first, then the serial port.
    if (m_link->isTcpIp() && !m_link->deviceServerConnected()) {
        m_ipDialog->setAddress(s.RemoteAddress, s.RemotePort);
        if (m_ipDialog->exec() != QDialog::Accepted)
            return;
        if (!m_link->connectDeviceServer(m_ipDialog->remoteAddress(), m_ipDialog->remotePort())) {
            // When the device server cannot be reached, the same box is shown as for a port that
            // would not open, built from a default OpenFailure.
            reportOpenFailure({});
            return;
        }
    }
    m_notice->close();
    // The current model's NeedsSgSetup flag goes to the link with the open request.
    m_link->open(m_models->CurrentModel().NeedsSgSetup);
}

void TMainForm::portOpened()
{
    TSession &s = session();
    // Remembered here so that portClosed can put the model list back on this entry.
    s.SavedModelPosition = m_top->modelList()->currentIndex();
    m_top->dtrLed()->setOn(false);
    m_top->portLed()->setOn(true);
    m_top->dsrLed()->setOn(port()->dsr());
    m_top->ctsLed()->setOn(port()->cts());
    m_pages->setVisible(true);
    // Switched quietly: the control page becomes current without pageLeaving or mainPageEntered,
    // though m_currentMainPage still follows.
    setPageIndex(m_pages, ControlPage);
    setRoutePanelVisible(true);

    m_top->showMode(LinkMode::Command);
    EnableControlGroup(ControlGroup::PortAndSamples, true);
    showAirMonitorTab(airMonitorAllowed());

    // The port panel shows the open settings' status text; portClosed and editPortSettings clear
    // it.
    m_status[statuspanel::Port]->setText(portSettings().statusText());
    m_top->modelList()->setEnabled(false);
    EnableControlGroup(ControlGroup::Operation, true);
    m_console->resetPanelSwitch();
    setRoutePanelVisible(true);
    setCommandPanelVisible(true);
    setCommandPanelVisible(false);
    m_console->refreshInputLength();
}

void TMainForm::portClosed()
{
    TSession &s = session();
    m_programmaticPageChange = true;
    // Puts the model list back on the entry that was recorded when the port opened.
    m_top->modelList()->setCurrentIndex(s.SavedModelPosition);
    m_programmaticPageChange = false;
    m_top->dtrLed()->setOn(false);
    m_console->setBinaryMode(false);

    m_status[statuspanel::Port]->clear();
    m_top->portLed()->setOn(false);
    EnableControlGroup(ControlGroup::Operation, false);
    m_top->modelList()->setEnabled(true);
    setRoutePanelVisible(false);
    setCommandPanelVisible(false);
    // Pages stay hidden while no port is open; portOpened shows them again.
    m_pages->setVisible(false);
    m_console->refreshInputLength();
}

void TMainForm::linkLost(const QString &message)
{
    // The link is closed already and the pages have gone with it, the console too: the
    // user, who has probably not been looking (a cable pulled, the module switched off),
    // is told in a box. The console keeps the line for when the link is open again; the
    // port button opens it.
    m_top->dsrLed()->setOn(false);
    m_top->ctsLed()->setOn(false);
    m_console->appendLine(message);
    m_status[statuspanel::Port]->setText(
        uiText(mainwindowtexts::kPortLostStatus).arg(portSettings().port));
    warningBeep();
    // Not waited for: the loss is reported from inside the link's own work, which must not
    // run an event loop of its own. One box at a time says the latest loss.
    if (!m_lostBox) {
        // open() returns at once, unlike exec(), and WA_DeleteOnClose frees the box when the user
        // dismisses it.
        m_lostBox =
            new QMessageBox(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
        m_lostBox->setObjectName(QStringLiteral("LinkLostBox"));
        m_lostBox->setAttribute(Qt::WA_DeleteOnClose);
        m_lostBox->setWindowModality(Qt::WindowModal);
    }
    m_lostBox->setText(message);
    m_lostBox->open();
}

void TMainForm::editPortSettings()
{
    // The port closes while its parameters change; what is pending stays pending.
    m_top->setModeButtonsEnabled(false);
    setRoutePanelVisible(false);
    setCommandPanelVisible(false);
    m_link->suspendForSettings();
    m_status[statuspanel::Port]->clear();
    m_top->portLed()->setOn(false);
    m_top->dtrLed()->setOn(false);
    m_pages->setVisible(false);

    m_comDialog->setSettings(portSettings());
    const int result = m_comDialog->exec();
    // The dialog's applied settings are taken whether it was accepted or cancelled. Only
    // acceptance re-enables the model list and renews the port caption.
    m_link->setPortSettings(m_comDialog->applied());
    if (result == QDialog::Accepted) {
        m_top->modelList()->setEnabled(true);
        updatePortButtonCaption();
    }
}

// ---- operating modes -------------------------------------------------------------------------

void TMainForm::SetModeLine(bool on)
{
    m_link->SetModeLine(on);
}

void TMainForm::showAirMonitorTab(bool visible)
{
    m_pages->setTabVisible(AirMonitorPage, visible);
}

void TMainForm::switchToCommandMode()
{
    // Binary typing ends at once, even if the link then refuses command mode.
    m_console->setBinaryMode(false);
    // Each mode switch asks the link first. When the link returns false, the buttons, LEDs and
    // tabs stay as they were.
    if (!m_link->commandMode())
        return;
    m_top->dtrLed()->setOn(false);
    m_top->textButton()->setEnabled(true);
    m_top->binaryButton()->setEnabled(true);
    m_top->showMode(LinkMode::Command);
    if (airMonitorAllowed())
        showAirMonitorTab(true);
    EnableControlGroup(ControlGroup::PortAndSettings, true);
}

void TMainForm::switchToTextMode()
{
    if (!m_link->textMode())
        return;
    // The DTR lamp is on in text and binary mode and off in command mode; modeResponse follows the
    // same rule.
    m_top->dtrLed()->setOn(true);
    m_top->binaryButton()->setEnabled(false);
    m_top->showMode(LinkMode::Text);
    m_console->clearInputAndHistory();
    showAirMonitorTab(false);
    EnableControlGroup(ControlGroup::PortAndSettings, false);
}

void TMainForm::switchToBinaryMode()
{
    if (!m_link->binaryMode())
        return;
    m_console->setBinaryMode(true);
    m_top->dtrLed()->setOn(true);
    m_top->textButton()->setEnabled(false);
    m_top->showMode(LinkMode::Binary);
    m_console->clearInputAndHistory();
    showAirMonitorTab(false);
    EnableControlGroup(ControlGroup::PortAndSettings, false);
}

void TMainForm::modeResponse(LinkMode option)
{
    // Mirrors the mode the module reports. Command enables both mode buttons, turns DTR off and
    // shows the air monitor tab if the model allows it. Text disables the binary button, and
    // Binary disables the text button.
    m_console->setBinaryMode(option == LinkMode::Binary);
    m_top->showMode(option);
    m_top->textButton()->setEnabled(option != LinkMode::Binary);
    m_top->binaryButton()->setEnabled(option != LinkMode::Text);
    m_top->dtrLed()->setOn(option != LinkMode::Command);
    showAirMonitorTab(option == LinkMode::Command && airMonitorAllowed());
    EnableControlGroup(ControlGroup::PortAndSamples, option == LinkMode::Command);
}

void TMainForm::EnableControlGroup(int group, bool on)
{
    // Takes ints from ControlGroup; any other value does nothing.
    switch (group) {
    case ControlGroup::Operation:
        emit operationEnabled(on);
        m_top->setModeButtonsEnabled(on);
        m_console->setSendEnabled(on);
        break;
    case ControlGroup::Pages:
        m_pages->setTabEnabled(SamplesPage, on);
        m_samplesPages->setTabEnabled(TransferPage, on);
        m_pages->setTabEnabled(ControlPage, on);
        break;
    case ControlGroup::PortAndSamples:
    case ControlGroup::PortAndSettings:
        // Hiding the current tab can make the tab widget pick another, so the flag stops the page
        // handlers from treating that as a user change.
        m_programmaticPageChange = true;
        m_pages->setTabVisible(SamplesPage, on);
        m_samplesPages->setTabVisible(TransferPage, on);
        m_programmaticPageChange = false;
        m_top->portButton()->setEnabled(on);
        m_top->portSetButton()->setEnabled(on);
        // Only PortAndSettings also toggles the COM port menu entry; PortAndSamples leaves it as
        // it is.
        if (group == ControlGroup::PortAndSettings)
            m_comPortAction->setEnabled(on);
        break;
    default:
        break;
    }
}

// ---- console ---------------------------------------------------------------------------------

void TMainForm::sendInputLine()
{
    const QString text = m_console->inputText();
    // Text a tool put into the line may hold characters that have no byte to go as.
    const std::optional<QByteArray> bytes = typedWireBytes(text);
    if (!bytes) {
        warningBeep();
        return;
    }
    // History keeps only lines sent while the engine is in command mode.
    if (engine().commandMode())
        m_console->addToHistory(text);
    m_link->sendUserLine(*bytes);
}

void TMainForm::binaryKey(const QByteArray &byte)
{
    // The byte is echoed only if the link took it. On a hex screen, the byte 0x1b shows as 1B.
    if (m_link->sendTypedByte(byte))
        m_console->putData(m_console->isHexScreen() ? byte.toHex().toUpper() : byte);
}

void TMainForm::extendedSwitched(bool on)
{
    // The position is noted before the resize, and m_positionRecorded marks it as set.
    m_recordedPosition = pos();
    m_positionRecorded = true;
    // Turning the extended view on gives the narrow width; turning it off gives the wide one.
    setWindowWidth(on ? kNarrowWidth : kWideWidth);
}

void TMainForm::setWindowWidth(int width)
{
    resize(width, height());
    // Tools show only at the wide width and with the extended view off.
    m_area->toolsContainer()->setVisible(width == kWideWidth && !m_console->extendedSwitchOn());
}

// ---- panels and menus --------------------------------------------------------------------------

void TMainForm::setRoutePanelVisible(bool visible)
{
    m_area->showRoutePanel(visible);
}

void TMainForm::setCommandPanelVisible(bool visible)
{
    m_area->setCommandPanelWanted(visible);
}

void TMainForm::savePanelPlaces()
{
    // A failure only logs a warning, and closing goes on.
    if (!m_area->savePanelPlaces(m_settingsPath))
        qCWarning(lcMainWindow) << "panel places not saved to" << m_settingsPath;
}

void TMainForm::installPopupMenu(QMenu *menu, const QList<QAction *> &extra)
{
    // The previous menu's actions are taken off the window first, so their keys stop acting.
    for (QAction *a : std::as_const(m_popupActions))
        removeAction(a);
    m_popupActions.clear();
    m_popup = menu;
    // The keys of the menu bar stay with it: an entry of the page's menu that repeats one
    // (the same command under the same key) would otherwise make the key do nothing.
    QList<QKeySequence> barKeys;
    // The bar is walked first to collect the keys of its plain entries, and submenus are walked
    // the same way. A popup entry with no key always passes, because barKeys never holds an empty
    // sequence. A popup entry whose key is already in barKeys is left out.
    const std::function<void(const QList<QAction *> &, bool)> collect =
        [&](const QList<QAction *> &actions, bool popup) {
            for (QAction *a : actions) {
                if (a->menu())
                    collect(a->menu()->actions(), popup);
                else if (!popup && !a->shortcut().isEmpty())
                    barKeys << a->shortcut();
                else if (popup && !a->isSeparator() && !barKeys.contains(a->shortcut()))
                    m_popupActions << a;
            }
        };
    collect(menuBar()->actions(), false);
    if (menu)
        collect(menu->actions(), true);
    // Extra actions are added without the key check.
    m_popupActions << extra;
    for (QAction *a : std::as_const(m_popupActions)) {
        // Window context makes the keys act anywhere in the main window while this menu is
        // installed.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
}

void TMainForm::contextMenuEvent(QContextMenuEvent *event)
{
    // When no popup is registered for the page, a right-click does nothing.
    if (m_popup)
        m_popup->popup(event->globalPos());
}

void TMainForm::setPageIndex(QTabWidget *pages, int index)
{
    // Changes the index without the leave/enter work. For the main tabs, the handler still updates
    // m_currentMainPage and the command panel.
    m_programmaticPageChange = true;
    pages->setCurrentIndex(index);
    m_programmaticPageChange = false;
}

// ---- page switching
// ------------------------------------------------------------------------------

void TMainForm::leaveMainPage(int leaving)
{
    emit pageLeaving();
    m_previousMainPage = leaving;
}

void TMainForm::enterMainPage()
{
    const int page = m_pages->currentIndex();
    // Everything page-specific is switched off first, and then each branch turns on what its page
    // uses.
    engine().endForegroundClaim();
    m_comPortAction->setEnabled(false);
    for (QAction *a : std::as_const(m_graphActions))
        a->setEnabled(false);
    m_top->portPanel()->setEnabled(false);
    m_top->modePanel()->setEnabled(false);
    // Before the air monitor's capture below: the features' own lines go out first.
    emit mainPageEntered(page);
    if (page == ControlPage || page == SamplesPage)
        setRoutePanelVisible(true);

    if (page == ControlPage) {
        setWindowWidth(m_console->extendedSwitchOn() ? kNarrowWidth : kWideWidth);
        m_top->portPanel()->setEnabled(true);
        m_top->modePanel()->setEnabled(true);
        setRoutePanelVisible(true);
        m_comPortAction->setEnabled(true);
        engine().setScreenMode(ScreenMode::ControlAndTest);
        installPopupMenu(m_console->menu(), m_console->hiddenActions());
    } else if (page == SamplesPage) {
        const int sub = m_samplesPages->currentIndex();
        // Every sample page has the narrow layout; the design kit brings its own keys
        // (none), so the board's do not act there.
        setWindowWidth(kNarrowWidth);
        // operator[] adds a null entry for a sub-page with no menu, and installPopupMenu treats
        // that as having no popup.
        installPopupMenu(m_pageMenus[{SamplesPage, sub}]);
    } else if (page == AirMonitorPage) {
        installPopupMenu(m_pageMenus[{AirMonitorPage, 0}]);
        setWindowWidth(kWideWidth);
        for (QAction *a : std::as_const(m_graphActions))
            a->setEnabled(true);
        // The air monitor takes over the link on entry, and restoreAfterAirMonitor below hands it
        // back when another page is entered.
        m_link->captureForAirMonitor();
        const bool frequency = m_airPages->currentIndex() == FrequencyDomainPage;
        engine().setScreenMode(frequency ? ScreenMode::FrequencyDomain : ScreenMode::TimeDomain);
        setRoutePanelVisible(frequency);
        emit airMonitorPageEntered(engine().screenMode());
        setCommandPanelVisible(false);
        m_console->resetPanelSwitch();
    }

    if (m_previousMainPage == AirMonitorPage && page != AirMonitorPage)
        m_link->restoreAfterAirMonitor();
    m_previousMainPage = page;
    engine().wake();
}

void TMainForm::leaveSamplesPage()
{
    emit samplesPageLeaving();
}

void TMainForm::enterSamplesPage()
{
    // Sub-tab changes made while another main page is shown stop here, after samplesPageLeaving
    // has already gone out.
    if (m_pages->currentIndex() != SamplesPage)
        return;
    engine().endForegroundClaim();
    const int sub = m_samplesPages->currentIndex();
    setWindowWidth(kNarrowWidth);
    installPopupMenu(m_pageMenus[{SamplesPage, sub}]);
    // The design kit gets only the width and the menu. Screen mode, route panel and
    // samplesPageEntered are only for the message board and the transfer page.
    if (sub != MessageBoardPage && sub != TransferPage)
        return;
    setRoutePanelVisible(true);
    engine().setScreenMode(sub == MessageBoardPage ? ScreenMode::MessageBoard
                                                   : ScreenMode::Transfer);
    const bool receiveOnly = receiveOnlyModel();
    // The second argument says whether sending is allowed. It is false for a receive-only model,
    // which also gets the warning.
    emit samplesPageEntered(sub, !receiveOnly);
    if (receiveOnly) {
        warningBeep();
        showMessage(uiText(mainwindowtexts::kReceiveOnlyModel));
    }
}

// ---- TCP/IP
// ---------------------------------------------------------------------------------------

void TMainForm::networkFailure()
{
    // The notice stays up while the engine waits IpSettingsDialog::kSettleMs, and then
    // AppFailure::end ends the program.
    m_notice->setLines(uiText(mainwindowtexts::kNoticeNetworkError),
                       uiText(mainwindowtexts::kNoticeAppEnds));
    m_notice->show();
    warningBeep();
    // The notice stays up a moment before the program ends.
    engine().WaitTime(IpSettingsDialog::kSettleMs, [] { AppFailure::end(); });
}

} // namespace qx7
