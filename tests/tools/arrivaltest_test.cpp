/*
 * Qt Test cases for the arrival-test tools page, each run against a fresh ToolsRig made in init()
 * and destroyed in cleanup(). Step 1 picks generated data through the generator dialog and step 2
 * sends one packet and counts the round trip in 100 ms ticks. The start switch then sends a run of
 * packets one interval apart. The tests write echoes back on the pty as data frames and read what
 * the page sent from the wire. They cover counters, rate, timeout, reset, page switching and route
 * changes.
 */
#include "linktestsrig.h"

#include "tools/arrivaltestpage.h"
#include "tools/datageneratordialog.h"
#include "tools/routepanel.h"
#include "tools/texts.h"
#include "tools/toolspageset.h"

#include <QElapsedTimer>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

using namespace qx7;
using namespace qx7::test;

namespace {
// The wire form of the test packet: the command "@CP03AAA" made by chooseData(), the route
// "/0A,05" from setRoute(), then CRLF.
const QByteArray kPacket = "@CP03AAA/0A,05\r\n";
}

class ArrivalTestTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_rig = std::make_unique<ToolsRig>();
        QVERIFY(m_rig->ready());
        m_page = m_rig->tools.linkTests()->arrivalPage();
        QVERIFY(m_page);
        // The page must sit in the ArrivalTest slot of the tools page set.
        QCOMPARE(m_rig->tools.pageSet()->page(ToolsPageSet::ArrivalTest), m_page->parentWidget());
    }
    void cleanup() { m_rig.reset(); }

    void dataChoiceAndRoundTrip()
    {
        ToolsSet &tools = m_rig->tools;
        // Step 2 and the start switch stay disabled until both a route and data are chosen.
        QVERIFY(!m_page->step2Button()->isEnabled());
        QVERIFY(!m_page->startSwitch()->isEnabled());
        setRoute();
        QCOMPARE(m_page->step2Button()->toolTip(), QStringLiteral("Route : 0A,05"));

        chooseData();
        QCOMPARE(m_page->PacketCommand(), QByteArray("@CP03AAA"));
        // Choosing data echoes the command and a notice to the console, leaves the input line
        // empty and writes nothing to the wire.
        QCOMPARE(m_rig->host.console,
                 QStringLiteral(">@CP03AAA\r\n>ﾊﾟｹｯﾄﾃﾞｰﾀが選択されました\r\n"));
        QCOMPARE(m_rig->host.input, QString());
        QCOMPARE(m_page->step2Button()->toolTip(), QStringLiteral("ﾙｰﾄ: 0A,05"));
        QVERIFY(m_page->step2Button()->isEnabled());
        QVERIFY(m_rig->quietWire(50).isEmpty());

        // Cancelling the generator keeps the data chosen before.
        QTimer::singleShot(0, &tools, [&tools] { tools.generatorDialog()->reject(); });
        // The rejection was queued with a zero delay, so it runs once this click has opened the
        // dialog.
        m_page->step1Button()->click();
        QCOMPARE(m_page->PacketCommand(), QByteArray("@CP03AAA"));

        m_rig->engine.session().ResponseDone = false;
        m_page->step2Button()->click();
        // answer({}) returns what went out on the wire; here it is exactly one packet.
        QCOMPARE(m_rig->answer({}), kPacket);
        // Waits for at least three 100 ms ticks so the measured round trip is not zero.
        QTRY_VERIFY(m_page->RoundTripTicks() >= 3);
        QVERIFY(m_page->startSwitch()->isEnabled());
        QVERIFY(m_page->timeoutTimer().isActive());
        QCOMPARE(m_page->intervalField()->value() % 100, 0);

        m_rig->pty.write(dataFrame("AAA"));
        QTRY_VERIFY(!m_page->roundTripCounter().isActive());
        const int ticks = m_page->RoundTripTicks();
        // Ticks are 100 ms each and the interval adds 500 ms: 4 ticks show 400 and set an interval
        // of 900.
        QCOMPARE(m_page->roundTripDisplay()->intValue(), ticks * 100);
        QCOMPARE(m_page->intervalField()->value(), ticks * 100 + 500);
        QVERIFY(!m_page->timeoutTimer().isActive());
        QCOMPARE(m_page->receivedDisplay()->text(), QStringLiteral("1"));
        // One echo for one packet sent gives a rate of 100.
        QCOMPARE(m_page->rateDisplay()->text(), QStringLiteral("100"));
        // The counter stays stopped after the echo, so neither the ticks nor the interval change.
        QTest::qWait(300);
        QCOMPARE(m_page->RoundTripTicks(), ticks);
        QCOMPARE(m_page->intervalField()->value(), ticks * 100 + 500);
    }

    void runSendsEveryPacketOneIntervalApart()
    {
        prepareRun();
        constexpr int kInterval = 250;
        m_page->packetCountField()->setValue(4);
        m_page->intervalField()->setValue(kInterval);
        // packetTimer() is reached through a const reference, and QSignalSpy needs a non-const
        // sender.
        QSignalSpy ticks(const_cast<QTimer *>(&m_page->packetTimer()), &QTimer::timeout);

        QElapsedTimer clock;
        clock.start();
        m_page->startSwitch()->click();
        // The label shows the packet count, and the first packet goes out on the click itself.
        QCOMPARE(m_page->startSwitch()->text(), QStringLiteral("(4) ｽﾄｯﾌﾟ"));
        QCOMPARE(m_page->sentDisplay()->intValue(), 1);
        QCOMPARE(m_page->receivedDisplay()->text(), QStringLiteral("0"));

        QByteArray wire;
        QList<qint64> arrivals;
        // Polls the pty for up to 10 s, timestamping each newly completed CRLF as one arrival.
        while (arrivals.size() < 4 && clock.elapsed() < 10000) {
            wire += m_rig->pty.readAvailable(5);
            while (wire.count("\r\n") > arrivals.size())
                arrivals << clock.elapsed();
        }
        QCOMPARE(wire, kPacket.repeated(4));
        // Allows half an interval of jitter between arrivals.
        for (int i = 1; i < arrivals.size(); ++i)
            QVERIFY2(arrivals[i] - arrivals[i - 1] >= kInterval / 2,
                     qPrintable(QStringLiteral("packet %1 after %2 ms")
                                    .arg(i + 1)
                                    .arg(arrivals[i] - arrivals[i - 1])));

        // Three echoes of four: one lost echo counts as half a lost packet.
        m_rig->pty.write(dataFrame("AAA").repeated(3));
        QTRY_COMPARE(m_page->receivedDisplay()->text(), QStringLiteral("3"));
        // Four sent and one echo lost, which counts as half a lost packet: (4 - 0.5) / 4 = 87.5.
        QCOMPARE(m_page->rateDisplay()->text(), QStringLiteral("87.5"));

        QTRY_VERIFY(!m_page->startSwitch()->isChecked());
        QCOMPARE(ticks.count(), 4); // three packets and the tick that ends the run
        // At the end of a run the sent count and display go back to 0, while the received count
        // stays.
        QCOMPARE(m_page->SentCount(), 0);
        QCOMPARE(m_page->sentDisplay()->intValue(), 0);
        QCOMPARE(m_page->startSwitch()->text(), QStringLiteral("(4) ｽﾀｰﾄ"));
        QCOMPARE(m_page->receivedDisplay()->text(), QStringLiteral("3"));
        // Nothing more goes out over two intervals after the run has ended.
        QVERIFY(m_rig->quietWire(2 * kInterval).isEmpty());
    }

    void zeroIntervalAndOtherModes()
    {
        prepareRun();
        m_page->packetCountField()->setValue(5);
        // With interval 0 only the first packet is sent. The run stays on until it is switched
        // off, with no more traffic for 800 ms.
        m_page->intervalField()->setValue(0);
        m_page->startSwitch()->click();
        QCOMPARE(m_rig->answer({}), kPacket);
        QVERIFY(m_rig->quietWire(800).isEmpty());
        QVERIFY(m_page->startSwitch()->isChecked());
        QCOMPARE(m_page->SentCount(), 1);
        m_page->startSwitch()->click();
        QCOMPARE(m_page->sentDisplay()->intValue(), 0);

        // "ﾘｾｯﾄ" ends a run although the interval already reads 0.
        m_page->startSwitch()->click();
        QCOMPARE(m_rig->answer({}), kPacket);
        m_page->resetButton()->click();
        QVERIFY(!m_page->startSwitch()->isChecked());
        QCOMPARE(m_page->startSwitch()->text(), QStringLiteral("(4) ｽﾀｰﾄ"));

        // Outside command mode nothing goes out, but the run counts its packets and ends.
        m_rig->engine.setLinkMode(LinkMode::Text);
        // Three packets 100 ms apart, so the run ends by itself well within the QTRY timeout.
        m_page->packetCountField()->setValue(3);
        m_page->intervalField()->setValue(100);
        m_page->startSwitch()->click();
        QTRY_VERIFY(!m_page->startSwitch()->isChecked());
        QVERIFY(m_rig->quietWire(100).isEmpty());
    }

    void noEchoTimesOutAndResets()
    {
        ModalAnswer messages("OK");
        setRoute();
        chooseData();
        QElapsedTimer clock;
        clock.start();
        m_page->step2Button()->click();
        QCOMPARE(m_rig->answer({}), kPacket);
        // The interval field keeps rising while no echo comes back.
        QTRY_VERIFY(m_page->intervalField()->value() >= 1500);

        QTRY_COMPARE_WITH_TIMEOUT(messages.texts().size(), 1, 25000);
        // The timeout message must not come before about 14 s after step 2; the wait allows 25 s.
        QVERIFY2(clock.elapsed() >= 14000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(messages.texts().first(),
                 QStringLiteral("ﾃｽﾄできません。ﾙｰﾄ情報をﾁｪｯｸして下さい｡"));
        // The timeout clears both timers, both tick counts, the interval and all displays, and
        // ends any run.
        QVERIFY(!m_page->roundTripCounter().isActive());
        QVERIFY(!m_page->timeoutTimer().isActive());
        QCOMPARE(m_page->TimeoutTicks(), 0);
        QCOMPARE(m_page->RoundTripTicks(), 0);
        QCOMPARE(m_page->intervalField()->value(), 0);
        QCOMPARE(m_page->roundTripDisplay()->intValue(), 0);
        QCOMPARE(m_page->sentDisplay()->intValue(), 0);
        QCOMPARE(m_page->rateDisplay()->text(), QStringLiteral("0"));
        QVERIFY(!m_page->startSwitch()->isChecked());
        // Waits another 1.2 s to show the message is shown only once.
        QTest::qWait(1200);
        QCOMPARE(messages.texts().size(), 1);
    }

    void resetPageChangeAndRouteChange()
    {
        prepareRun();
        m_rig->pty.write(dataFrame("AAA"));
        // prepareRun() already counted one echo, so this one makes 2.
        QTRY_COMPARE(m_page->receivedDisplay()->text(), QStringLiteral("2"));

        m_page->resetButton()->click();
        QCOMPARE(m_page->receivedDisplay()->text(), QStringLiteral("0"));
        QCOMPARE(m_page->rateDisplay()->text(), QStringLiteral("0"));
        QCOMPARE(m_page->intervalField()->value(), 0);
        QCOMPARE(m_page->roundTripDisplay()->intValue(), 0);
        // The count is not cleared by a reset, only by a new measurement or run.
        m_rig->pty.write(dataFrame("AAA"));
        QTRY_COMPARE(m_page->receivedDisplay()->text(), QStringLiteral("3"));
        QCOMPARE(m_page->rateDisplay()->text(), QStringLiteral("200"));

        // On another tools page echoes are not counted, but any received data still
        // ends a round-trip measurement.
        m_rig->tools.pageSet()->tabs()->setCurrentIndex(ToolsPageSet::Settings);
        // Step 2 still sends from another page, and the new measurement clears the received count.
        m_page->step2Button()->click();
        QCOMPARE(m_rig->answer({}), kPacket);
        QTRY_VERIFY(m_page->RoundTripTicks() >= 1);
        m_rig->pty.write(dataFrame("other"));
        QTRY_VERIFY(!m_page->roundTripCounter().isActive());
        QVERIFY(!m_page->timeoutTimer().isActive());
        QCOMPARE(m_page->receivedDisplay()->text(), QStringLiteral("0"));
        QCOMPARE(m_page->ReceivedCount(), 0);

        // A 5 s interval keeps the run to its first packet while the route is changed.
        m_page->intervalField()->setValue(5000);
        m_page->startSwitch()->click();
        QCOMPARE(m_rig->answer({}), kPacket);
        QVERIFY(m_page->startSwitch()->isChecked());
        // Changing relay 1 invalidates the run: both controls are disabled, the packet timer
        // stops, and the new relay appears in the route.
        setStation(m_rig->tools, m_rig->tools.routePanel()->relayBox(1), QStringLiteral("1F"));
        QVERIFY(!m_page->step2Button()->isEnabled());
        QVERIFY(!m_page->startSwitch()->isEnabled());
        QVERIFY(!m_page->startSwitch()->isChecked());
        QVERIFY(!m_page->packetTimer().isActive());
        QCOMPARE(m_page->step2Button()->toolTip(), QStringLiteral("Route : 0A,1F,05"));
    }

private:
    void setRoute()
    {
        ToolsSet &tools = m_rig->tools;
        // Relay 0A and destination 05 give the "/0A,05" route in kPacket.
        setStation(tools, tools.routePanel()->relayBox(0), QStringLiteral("0A"));
        setStation(tools, tools.routePanel()->destinationBox(), QStringLiteral("05"));
    }

    // Step 1 with three "A"s from the generator.
    void chooseData()
    {
        ToolsSet &tools = m_rig->tools;
        // Queued so it fills in the dialog the click opens: character 'A', size 3, all the same,
        // giving "AAA".
        QTimer::singleShot(0, &tools, [&tools] {
            DataGeneratorDialog *form = tools.generatorDialog();
            form->characterSlider()->setValue('A');
            form->sizeSlider()->setValue(3);
            form->generateSame();
            form->confirm();
        });
        m_page->step1Button()->click();
    }

    // Steps 1 and 2 with the echo back after at least one round-trip tick: the start
    // switch is enabled and one echo is counted.
    void prepareRun()
    {
        setRoute();
        chooseData();
        m_page->step2Button()->click();
        // The echo is written only after the start switch is enabled, so at least one round-trip
        // tick has passed.
        QCOMPARE(m_rig->answer({}), kPacket);
        QTRY_VERIFY(m_page->startSwitch()->isEnabled());
        m_rig->pty.write(dataFrame("AAA"));
        QTRY_COMPARE(m_page->receivedDisplay()->text(), QStringLiteral("1"));
    }

    std::unique_ptr<ToolsRig> m_rig;
    ArrivalTestPage *m_page = nullptr;
};

QTEST_MAIN(ArrivalTestTest)
#include "arrivaltest_test.moc"
