/*
 * Qt Test cases that run a ToolsSet against a simulated network through a serial port. init starts
 * SimFixture, opens SerialModulePort on its port A and attaches it to LinkEngine. It then builds a
 * RecordingHost and a ToolsSet on that engine and selects the settings tab. cleanup takes these
 * down in reverse order: the tools and host go before the port is detached and closed, and the
 * simulator stops last. Results are awaited with QTRY macros, because the answers arrive over the
 * simulated air.
 */
#include "recordinghost.h"

#include "link/linkengine.h"
#include "link/serialmoduleport.h"
#include "simfixture.h"
#include "tools/commandpanel.h"
#include "tools/hexkeypaddialog.h"
#include "tools/routepanel.h"
#include "tools/settingspage.h"
#include "tools/stationbox.h"
#include "tools/toolspageset.h"
#include "tools/toolsset.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace qx7;
using namespace qx7::test;

namespace {

// This is the upper bound for each QTRY wait; the macros poll and end as soon as the value
// matches.
constexpr int kAirTimeoutMs = 15000;

} // namespace

/// The settings of the source and of a station two relays away, read from the
/// simulated network (source 01, relays 0A and 0B, destination 05).
class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        QVERIFY(m_port.open(PortSettings{m_sim.portPath(QStringLiteral("A"))}));
        m_engine.setPort(&m_port);
        m_host = std::make_unique<RecordingHost>(m_engine);
        m_tools = std::make_unique<ToolsSet>(m_engine, *m_host);
        m_tools->pageSet()->tabs()->setCurrentIndex(ToolsPageSet::Settings);
    }

    void cleanup()
    {
        m_tools.reset();
        m_host.reset();
        m_engine.setPort(nullptr);
        m_port.close();
        m_sim.stop();
    }

    void sourceSettingsFromItsOwnImage()
    {
        SettingsPage *page = m_tools->pageSet()->settingsPage();
        page->findChild<QPushButton *>(QStringLiteral("ReadSourceButton"))->click();
        // Row 4 is expected to hold the station's own ID, 01 for the source and 05 for the
        // destination, and row 5 the other end; the destination column stays empty.
        QTRY_COMPARE_WITH_TIMEOUT(page->cellText(4, SettingsPage::kSourceColumn),
                                  QStringLiteral("01"), kAirTimeoutMs);
        QCOMPARE(page->cellText(5, SettingsPage::kSourceColumn), QStringLiteral("05"));
        QCOMPARE(page->cellText(8, SettingsPage::kSourceColumn), QStringLiteral("A300"));
        // Only the length of row 1 is checked.
        QCOMPARE(page->cellText(1, SettingsPage::kSourceColumn).size(), 2);
        QVERIFY(page->cellText(4, SettingsPage::kDestinationColumn).isEmpty());
    }

    void destinationSettingsAlongTwoRelays()
    {
        // Relays 0A and 0B, then destination 05, give the route string 0A,0B,05.
        setStation(m_tools->routePanel()->relayBox(0), QStringLiteral("0A"));
        setStation(m_tools->routePanel()->relayBox(1), QStringLiteral("0B"));
        setStation(m_tools->routePanel()->destinationBox(), QStringLiteral("05"));
        QCOMPARE(m_tools->RouteString(), QByteArray("0A,0B,05"));

        SettingsPage *page = m_tools->pageSet()->settingsPage();
        page->findChild<QPushButton *>(QStringLiteral("ReadDestinationButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->cellText(4, SettingsPage::kDestinationColumn),
                                  QStringLiteral("05"), kAirTimeoutMs);
        QCOMPARE(page->cellText(5, SettingsPage::kDestinationColumn), QStringLiteral("01"));
        QCOMPARE(page->cellText(8, SettingsPage::kDestinationColumn), QStringLiteral("A305"));
        QVERIFY(page->cellText(4, SettingsPage::kSourceColumn).isEmpty());
    }

    void linkParameterInitialisationIsAcceptedByTheModule()
    {
        // setModel is given 7 as the lowest channel, so initialising is expected to set channel
        // 07.
        m_tools->setModel(QStringLiteral("QX7-KTA    429MHz"), 7, 4800);
        // Non-default values are set first, so that the reset to the defaults can be seen.
        m_host->submitConsoleLine(QStringLiteral("@UI1234,A55A"));
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.stateValue("01", "ui"), QByteArray("1234"), kAirTimeoutMs);
        m_host->submitConsoleLine(QStringLiteral("@EI22"));
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.stateValue("01", "ei"), QByteArray("22"), kAirTimeoutMs);
        m_host->submitConsoleLine(QStringLiteral("@CH0C"));
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.stateValue("01", "ch"), QByteArray("0C"), kAirTimeoutMs);

        m_tools->commandPanel()->initialiseLinkParameters();
        // CH is the last line of the initialisation, so once it reads 07 the earlier parameters
        // are settled and can be compared without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.stateValue("01", "ch"), QByteArray("07"), kAirTimeoutMs);
        QCOMPARE(m_sim.stateValue("01", "ui"), QByteArray("0000"));
        QCOMPARE(m_sim.stateValue("01", "ei"), QByteArray("01"));
        QCOMPARE(m_sim.stateValue("01", "gi"), QByteArray("00"));
        QCOMPARE(m_sim.stateValue("01", "di"), QByteArray("01"));
    }

private:
    // Queues the keypad presses before clicking the box, since the click opens the keypad dialog;
    // each character of hex is one key.
    void setStation(StationBox *box, const QString &hex)
    {
        ToolsSet *tools = m_tools.get();
        QTimer::singleShot(0, tools, [tools, hex] {
            for (QChar k : hex)
                tools->keypadDialog()->pressKey(k);
            tools->keypadDialog()->accept();
        });
        QTest::mouseClick(box, Qt::LeftButton);
    }

    SimFixture m_sim;
    SerialModulePort m_port;
    LinkEngine m_engine;
    std::unique_ptr<RecordingHost> m_host;
    // The tools and host are released explicitly in cleanup, so they go before the port is
    // detached.
    std::unique_ptr<ToolsSet> m_tools;
};

QTEST_MAIN(EndToEndTest)
#include "endtoend_test.moc"
