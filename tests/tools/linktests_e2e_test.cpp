/*
 * End-to-end tests run the link-test pages of a ToolsSet against the simulated network. The tool's
 * serial port is opened on the simulator's port A and feeds a LinkEngine. startWith builds the
 * chain in a fixed order (simulator, port, engine, recording host, tools) and then enters the
 * route 0A,0B,05 through the keypad. cleanup takes it down the other way round. Each wait for air
 * traffic goes through runUntil, so frames are parsed by a real event loop.
 */
#include "linktestsrig.h"

#include "link/linkengine.h"
#include "link/serialmoduleport.h"
#include "simfixture.h"
#include "tools/arrivaltestpage.h"
#include "tools/channelchangepage.h"
#include "tools/datageneratordialog.h"
#include "tools/hexspinbox.h"
#include "tools/routepanel.h"
#include "tools/rssilevelgroup.h"
#include "tools/toolspageset.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

using namespace qx7;
using namespace qx7::test;

namespace {

// Upper bound for each wait on a frame crossing the simulated air.
constexpr int kAirTimeoutMs = 15000;

} // namespace

/// The link tests against the simulated network: source 01, relays 0A and 0B,
/// destination 05, on the 429 MHz band.
class LinkTestsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The tools and host were built on m_engine, so they go first. The engine then drops the
        // port before the port is closed, so it is never left holding a closed port.
        m_tools.reset();
        m_host.reset();
        m_engine.setPort(nullptr);
        m_port.close();
        QVERIFY(m_sim.stop());
    }

    void arrivalRateOverALossyRoute()
    {
        // Real air times, so that the round trip takes a few counter ticks.
        SimStart options;
        options.speed = 1;
        startWith(options);
        ArrivalTestPage *page = m_tools->linkTests()->arrivalPage();

        ToolsSet *tools = m_tools.get();
        // The generator dialog opens inside step 1's click. The zero timer queues its answer so it
        // runs in that dialog's own event loop: size 8, random data, confirm.
        QTimer::singleShot(0, tools, [tools] {
            DataGeneratorDialog *form = tools->generatorDialog();
            form->sizeSlider()->setValue(8);
            form->generateRandom();
            form->confirm();
        });
        page->step1Button()->click();
        // The "@CP" prefix (3), two leading characters and the 8 generated bytes.
        QCOMPARE(page->PacketCommand().size(), 3 + 2 + 8);

        page->step2Button()->click();
        // Step 2 sends one round-trip packet. The counter stops when its echo returns.
        QVERIFY(runUntil([page] { return !page->roundTripCounter().isActive(); }, kAirTimeoutMs));
        QCOMPARE(page->receivedDisplay()->text(), QStringLiteral("1"));
        QVERIFY2(page->RoundTripTicks() >= 1, "the echo came back before the first tick");
        QVERIFY(page->startSwitch()->isEnabled());
        // The interval field is set to the measured round trip plus 500. For example, 3 ticks give
        // 3 × kRoundTripPeriod + 500.
        const int roundTrip = page->RoundTripTicks() * ArrivalTestPage::kRoundTripPeriod;
        QCOMPARE(page->intervalField()->value(), roundTrip + 500);

        // One in three frames lost between the relays, in either direction: an echo comes
        // back with a chance of (2/3)^2.
        QCOMPARE(m_sim.control("loss 0A 0B 33"), QByteArray("ok"));
        constexpr int kPackets = 20;
        page->packetCountField()->setValue(kPackets);
        page->startSwitch()->click();
        // The start switch unlatches at the end of the run, so this waits for the whole run of 20
        // packets.
        QVERIFY(runUntil([page] { return !page->startSwitch()->isChecked(); }, 60000));
        // Let the last echo come home.
        runUntil([] { return false; }, 2 * roundTrip + 500);

        // The round-trip packet and every packet of the run went on the air.
        QCOMPARE(m_sim.stateValue("01", "sent"), QByteArray::number(1 + kPackets));
        const int echoes = page->ReceivedCount();
        // The destination also received the round-trip packet, so 1 is taken off to count only the
        // run's arrivals.
        const int arrived = m_sim.stateValue("05", "received").toInt() - 1;
        qInfo() << echoes << "echoes of" << kPackets << "packets," << arrived << "arrived";
        // An echo can only come back from a packet that arrived, so echoes never exceed arrivals.
        QVERIFY(echoes <= arrived);
        // With an echo chance of 4/9, 20 packets give about 8.9 echoes on average. The 3..16
        // window leaves room for chance.
        QVERIFY2(echoes >= 3 && echoes <= 16, qPrintable(QString::number(echoes)));
        QCOMPARE(page->receivedDisplay()->text(), QString::number(echoes));
        const double rate = page->rateDisplay()->text().toDouble();
        // The page's figure follows arrivalRateText. For example, 9 echoes give 100 - 11 × 50 / 20
        // = 72.5.
        QCOMPARE(rate, 100.0 - (kPackets - echoes) * 50.0 / kPackets);
    }

    void routeTestThenEveryStationChangesChannel()
    {
        startWith({});
        // 0x07..0x2E is 7..46, the channel range of the 429 MHz model.
        m_tools->linkTests()->setChannelRange(0x07, 0x2E);
        ChannelChangePage *page = m_tools->linkTests()->channelPage();
        page->hexField()->setValue(0x0A);

        page->routeTestButton()->click();
        // The change buttons enable only once the route test has come back.
        QVERIFY(runUntil([page] { return page->changeAllButton()->isEnabled(); }, kAirTimeoutMs));
        QCOMPARE(page->resultBox()->text(), QStringLiteral(" ﾙｰﾄ正常 "));
        QVERIFY(page->changeDestinationButton()->isEnabled());

        page->changeAllButton()->click();
        // Change-all submits one command that carries the whole route behind "/F".
        QCOMPARE(m_host->submitted, QStringList{QStringLiteral("@DT05@CH0A/F0A,0B,05")});
        // Every station, destination first and source last, must reach channel 0A. "ee.ch" stays
        // 07, as expected for a change sent without "/W".
        for (const QByteArray station : {"05", "0B", "0A", "01"}) {
            QVERIFY(
                runUntil([&] { return m_sim.stateValue(station, "ch") == "0A"; }, kAirTimeoutMs));
            QCOMPARE(m_sim.stateValue(station, "ee.ch"), QByteArray("07"));
        }
        QVERIFY(runUntil([page] { return !page->changeAllButton()->isEnabled(); }, 5000));
    }

    void destinationAndSourceLevels()
    {
        startWith({});
        RssiLevelGroup *rssi = m_tools->linkTests()->rssiGroup();
        rssi->destinationButton()->click();
        // The destination query prints two lines, signal then noise, so the wait is for two
        // newlines.
        QVERIFY(runUntil([this] { return m_host->console.count(QLatin1Char('\n')) == 2; },
                         kAirTimeoutMs));
        // 05 hears the request from 0B at -66 dBm; its quiet floor lies between -125 and
        // -112 dBm.
        const QRegularExpression lines(
            QStringLiteral("^>Signal level: -66dBm\\r\\n>Noise level:  -(\\d+)dBm\\r\\n$"));
        const auto match = lines.match(m_host->console);
        QVERIFY2(match.hasMatch(), qPrintable(m_host->console));
        QVERIFY(match.captured(1).toInt() >= 112 && match.captured(1).toInt() <= 125);
        // After the answer is printed, the engine expects no further frame.
        QCOMPARE(m_engine.expectedFrame(), FrameKind::None);

        m_host->console.clear();
        rssi->sourceButton()->click();
        QVERIFY(runUntil([this] { return m_host->console.endsWith(QLatin1String("\r\n")); },
                         kAirTimeoutMs));
        // The source's noise floor must read -110 to -129 dBm.
        QVERIFY2(QRegularExpression(QStringLiteral("^>Noise level: -1[12]\\ddBm\\r\\n$"))
                     .match(m_host->console)
                     .hasMatch(),
                 qPrintable(m_host->console));
    }

private:
    void startWith(const SimStart &options)
    {
        QVERIFY2(m_sim.start(options), qPrintable(m_sim.errorString()));
        QVERIFY(m_port.open(PortSettings{m_sim.portPath(QStringLiteral("A"))}));
        m_engine.setPort(&m_port);
        m_host = std::make_unique<RecordingHost>(m_engine);
        m_tools = std::make_unique<ToolsSet>(m_engine, *m_host);
        // The arrival-test tab is made current before any page is used.
        m_tools->pageSet()->tabs()->setCurrentIndex(ToolsPageSet::ArrivalTest);
        setStation(*m_tools, m_tools->routePanel()->relayBox(0), QStringLiteral("0A"));
        setStation(*m_tools, m_tools->routePanel()->relayBox(1), QStringLiteral("0B"));
        setStation(*m_tools, m_tools->routePanel()->destinationBox(), QStringLiteral("05"));
        QCOMPARE(m_tools->RouteString(), QByteArray("0A,0B,05"));
    }

    // Declared in dependency order, so default destruction also takes down tools, host, engine,
    // port and simulator in that order.
    SimFixture m_sim;
    SerialModulePort m_port;
    LinkEngine m_engine;
    std::unique_ptr<RecordingHost> m_host;
    std::unique_ptr<ToolsSet> m_tools;
};

QTEST_MAIN(LinkTestsEndToEndTest)
#include "linktests_e2e_test.moc"
