/*
 * Qt tests check the route panel, keypad dialog, source box, route-information group and
 * remote-measure period against a ToolsRig. Editing a box opens the modal keypad, so the helpers
 * queue the keypad's answer on a zero timer before the click that opens it. Each accepted edit
 * rebuilds the route string, relay count, box colours and remote period, and emits routeChanged.
 * Each opening emits routeEditStarting, even when cancelled.
 */
#include "toolsrig.h"

#include "tools/hexkeypaddialog.h"
#include "tools/routeinfogroup.h"
#include "tools/routepanel.h"
#include "tools/stationbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

using namespace qx7;
using namespace qx7::test;

namespace {

// Answers the input panel once it is up: presses the keys, then OK or Cancel.
void onKeyForm(ToolsSet &tools, const QString &keys, bool ok, bool decimal = false)
{
    // Runs inside the keypad's modal loop once the click has opened it. tools is captured by
    // reference and must outlive the timer.
    QTimer::singleShot(0, &tools, [&tools, keys, ok, decimal] {
        HexKeypadDialog *form = tools.keypadDialog();
        QVERIFY(form->isVisible());
        const auto radios = form->findChildren<QRadioButton *>();
        // The first radio button found is used for hex entry and the second for decimal.
        radios[decimal ? 1 : 0]->click();
        for (QChar k : keys)
            form->findChild<QPushButton *>(QStringLiteral("Key") + k)->click();
        form->findChild<QPushButton *>(ok ? QStringLiteral("OkKey") : QStringLiteral("CancelKey"))
            ->click();
    });
}

void editBox(ToolsSet &tools, StationBox *box, const QString &keys, bool ok = true,
             bool decimal = false)
{
    onKeyForm(tools, keys, ok, decimal);
    QTest::mouseClick(box, Qt::LeftButton);
}

} // namespace

class RouteToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_rig = std::make_unique<ToolsRig>();
        QVERIFY(m_rig->ready());
    }
    void cleanup() { m_rig.reset(); }

    void editingBoxesBuildsTheRoute()
    {
        ToolsSet &tools = m_rig->tools;
        RoutePanel *panel = tools.routePanel();
        QSignalSpy editStarting(&tools, &ToolsSet::routeEditStarting);
        QSignalSpy changed(&tools, &ToolsSet::routeChanged);

        QCOMPARE(tools.RouteString(), QByteArray());
        // With no boxes filled, the route is empty and the relay count shows 0.
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("RelayCount"))->text(),
                 QStringLiteral("0"));

        editBox(tools, panel->relayBox(0), QStringLiteral("0A"));
        editBox(tools, panel->relayBox(2), QStringLiteral("1F"));
        // Decimal 32 is 0x20. Box 1 stays empty, so its gap is closed up in "0A,1F,20".
        editBox(tools, panel->destinationBox(), QStringLiteral("32"), true, true);
        QCOMPARE(tools.RouteString(), QByteArray("0A,1F,20"));
        QCOMPARE(tools.RelayCount(), 2);
        QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("RouteInfo"))->text(),
                 QStringLiteral("0A,1F,20"));
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("RelayCount"))->text(),
                 QStringLiteral("2"));
        // A filled box gets this background and a blue foreground.
        QCOMPARE(panel->relayBox(0)->background(), QColor(0xA6, 0xCA, 0xF0));
        QCOMPARE(panel->relayBox(0)->foreground(), QColor(Qt::blue));
        // One routeChanged per accepted edit: three here.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.last().at(0).toByteArray(), QByteArray("0A,1F,20"));

        // Cancelled: nothing changes, but the arrival-rate controls were still told.
        editBox(tools, panel->relayBox(0), QStringLiteral("55"), false);
        QCOMPARE(tools.RouteString(), QByteArray("0A,1F,20"));
        QCOMPARE(editStarting.count(), 4);
        QCOMPARE(changed.count(), 3);

        // "00" removes the station and puts the box back to button face.
        editBox(tools, panel->relayBox(0), QStringLiteral("00"));
        QCOMPARE(panel->relayBox(0)->text(), QStringLiteral("00"));
        QCOMPARE(panel->relayBox(0)->background(), QPalette().color(QPalette::Button));
        QCOMPARE(tools.RouteString(), QByteArray("1F,20"));

        // The decimal entry stops at 255.
        editBox(tools, panel->destinationBox(), QStringLiteral("256"), true, true);
        QCOMPARE(panel->destinationBox()->text(), QStringLiteral("FF"));
        QCOMPARE(tools.RouteString(), QByteArray("1F,FF"));
    }

    void keyFormModesAndPlacement()
    {
        ToolsSet &tools = m_rig->tools;
        HexKeypadDialog *form = tools.keypadDialog();
        // The keypad is placed at an offset of (90, 360) from the window.
        m_rig->host.window.move(40, 30);
        QTimer::singleShot(0, &tools, [form] {
            QCOMPARE(form->pos(), QPoint(40 + 90, 30 + 360));
            // Decimal mode disables A to F. Typing 256 clamps to 255, shown as FF.
            form->setMode(KeypadEntry::Mode::Decimal);
            QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("KeyA"))->isEnabled());
            QVERIFY(form->findChild<QPushButton *>(QStringLiteral("Key9"))->isEnabled());
            form->pressKey(u'2');
            form->pressKey(u'5');
            form->pressKey(u'6');
            QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("HexDisplay"))->text(),
                     QStringLiteral("FF"));
            QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("DecimalDisplay"))->text(),
                     QStringLiteral("255"));
            QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("DecimalDisplay"))
                         ->palette()
                         .color(QPalette::Base),
                     QColor(Qt::white));
            form->findChild<QPushButton *>(QStringLiteral("ClearKey"))->click();
            QCOMPARE(form->value(), 0);
            form->reject();
        });
        QTest::mouseClick(tools.routePanel()->relayBox(3), Qt::LeftButton);

        // The second opening keeps decimal mode but starts again from 0.
        QTimer::singleShot(0, &tools, [form] {
            QCOMPARE(form->mode(), KeypadEntry::Mode::Decimal);
            QCOMPARE(form->value(), 0);
            form->reject();
        });
        QTest::mouseClick(tools.routePanel()->relayBox(3), Qt::LeftButton);
    }

    void sourceBoxReadsTheNumberAgain()
    {
        ToolsSet &tools = m_rig->tools;
        m_rig->engine.session().ResponseDone = false; // an answer still outstanding
        // Clicking the source box sends "@EI". The lower-case answer "2c" is shown as "2C".
        m_rig->engine.session().SourceNumberRefresh = 3;
        QTest::mouseClick(tools.routePanel()->sourceBox(), Qt::LeftButton);
        QCOMPARE(m_rig->answer("*EI=2c\r\n"), QByteArray("@EI\r\n"));
        QTRY_COMPARE(tools.routePanel()->sourceBox()->text(), QStringLiteral("2C"));
    }

    void routeInformationGroup()
    {
        ToolsSet &tools = m_rig->tools;
        RouteInfoGroup *group = tools.routeInfoGroup();
        auto click = [group](const char *name) {
            group->findChild<QPushButton *>(QString::fromLatin1(name))->click();
        };

        // With no route "ｾｯﾄ" writes the register empty.
        click("RouteSetButton");
        QCOMPARE(m_rig->host.input, QStringLiteral("@RT"));
        QCOMPARE(m_rig->answer("*RT=NA\r\n"), QByteArray("@RT\r\n"));

        editBox(tools, tools.routePanel()->relayBox(0), QStringLiteral("0A"));
        editBox(tools, tools.routePanel()->relayBox(1), QStringLiteral("1F"));
        // Append adds the route to whatever the input line holds. With no destination it ends in a
        // comma, and nothing goes on the wire.
        m_rig->host.input = QStringLiteral("@DT05HELLO/R");
        click("RouteAppendButton");
        QCOMPARE(m_rig->host.input, QStringLiteral("@DT05HELLO/R0A,1F,"));
        QVERIFY(m_rig->quietWire(100).isEmpty());

        // Disable writes "@RTNA" and sends it.
        click("RouteDisableButton");
        QCOMPARE(m_rig->host.input, QStringLiteral("@RTNA"));
        QCOMPARE(m_rig->answer("*RT=NA\r\n"), QByteArray("@RTNA\r\n"));

        // Confirm leaves the input line alone and sends "@DI" then "@RT", nothing more and nothing
        // submitted.
        click("RouteConfirmButton");
        QCOMPARE(m_rig->host.input, QStringLiteral("@RTNA"));
        QCOMPARE(m_rig->answer("*DI=01\r\n"), QByteArray("@DI\r\n"));
        QCOMPARE(m_rig->answer("*RT=0A\r\n"), QByteArray("@RT\r\n"));
        QVERIFY(m_rig->quietWire().isEmpty());
        QVERIFY(m_rig->host.submitted.isEmpty());
    }

    void routeRebuildRecomputesTheRemotePeriod()
    {
        ToolsSet &tools = m_rig->tools;
        QCOMPARE(tools.RemoteMeasurePeriod(), ToolsSet::kInitialRemoteMeasurePeriod);
        QSignalSpy stop(&tools, &ToolsSet::remoteMeasureStopRequested);
        // At 9600 with three relays the period is 2556, as in the period table. Each rebuild asks
        // for the remote measurement to stop, hence three requests.
        tools.setModel(QStringLiteral("QX7-KTA    434MHz"), 0, 9600);
        for (int i = 0; i < 3; ++i)
            editBox(tools, tools.routePanel()->relayBox(i), QStringLiteral("1") + QChar(u'1' + i));
        QCOMPARE(tools.RemoteMeasurePeriod(), 2556);
        QCOMPARE(stop.count(), 3);
        // At 4800 the same three relays give 2916.
        tools.setModel(QStringLiteral("QX7-KTA    429MHz"), 7, 4800);
        editBox(tools, tools.routePanel()->destinationBox(), QStringLiteral("05"));
        QCOMPARE(tools.RemoteMeasurePeriod(), 2916);
        // With rate 1200 the rebuild leaves the period at 2916.
        tools.setModel(QStringLiteral("unknown"), 0, 1200);
        editBox(tools, tools.routePanel()->destinationBox(), QStringLiteral("06"));
        QCOMPARE(tools.RemoteMeasurePeriod(), 2916);
    }

private:
    std::unique_ptr<ToolsRig> m_rig;
};

QTEST_MAIN(RouteToolsTest)
#include "routetools_test.moc"
