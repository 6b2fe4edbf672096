/*
 * Qt Test cases that drive the command panel, route panel, composer group and data generator
 * dialog of a ToolsSet held by a ToolsRig. They check what reaches the host's input line, what is
 * submitted and what goes out on the wire. init builds a fresh rig for every test function and
 * cleanup destroys it, so no records or wire traffic carry over between tests. A dialog opened by
 * a click is driven by a lambda queued on a zero-delay timer before that click, so the lambda runs
 * while the dialog is open. The wire checks expect answer() to return the next line written to the
 * module, with its argument as the reply given back.
 */
#include "toolsrig.h"

#include "tools/commandpanel.h"
#include "tools/composergroup.h"
#include "tools/datageneratordialog.h"
#include "tools/hexkeypaddialog.h"
#include "tools/routepanel.h"
#include "tools/stationbox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

using namespace qx7;
using namespace qx7::test;

class CommandToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_rig = std::make_unique<ToolsRig>();
        // QVERIFY stops the test function at once if the rig could not start.
        QVERIFY(m_rig->ready());
    }
    void cleanup() { m_rig.reset(); }

    void parameterButtonGoesThroughTheInputLine()
    {
        CommandPanel *panel = m_rig->tools.commandPanel();
        QPushButton *ch = panel->parameterButton(QStringLiteral("CH"));
        QCOMPARE(ch->toolTip(), QStringLiteral("ﾁｬﾝﾈﾙを取得設定します｡"));
        // The click only puts @CH on the input line and submits it, which then goes out as one
        // line.
        ch->click();
        QCOMPARE(m_rig->host.submitted, QStringList{QStringLiteral("@CH")});
        QCOMPARE(m_rig->answer("*CH=0A\r\n"), QByteArray("@CH\r\n"));
    }

    void initialiseAsksFirst()
    {
        CommandPanel *panel = m_rig->tools.commandPanel();
        // With the confirmation refused, the input line is still reset to the default data
        // command, 0A being the size in hex of the ten P characters, yet nothing is submitted or
        // sent.
        m_rig->host.confirmAnswer = false;
        panel->parameterButton(QStringLiteral("IZ"))->click();
        QCOMPARE(m_rig->host.confirmations,
                 QStringList{QStringLiteral("QX-7を初期化します|本当に宜しいですか？")});
        QCOMPARE(m_rig->host.input, QStringLiteral("@DT0APPPPPPPPPP"));
        QVERIFY(m_rig->host.submitted.isEmpty());
        QVERIFY(m_rig->quietWire().isEmpty());

        // Once confirmed, the same click puts @IZ on the line and sends it.
        m_rig->host.confirmAnswer = true;
        panel->parameterButton(QStringLiteral("IZ"))->click();
        QCOMPARE(m_rig->host.input, QStringLiteral("@IZ"));
        QCOMPARE(m_rig->answer({}), QByteArray("@IZ\r\n"));
    }

    void highBandButtonsFollowTheModel()
    {
        CommandPanel *panel = m_rig->tools.commandPanel();
        // The panel has to be shown, because isVisible() is false for every child of a hidden
        // widget.
        panel->show();
        // Only the 1216 and 1252 MHz models are expected to offer SI and RR, while RI stays
        // visible for all four.
        const struct
        {
            const char *model;
            bool offered;
        } cases[] = {{"QX7-KTA    429MHz", false},
                     {"QX7R-USB  1216MHz", true},
                     {"QX7-USB    434MHz", false},
                     {"QX7-LAN   1252MHz", true}};
        for (const auto &c : cases) {
            m_rig->tools.setModel(QString::fromLatin1(c.model), 0, 9600);
            QCOMPARE(panel->parameterButton(QStringLiteral("SI"))->isVisible(), c.offered);
            QCOMPARE(panel->parameterButton(QStringLiteral("RR"))->isVisible(), c.offered);
            QVERIFY(panel->parameterButton(QStringLiteral("RI"))->isVisible());
        }
    }

    void testDataSwitchAlternates()
    {
        QPushButton *sw = m_rig->tools.commandPanel()->testDataSwitch();
        QCOMPARE(sw->text(), QStringLiteral("ﾃｽﾄﾃﾞｰﾀ送信"));
        m_rig->engine.session().ResponseDone = false;
        // Each click flips the caption and the command: the first sends CTON and paints the
        // caption red, the second sends CTOF and restores the caption.
        sw->click();
        QCOMPARE(sw->text(), QStringLiteral("ﾃｽﾄﾃﾞｰﾀ停止"));
        QCOMPARE(sw->palette().color(QPalette::ButtonText), QColor(Qt::red));
        QCOMPARE(m_rig->answer({}), QByteArray("@CTON\r\n"));
        sw->click();
        QCOMPARE(m_rig->answer({}), QByteArray("@CTOF\r\n"));
        QCOMPARE(sw->text(), QStringLiteral("ﾃｽﾄﾃﾞｰﾀ送信"));
    }

    void linkParameters_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<QByteArray>("lastLine");
        // The second column is the lowest channel passed to setModel, and it comes back in the
        // last line: 0 as @CH00 and 2 as @CH02.
        QTest::newRow("434 MHz") << QStringLiteral("QX7-KTA    434MHz") << 0 << QByteArray("@CH00");
        QTest::newRow("1252 MHz") << QStringLiteral("QX7-KTA   1252MHz") << 2
                                  << QByteArray("@CH02");
    }
    void linkParameters()
    {
        QFETCH(QString, model);
        QFETCH(int, lowest);
        QFETCH(QByteArray, lastLine);
        m_rig->tools.setModel(model, lowest, 9600);
        m_rig->engine.session().ResponseDone = false;
        m_rig->tools.commandPanel()
            ->findChild<QPushButton *>(QStringLiteral("LinkInitButton"))
            ->click();
        // Initialising sends these six lines in this order, each only after the previous one was
        // answered with *ER=00, and then nothing more.
        const QList<QByteArray> expected = {"@RTNA", "@EI01", "@UI0000,A55A",
                                            "@GI00", "@DI01", lastLine};
        for (const QByteArray &line : expected)
            QCOMPARE(m_rig->answer("*ER=00\r\n"), line + "\r\n");
        QVERIFY(m_rig->quietWire().isEmpty());

        m_rig->engine.session().ResponseDone = false;
        m_rig->tools.commandPanel()
            ->findChild<QPushButton *>(QStringLiteral("LinkReadButton"))
            ->click();
        // Reading queries the same six parameters, but in a different order from initialising.
        for (const char *line : {"@UI", "@GI", "@EI", "@DI", "@RT", "@CH"})
            QCOMPARE(m_rig->answer("*ER=00\r\n"), QByteArray(line) + "\r\n");
        QVERIFY(m_rig->quietWire().isEmpty());
    }

    void composer_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("ack");
        QTest::addColumn<QString>("expected");
        // Choice 0 addresses by destination ID and adds nothing; choice 1 adds /A or /R by the ACK
        // box; choice 2 adds /R followed by the route written out, here relay 0A and destination
        // 05.
        QTest::newRow("destination ID") << 0 << true << QStringLiteral("@DT03AAA");
        QTest::newRow("route register with ACK") << 1 << true << QStringLiteral("@DT03AAA/A");
        QTest::newRow("route register") << 1 << false << QStringLiteral("@DT03AAA/R");
        QTest::newRow("route written out") << 2 << false << QStringLiteral("@DT03AAA/R0A,05");
    }
    void composer()
    {
        QFETCH(int, choice);
        QFETCH(bool, ack);
        QFETCH(QString, expected);
        ToolsSet &tools = m_rig->tools;
        // The mouse click below opens the keypad dialog, so its key presses are queued first and
        // run once it is open; relay 0 becomes 0A.
        QTimer::singleShot(0, &tools, [&tools] {
            tools.keypadDialog()->pressKey(u'0');
            tools.keypadDialog()->pressKey(u'A');
            tools.keypadDialog()->accept();
        });
        QTest::mouseClick(tools.routePanel()->relayBox(0), Qt::LeftButton);
        // The destination becomes 05, completing the route 0A,05 that choice 2 writes out.
        QTimer::singleShot(0, &tools, [&tools] {
            tools.keypadDialog()->pressKey(u'5');
            tools.keypadDialog()->accept();
        });
        QTest::mouseClick(tools.routePanel()->destinationBox(), Qt::LeftButton);

        ComposerGroup *group = tools.composerGroup();
        QCheckBox *ackBox = group->ackBox();
        QVERIFY(!ackBox->isEnabled());
        group->findChild<QRadioButton *>(QStringLiteral("ComposerChoice%1").arg(choice))->click();
        // The ACK box is disabled for choice 0 and enabled for choices 1 and 2.
        QCOMPARE(ackBox->isEnabled(), choice != 0);
        ackBox->setChecked(ack);

        // Character 65 with size 3 previews AAA. The generated data stays empty until OK, and then
        // holds the size as two hex digits followed by the characters, 03AAA.
        QTimer::singleShot(0, &tools, [&tools] {
            DataGeneratorDialog *form = tools.generatorDialog();
            form->characterSlider()->setValue(65);
            form->sizeSlider()->setValue(3);
            form->findChild<QPushButton *>(QStringLiteral("SameButton"))->click();
            QCOMPARE(form->previewText(), QStringLiteral("AAA"));
            QVERIFY(tools.GeneratedData().isEmpty());
            form->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        });
        group->findChild<QPushButton *>(QStringLiteral("CreateDataButton"))->click();
        QCOMPARE(tools.GeneratedData(), QStringLiteral("03AAA"));
        QCOMPARE(m_rig->host.input, expected);
        // Composing only fills the input line; nothing is sent.
        QVERIFY(m_rig->quietWire(50).isEmpty());
    }

    void composerWithoutData()
    {
        ToolsSet &tools = m_rig->tools;
        // Data left from an earlier run; cancelling the generator is expected to leave only @DT on
        // the line, without this data.
        tools.GeneratedData() = QStringLiteral("03AAA");
        QTimer::singleShot(0, &tools, [&tools] { tools.generatorDialog()->reject(); });
        tools.composerGroup()->composeDataCommand();
        QCOMPARE(m_rig->host.input, QStringLiteral("@DT"));

        // Random data followed by a size change empties the preview, so confirming yields the text
        // asking for data in place of characters.
        QTimer::singleShot(0, &tools, [&tools] {
            DataGeneratorDialog *form = tools.generatorDialog();
            form->findChild<QPushButton *>(QStringLiteral("RandomButton"))->click();
            form->sizeSlider()->setValue(form->sizeSlider()->value() + 1);
            QVERIFY(form->previewText().isEmpty());
            form->confirm();
        });
        tools.composerGroup()->composeDataCommand();
        QCOMPARE(m_rig->host.input, QStringLiteral("@DTデータを設定して下さい"));
    }

private:
    std::unique_ptr<ToolsRig> m_rig;
};

QTEST_MAIN(CommandToolsTest)
#include "commandtools_test.moc"
