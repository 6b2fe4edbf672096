/*
 * Builds the route and command tools and wires them to the link engine and the main window. The
 * constructor creates the dialogs first, with the main window as parent, and then the panels,
 * which take the keypad dialog, route panel and generator dialog by reference, so that order
 * matters. Panel signals become engine calls: re-reading the source number, sending command lists
 * in order, and claiming the link for settings retrieval. The settings answers come back through
 * the frame router into the settings page. The destructor drops the router and level-answer
 * registrations only while the engine still exists, and deletes any widget that was never given a
 * parent.
 */
#include "toolsset.h"

#include "binarycodedialog.h"
#include "commandpanel.h"
#include "composergroup.h"
#include "converterdialog.h"
#include "datageneratordialog.h"
#include "hexkeypaddialog.h"
#include "link/linkengine.h"
#include "linktestset.h"
#include "routeinfogroup.h"
#include "routepanel.h"
#include "settingsdump.h"
#include "settingspage.h"
#include "toolslog.h"
#include "toolspageset.h"
#include "widgets/windowhost.h"

#include <QDateTime>

#include <array>

namespace qx7 {

// The random generator is seeded from the current time in milliseconds, cut to 32 bits, so each
// run generates different data. m_engineAlive watches the same engine through a QPointer so the
// destructor can tell whether it has already been deleted.
ToolsSet::ToolsSet(LinkEngine &engine, WindowHost &host, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_engineAlive(&engine)
    , m_host(host)
    , m_random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()))
{
    QWidget *window = host.mainWindow();
    m_keypadDialog = new HexKeypadDialog(window);
    // The generator dialog fills the shared generated-data string, the same string the composer
    // group is given below and the link tests reach through GeneratedData().
    m_generatorDialog = new DataGeneratorDialog(m_generatedData, m_random, window);
    m_binaryCodeDialog = new BinaryCodeDialog(window);
    m_converterDialog = new ConverterDialog(window);

    // The route panel needs the keypad dialog, and the info and composer groups need the route
    // panel and generator dialog, so the dialogs are made before the panels and the route panel
    // before the groups.
    m_routePanel = new RoutePanel(*m_keypadDialog);
    m_routePanel->setMainWindow(window);
    m_commandPanel = new CommandPanel(host);
    // Panels and groups start without a parent; the main window reparents those it places, and the
    // destructor deletes the rest.
    m_pageSet = new ToolsPageSet;
    m_routeInfo = new RouteInfoGroup(host, *m_routePanel);
    m_composer = new ComposerGroup(host, *m_routePanel, *m_generatorDialog, m_generatedData);

    // Route panel
    connect(m_routePanel, &RoutePanel::sourceReReadRequested, this, [this] {
        // The panel's number is not set here; it changes only through the engine's
        // sourceNumberChanged signal, which is connected to the panel just below.
        m_engine.session().SourceNumberRefresh = 0;
        m_engine.sendNow({"@EI"});
    });
    connect(&m_engine, &LinkEngine::sourceNumberChanged, m_routePanel,
            &RoutePanel::setSourceNumber);
    connect(m_routePanel, &RoutePanel::stationEditStarting, this, &ToolsSet::routeEditStarting);
    // A rebuilt route first restarts the remote-measurement timing through routeRebuilt, and only
    // then is the new route string passed on.
    connect(m_routePanel, &RoutePanel::routeChanged, this,
            [this](const QByteArray &route, int relays) {
                routeRebuilt(relays);
                emit routeChanged(route);
            });
    // The route info group's commands go through sendInOrder, like the command panel's, so they
    // leave in list order.
    connect(m_routeInfo, &RouteInfoGroup::sendRequested, this, &ToolsSet::sendInOrder);

    // Command panel: compound commands start a new exchange at once.
    connect(m_commandPanel, &CommandPanel::commandsRequested, this,
            [this](const QList<QByteArray> &commands) {
                m_engine.releaseWait();
                sendInOrder(commands);
            });

    // Settings retrieval
    SettingsPage *settings = m_pageSet->settingsPage();
    // Each settings request first claims the link for the matching frame kind, so that the answer
    // reaches the handler registered below for that kind, then refreshes the console input, and
    // only then sends the command.
    connect(settings, &SettingsPage::sourceRequested, this, [this] {
        m_engine.takeOver(LinkClaim::request(FrameKind::SourceSettings));
        m_host.refreshConsoleInput();
        m_engine.CommandOut(1, "@PR");
    });
    connect(settings, &SettingsPage::destinationRequested, this, [this] {
        m_engine.takeOver(LinkClaim::request(FrameKind::DestinationSettings));
        m_host.refreshConsoleInput();
        // The destination request is addressed along the current route string, which is empty once
        // the route panel has been deleted.
        m_engine.CommandOut(1, addressedCommand("CK", "Q", RouteString()));
    });
    connect(settings, &SettingsPage::cellChosen, this, [this](const QString &text) {
        // A chosen settings cell goes into the console as a command line: '>' before the text and
        // CR LF after it.
        m_host.insertConsoleText(QLatin1Char('>') + text + QLatin1String("\r\n"));
    });
    connect(m_pageSet, &ToolsPageSet::pageChanged, this, [this](int index) {
        // Changing tools page ends any foreground claim the previous page held and records the new
        // page index in the session.
        m_engine.endForegroundClaim();
        m_engine.session().ToolsPageIndex = index;
    });

    // Binary form
    connect(m_binaryCodeDialog, &BinaryCodeDialog::sendRequested, this,
            [this](const QByteArray &bytes) { m_engine.sendNow({bytes}); });

    // Settings images
    FrameRouter &router = m_engine.frameRouter();
    // The two settings kinds are registered under different router categories but both feed
    // showSettings; they differ only in the column they fill.
    router.registerKind(
        FrameKind::SourceSettings, FrameRouter::kSettingsImage,
        [this](const Frame &frame) { showSettings(SettingsPage::kSourceColumn, frame.bytes); });
    router.registerKind(FrameKind::DestinationSettings, FrameRouter::kReceivedData,
                        [this](const Frame &frame) {
                            showSettings(SettingsPage::kDestinationColumn, frame.bytes);
                        });

    // The link tests are created last, with this object as their QObject parent, and take this
    // object, the engine and the host by reference.
    m_linkTests = new LinkTestSet(*this, engine, host, this);
}

ToolsSet::~ToolsSet()
{
    // The QPointer is null once the engine has been deleted; the router and level-answer calls are
    // skipped in that case.
    if (m_engineAlive) {
        FrameRouter &router = m_engine.frameRouter();
        // All four kinds are unregistered here, the destination-signal and route-test kinds as
        // well as the two settings kinds registered in the constructor.
        for (const FrameKind kind : {FrameKind::SourceSettings, FrameKind::DestinationSettings,
                                     FrameKind::DestinationSignal, FrameKind::RouteTest})
            router.unregisterKind(kind);
        m_engine.unregisterLevelAnswer(ScreenMode::ControlAndTest);
    }
    // Panels the main window never took over are still ours.
    for (QWidget *w : std::initializer_list<QWidget *>{m_routeInfo, m_composer, m_pageSet,
                                                       m_commandPanel, m_routePanel}) {
        // A widget that has a parent is left for that parent to delete; a QPointer is null for a
        // widget already deleted, so the null check covers that case too.
        if (w && !w->parent())
            delete w;
    }
    // The dialogs were given the main window as parent when they were made, so they are deleted
    // here only if they have none.
    for (QWidget *w : std::initializer_list<QWidget *>{m_converterDialog, m_binaryCodeDialog,
                                                       m_generatorDialog, m_keypadDialog}) {
        if (w && !w->parent())
            delete w;
    }
}

RoutePanel *ToolsSet::routePanel() const
{
    return m_routePanel;
}

CommandPanel *ToolsSet::commandPanel() const
{
    return m_commandPanel;
}

ToolsPageSet *ToolsSet::pageSet() const
{
    return m_pageSet;
}

RouteInfoGroup *ToolsSet::routeInfoGroup() const
{
    return m_routeInfo;
}

ComposerGroup *ToolsSet::composerGroup() const
{
    return m_composer;
}

HexKeypadDialog *ToolsSet::keypadDialog() const
{
    return m_keypadDialog;
}

DataGeneratorDialog *ToolsSet::generatorDialog() const
{
    return m_generatorDialog;
}

BinaryCodeDialog *ToolsSet::binaryCodeDialog() const
{
    return m_binaryCodeDialog;
}

ConverterDialog *ToolsSet::converterDialog() const
{
    return m_converterDialog;
}

LinkTestSet *ToolsSet::linkTests() const
{
    return m_linkTests;
}

QByteArray ToolsSet::RouteString() const
{
    // Without a route panel the route is empty, which the destination settings request then passes
    // to addressedCommand.
    return m_routePanel ? m_routePanel->routeString() : QByteArray();
}

int ToolsSet::RelayCount() const
{
    // Without a route panel there are no relays.
    return m_routePanel ? m_routePanel->relayCount() : 0;
}

void ToolsSet::setModel(const QString &name, int lowestChannel, int airRate)
{
    // The air rate is kept for routeRebuilt, which works out the remote-measurement period from it
    // and the relay count.
    m_airRate = airRate;
    m_commandPanel->setModelName(name);
    m_commandPanel->setLowestChannel(lowestChannel);
}

void ToolsSet::showBinaryForm()
{
    // There is one binary-code dialog, so calling this again brings the open form to the front and
    // gives it focus.
    m_binaryCodeDialog->show();
    m_binaryCodeDialog->raise();
    m_binaryCodeDialog->activateWindow();
}

void ToolsSet::showConverter()
{
    // exec blocks until the converter closes.
    m_converterDialog->exec();
}

void ToolsSet::sendInOrder(const QList<QByteArray> &commands)
{
    // CommandOut sends its last text first.
    std::array<QByteArray, kCommandSlots> texts;
    // Only the first kCommandSlots commands are used, and any later ones are dropped. Example with
    // A, B, C: count is 3, texts becomes C, B, A and the remaining slots stay empty, so
    // CommandOut, sending its last text first, sends A, then B, then C.
    const int count = std::min<int>(commands.size(), kCommandSlots);
    for (int i = 0; i < count; ++i)
        texts[i] = commands[count - 1 - i];
    m_engine.CommandOut(count, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                        texts[7]);
}

void ToolsSet::showSettings(int column, QByteArrayView image)
{
    // The page is updated even when the cells are incomplete; that case is only logged.
    const SettingsDumpCells cells = renderSettingsDump(image);
    m_pageSet->settingsPage()->showSettings(column, cells);
    if (!cells.complete)
        qCDebug(lcTools) << "settings image with a serial number that is not hexadecimal";
}

void ToolsSet::routeRebuilt(int relayCount)
{
    // The timer is asked to stop on every rebuild, but a new period is announced only when
    // remoteMeasurePeriodFor returns one. Otherwise the last period stays, and before any rebuild
    // that is kInitialRemoteMeasurePeriod.
    emit remoteMeasureStopRequested();
    if (const auto period = remoteMeasurePeriodFor(relayCount, m_airRate)) {
        m_remoteMeasurePeriod = *period;
        emit remoteMeasurePeriodChanged(m_remoteMeasurePeriod);
    }
}

} // namespace qx7
