/*
 * Qt Test cases for the channel change page, each on a fresh ToolsRig with relay 0A and
 * destination 1F set in init(). The decimal and hex channel fields mirror each other within the
 * range set for the model. Changing the local (source) channel sends a command right away.
 * Changing the far end first needs a route test: a 255-character packet whose exact echo enables
 * the change buttons for kChangeWindow ms.
 */
#include "linktestsrig.h"

#include "tools/channelchangepage.h"
#include "tools/hexspinbox.h"
#include "tools/routepanel.h"
#include "tools/toolspageset.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

using namespace qx7;
using namespace qx7::test;

class ChannelToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_rig = std::make_unique<ToolsRig>();
        QVERIFY(m_rig->ready());
        m_page = m_rig->tools.linkTests()->channelPage();
        QVERIFY(m_page);
        QCOMPARE(m_rig->tools.pageSet()->page(ToolsPageSet::ChannelChange), m_page->parentWidget());
        ToolsSet &tools = m_rig->tools;
        setStation(tools, tools.routePanel()->relayBox(0), QStringLiteral("0A"));
        // This route shows up as "/0A,1F" at the end of every remote command below.
        setStation(tools, tools.routePanel()->destinationBox(), QStringLiteral("1F"));
    }
    void cleanup() { m_rig.reset(); }

    void channelFieldsFollowEachOtherWithinTheModel()
    {
        // With the range 2 to 20, decimal 20 shows as hex "14", 30 is clamped to 20, and hex 1 is
        // raised to 2.
        m_rig->tools.linkTests()->setChannelRange(2, 20);
        HexSpinBox *hex = m_page->hexField();
        QSpinBox *decimal = m_page->decimalField();

        decimal->setValue(20);
        QCOMPARE(hex->text(), QStringLiteral("14"));
        hex->setValue(0x0A);
        QCOMPARE(decimal->value(), 10);
        QCOMPARE(hex->text(), QStringLiteral("0A"));
        decimal->setValue(30);
        QCOMPARE(hex->value(), 20);
        hex->setValue(1);
        QCOMPARE(decimal->value(), 2);

        // Typing goes through the same limits.
        hex->clear();
        // Typed "1f" is 31, above the limit; typed "c" is 12 and reaches the decimal field too.
        QTest::keyClicks(hex, QStringLiteral("1f"));
        QVERIFY(hex->value() <= 20);
        hex->clear();
        QTest::keyClicks(hex, QStringLiteral("c"));
        QCOMPARE(hex->value(), 12);
        QCOMPARE(decimal->value(), 12);
    }

    void sourceChangeNeedsNoTest()
    {
        m_rig->tools.linkTests()->setChannelRange(0, 63);
        m_page->decimalField()->setValue(20);
        // Only the source change works without a good route test.
        QVERIFY(m_page->changeSourceButton()->isEnabled());
        QVERIFY(!m_page->changeAllButton()->isEnabled());
        QVERIFY(!m_page->changeDestinationButton()->isEnabled());

        m_rig->engine.session().ResponseDone = true;
        m_page->eepromBox()->setChecked(true);
        m_page->changeSourceButton()->click();
        // Decimal 20 becomes "14" in the command, and the EEPROM box adds "/W".
        QCOMPARE(m_rig->host.input, QStringLiteral("@CH14/W"));
        QCOMPARE(m_rig->answer("*CH=14\r\n"), QByteArray("@CH14/W\r\n"));
        m_page->eepromBox()->setChecked(false);
        m_page->changeSourceButton()->click();
        QCOMPARE(m_rig->answer("*CH=14\r\n"), QByteArray("@CH14\r\n"));
        QCOMPARE(m_rig->host.submitted, (QStringList{"@CH14/W", "@CH14"}));
    }

    void routeTestOpensTheChangeWindow()
    {
        m_rig->tools.linkTests()->setChannelRange(0, 63);
        m_page->hexField()->setValue(0x0A);
        m_rig->engine.session().ResponseDone = false;
        m_page->routeTestButton()->click();
        QCOMPARE(m_rig->engine.expectedFrame(), FrameKind::RouteTest);
        const QString data = m_rig->tools.GeneratedData();
        // Two leading characters plus 255 of data. The packet length 255 appears as "FF" in
        // "@CPFF", just as 3 gives "@CP03".
        QCOMPARE(data.size(), 2 + 255);
        const QByteArray echo = data.sliced(2).toLatin1();
        const QByteArray test = "@CPFF" + echo + "/0A,1F";
        QCOMPARE(m_rig->host.input, QString::fromLatin1(test));
        // The first reply answers "@RMCD", which goes out before the test packet; only then is the
        // packet sent.
        QCOMPARE(m_rig->answer("*RM=CD\r\n"), QByteArray("@RMCD\r\n"));
        QCOMPARE(m_rig->answer({}), test + "\r\n");
        QVERIFY(m_rig->host.submitted.isEmpty());

        QByteArray changed = echo;
        // Changes one character to a different one, so this echo does not match and must not open
        // the window.
        changed[100] = changed[100] == '!' ? '}' : '!';
        QVERIFY(deliver(*m_rig, dataFrame(changed)));
        QCOMPARE(m_page->resultBox()->text(), QString());
        QVERIFY(!m_page->changeAllButton()->isEnabled());
        QVERIFY(!m_page->ChangeWindowTimer().isActive());

        QElapsedTimer window;
        // The window starts counting when the matching echo is delivered.
        QVERIFY(deliver(*m_rig, dataFrame(echo)));
        window.start();
        QVERIFY(m_page->changeAllButton()->isEnabled());
        QCOMPARE(m_page->resultBox()->text(), QStringLiteral(" ﾙｰﾄ正常 "));
        QVERIFY(m_page->changeDestinationButton()->isEnabled());

        m_rig->engine.session().ResponseDone = false;
        m_page->changeAllButton()->click();
        // "@CH0A" is 5 characters, hence "@DT05"; with "/W" it is 7, hence "@DT07". "/F" and "/C"
        // pick the change-all and destination-only forms.
        QCOMPARE(m_rig->answer({}), QByteArray("@DT05@CH0A/F0A,1F\r\n"));
        m_page->eepromBox()->setChecked(true);
        m_rig->engine.session().ResponseDone = false;
        m_page->changeDestinationButton()->click();
        QCOMPARE(m_rig->answer({}), QByteArray("@DT07@CH0A/W/C0A,1F\r\n"));
        QCOMPARE(m_rig->host.submitted, (QStringList{"@DT05@CH0A/F0A,1F", "@DT07@CH0A/W/C0A,1F"}));

        // A second good echo does not stretch the window: a restarted one would have about
        // 3 s left (timers of this length may run up to 5 % long).
        QTest::qWait(1000);
        QVERIFY(deliver(*m_rig, dataFrame(echo)));
        QVERIFY(m_page->ChangeWindowTimer().isActive());
        // After 1 s the window must have at most kChangeWindow - 500 ms left.
        QVERIFY2(m_page->ChangeWindowTimer().remainingTime() <=
                     ChannelChangePage::kChangeWindow - 500,
                 qPrintable(QString::number(m_page->ChangeWindowTimer().remainingTime())));

        QTRY_VERIFY_WITH_TIMEOUT(!m_page->changeAllButton()->isEnabled(), 10000);
        // The window lasts close to its full length, allowing 400 ms of slack.
        QVERIFY2(window.elapsed() >= ChannelChangePage::kChangeWindow - 400,
                 qPrintable(QString::number(window.elapsed())));
        QVERIFY(!m_page->changeDestinationButton()->isEnabled());
        QCOMPARE(m_page->resultBox()->text(), QString());
        // After the window closes, the page again expects a route-test frame.
        QCOMPARE(m_rig->engine.expectedFrame(), FrameKind::RouteTest);
    }

private:
    std::unique_ptr<ToolsRig> m_rig;
    ChannelChangePage *m_page = nullptr;
};

QTEST_MAIN(ChannelToolsTest)
#include "channeltools_test.moc"
