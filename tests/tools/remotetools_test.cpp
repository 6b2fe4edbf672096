/*
 * Qt tests drive the other-commands page and the RSSI level group against a ToolsRig, where the
 * test plays the module on a pseudo-terminal. init builds a fresh rig for each test and checks
 * that the other-commands page sits on its tab. Each rig.answer call is checked against the
 * command line the tool put on the wire, while deliver feeds received frames and waits until the
 * parser is idle. Both send routes are covered: lines left in the input line and lines submitted
 * directly.
 */
#include "linktestsrig.h"

#include "tools/commandpanel.h"
#include "tools/othercommandspage.h"
#include "tools/routepanel.h"
#include "tools/rssilevelgroup.h"
#include "tools/toolspageset.h"

#include <QPushButton>
#include <QSpinBox>

using namespace qx7;
using namespace qx7::test;

class RemoteToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_rig = std::make_unique<ToolsRig>();
        QVERIFY(m_rig->ready());
        m_other = m_rig->tools.linkTests()->otherCommandsPage();
        m_rssi = m_rig->tools.linkTests()->rssiGroup();
        QVERIFY(m_other && m_rssi);
        QCOMPARE(m_rig->tools.pageSet()->page(ToolsPageSet::OtherCommands),
                 m_other->parentWidget());
    }
    void cleanup() { m_rig.reset(); }

    void destinationCommandsGoThroughTheInputLine()
    {
        ToolsSet &tools = m_rig->tools;
        setStation(tools, tools.routePanel()->relayBox(0), QStringLiteral("0A"));
        setStation(tools, tools.routePanel()->destinationBox(), QStringLiteral("1F"));
        QSpinBox *emission = m_other->emissionField();
        QCOMPARE(emission->value(), 0);
        // A step of 10 seconds matches one unit of the CT byte.
        QCOMPARE(emission->singleStep(), 10);

        const struct
        {
            int seconds;
            const char *line;
        } cases[] = {{100, "@DT05@CT0A/C0A,1F"},
                     {15, "@DT05@CT01/C0A,1F"},
                     {0, "@DT05@CT00/C0A,1F"},
                     {2550, "@DT05@CTFF/C0A,1F"},
                     {9000, "@DT05@CTFF/C0A,1F"}};
        for (const auto &c : cases) {
            emission->setValue(c.seconds);
            // The session flag is cleared before each press, so every case starts from the same
            // state.
            m_rig->engine.session().ResponseDone = false;
            m_other->testDataButton()->click();
            QCOMPARE(m_rig->host.input, QLatin1String(c.line));
            QCOMPARE(m_rig->answer({}), QByteArray(c.line) + "\r\n");
        }
        // The field stops at 2550, so setting 9000 left it there.
        QCOMPARE(emission->value(), 2550);

        // "00" empties relay 0, leaving the route as just 05.
        setStation(tools, tools.routePanel()->relayBox(0), QStringLiteral("00"));
        setStation(tools, tools.routePanel()->destinationBox(), QStringLiteral("05"));
        m_rig->engine.session().ResponseDone = false;
        m_other->resetButton()->click();
        QCOMPARE(m_rig->answer({}), QByteArray("@DT03@SR/C05\r\n"));
        // The reset command is recorded as submitted, unlike the test-data line, which is left in
        // the input line.
        QCOMPARE(m_rig->host.submitted.last(), QStringLiteral("@DT03@SR/C05"));
    }

    void destinationSignalAndNoise()
    {
        ToolsSet &tools = m_rig->tools;
        setStation(tools, tools.routePanel()->destinationBox(), QStringLiteral("05"));
        m_rig->engine.session().ResponseDone = false;
        m_rssi->destinationButton()->click();
        // The query leaves "@CR/05" in the input line and makes the engine wait for a
        // destination-signal frame.
        QCOMPARE(m_rig->engine.expectedFrame(), FrameKind::DestinationSignal);
        QCOMPARE(m_rig->host.input, QStringLiteral("@CR/05"));
        QVERIFY(m_rig->host.submitted.isEmpty());
        // "@RM" goes out and is answered first, and only then "@CR/05".
        QCOMPARE(m_rig->answer("*RM=CD\r\n"), QByteArray("@RMCD\r\n"));
        QCOMPARE(m_rig->answer("*CR=00\r\n"), QByteArray("@CR/05\r\n"));

        // An answer that does not start with four hex digits is dropped and the query
        // stays open for the next frame.
        for (const QByteArray &bad : {QByteArray("3G5A"), QByteArray("3C")}) {
            QVERIFY(deliver(*m_rig, dataFrame(bad)));
            QCOMPARE(m_rig->host.console, QString());
            QCOMPARE(m_rig->engine.expectedFrame(), FrameKind::DestinationSignal);
        }
        QVERIFY(deliver(*m_rig, dataFrame("3C5A")));
        QCOMPARE(m_rig->host.console,
                 QStringLiteral(">Signal level: -60dBm\r\n>Noise level:  -90dBm\r\n"));
        QCOMPARE(m_rig->engine.expectedFrame(), FrameKind::None);

        // Only the first answer is read as levels.
        QVERIFY(deliver(*m_rig, dataFrame("5050")));
        // The later frame adds no level lines, so "level" still appears twice.
        QCOMPARE(m_rig->host.console.count(QStringLiteral("level")), 2);
    }

    void sourceNoiseOnTheControlScreenOnly()
    {
        m_rig->engine.session().ResponseDone = true;
        m_rssi->sourceButton()->click();
        // 0x48 = 72, printed as -72 dBm.
        QCOMPARE(m_rig->answer("*RA=48\r\n"), QByteArray("@RA\r\n"));
        QTRY_COMPARE(m_rig->host.console, QStringLiteral(">Noise level: -72dBm\r\n"));

        // The command panel's RA button gets the same line.
        m_rig->tools.commandPanel()->parameterButton(QStringLiteral("RA"))->click();
        QCOMPARE(m_rig->answer("*RA=5A\r\n"), QByteArray("@RA\r\n"));
        QTRY_VERIFY(m_rig->host.console.endsWith(QStringLiteral(">Noise level: -90dBm\r\n")));

        m_rig->host.console.clear();
        // Under these four screen modes an RA answer prints nothing. Only ControlAndTest prints
        // it.
        for (const ScreenMode screen : {ScreenMode::MessageBoard, ScreenMode::Transfer,
                                        ScreenMode::FrequencyDomain, ScreenMode::TimeDomain}) {
            m_rig->engine.setScreenMode(screen);
            QVERIFY(deliver(*m_rig, "*RA=5A\r\n"));
        }
        QCOMPARE(m_rig->host.console, QString());
        m_rig->engine.setScreenMode(ScreenMode::ControlAndTest);
        QVERIFY(deliver(*m_rig, "*RA=41\r\n"));
        // 0x41 = 65.
        QCOMPARE(m_rig->host.console, QStringLiteral(">Noise level: -65dBm\r\n"));
    }

private:
    std::unique_ptr<ToolsRig> m_rig;
    // Both page pointers are looked up in init from the rig's tools.
    OtherCommandsPage *m_other = nullptr;
    RssiLevelGroup *m_rssi = nullptr;
};

QTEST_MAIN(RemoteToolsTest)
#include "remotetools_test.moc"
