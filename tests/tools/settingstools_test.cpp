/*
 * Drives the settings page through a ToolsRig, a real link engine on a pseudo-terminal where the
 * test answers as the module. init builds a fresh rig for each test and selects the Settings tab;
 * cleanup destroys it, so engine and port state never carry over. The tests click the read
 * buttons, check the line the tool writes, answer with framed settings images built by
 * settingsImage and frame, and check which grid column fills. Other tests cover tab captions and
 * help text, the grid's headers, cell clicks, dropped late frames and the route a destination
 * request carries.
 */
#include "settingsimagesample.h"
#include "toolsrig.h"

#include "tools/hexkeypaddialog.h"
#include "tools/routepanel.h"
#include "tools/settingspage.h"
#include "tools/stationbox.h"
#include "tools/toolspageset.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace qx7;
using namespace qx7::test;

namespace {

QByteArray settingsImage(const QByteArray &channel, const QByteArray &serial = "A00012C")
{
    // 99 bytes ends exactly after the 24-character version at offset 75; the default serial
    // renders complete.
    return sampleSettingsImage(99, channel, serial, "VER 1.00                ");
}

QByteArray frame(const char *code, const QByteArray &bytes)
{
    // The length is two upper-case hex digits: a 99-byte image is framed as "*PR=63" followed by
    // its bytes.
    return QByteArray("*") + code + "=" +
           QByteArray::number(bytes.size(), 16).toUpper().rightJustified(2, '0') + bytes;
}

} // namespace

class SettingsToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_rig = std::make_unique<ToolsRig>();
        // ready is false when the pseudo-terminal or the port could not be opened.
        QVERIFY(m_rig->ready());
        m_pages = m_rig->tools.pageSet();
        m_page = m_pages->settingsPage();
        // Each test starts on the settings page, so its help text and grid are the ones shown.
        m_pages->tabs()->setCurrentIndex(ToolsPageSet::Settings);
    }
    void cleanup() { m_rig.reset(); }

    void pageSetCaptionsHelpAndIndex()
    {
        // Replaces the rig from init with one whose tab was never selected, so the engine's start
        // state, NothingSinceStart, can be checked.
        m_rig.reset();
        m_rig = std::make_unique<ToolsRig>();
        ToolsPageSet *pages = m_rig->tools.pageSet();
        const QStringList captions = {QStringLiteral(" ﾊﾟｹｯﾄ到達率ﾃｽﾄ "),
                                      QStringLiteral(" 設定値取得 "), QStringLiteral("ﾁｬﾝﾈﾙ変更 "),
                                      QStringLiteral(" その他ｺﾏﾝﾄﾞ ")};
        QCOMPARE(pages->tabs()->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(pages->tabs()->tabText(i), captions[i]);
        QVERIFY(pages->helpMemo()->toPlainText().startsWith(
            QStringLiteral("＊パケット到達率テストについて\n")));
        // 14 line breaks mean 15 lines, the same count the first-page case below expects.
        QCOMPARE(pages->helpMemo()->toPlainText().count(QLatin1Char('\n')), 14);

        LinkEngine &engine = m_rig->engine;
        const TSession &s = engine.session();
        QCOMPARE(engine.expectedFrame(), FrameKind::NothingSinceStart);
        const struct
        {
            int page;
            const char *firstLine;
            int lines;
        } cases[] = {{3, "＊その他便利なコマンドについて", 11},
                     {1, "＊設定値取得について", 14},
                     {2, "＊無線局チャンネル変更について", 15},
                     {0, "＊パケット到達率テストについて", 15}};
        for (const auto &c : cases) {
            // Each case first claims a destination-settings request; switching the tab must leave
            // the engine expecting no frame.
            engine.takeOver(LinkClaim::request(FrameKind::DestinationSettings));
            pages->tabs()->setCurrentIndex(c.page);
            // The session's ToolsPageIndex follows the tab widget's current index.
            QCOMPARE(s.ToolsPageIndex, c.page);
            QCOMPARE(engine.expectedFrame(), FrameKind::None);
            const QStringList lines = pages->helpMemo()->toPlainText().split(QLatin1Char('\n'));
            QCOMPARE(lines.first(), QString::fromUtf8(c.firstLine));
            QCOMPARE(lines.size(), c.lines);
        }
    }

    void gridLayout()
    {
        QTableWidget *grid = m_page->grid();
        // 19 value rows and 2 value columns; rows 18 and 19 carry no header.
        QCOMPARE(grid->rowCount() + 1, 20);
        QCOMPARE(grid->columnCount() + 1, 3);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(),
                 QStringLiteral("発信局（自局）               "));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("目的局"));
        QCOMPARE(m_page->rowHeader(1), QStringLiteral("CH : ﾁｬﾝﾈﾙ(Hex)"));
        QCOMPARE(m_page->rowHeader(17), QStringLiteral("CT :  ﾃｽﾄﾃﾞｰﾀ送信(ON,OF or Hex)"));
        QCOMPARE(m_page->rowHeader(18), QString());
        QCOMPARE(m_page->rowHeader(19), QString());
    }

    void sourceSettingsFillColumnOne()
    {
        m_page->findChild<QPushButton *>(QStringLiteral("ReadSourceButton"))->click();
        QCOMPARE(m_rig->engine.expectedFrame(), FrameKind::SourceSettings);
        QCOMPARE(m_rig->host.inputRefreshes, 1);
        QCOMPARE(m_rig->host.input, QStringLiteral("@DT0APPPPPPPPPP"));
        // answer returns the line the tool had written before the image is sent back; QTRY then
        // waits for the parse.
        QCOMPARE(m_rig->answer(frame("PR", settingsImage("0A")) + "\r\n"), QByteArray("@PR\r\n"));
        // Row 8 shows the serial A00012C as A300.
        QTRY_COMPARE(m_page->cellText(8, 1), QStringLiteral("A300"));
        QCOMPARE(m_page->cellText(1, 1), QStringLiteral("0A"));
        QCOMPARE(m_page->cellText(2, 1), QStringLiteral("0000"));
        QCOMPARE(m_page->cellText(6, 1), QStringLiteral("01"));
        QCOMPARE(m_page->cellText(17, 1), QStringLiteral("OF"));
        // A source image fills only column 1.
        QVERIFY(m_page->cellText(1, 2).isEmpty());

        // The kind stays: a second image fills the column again.
        m_rig->pty.write(frame("PR", settingsImage("0B")) + "\r\n");
        QTRY_COMPARE(m_page->cellText(1, 1), QStringLiteral("0B"));

        // A cell click shows the value on the console and as the grid's hint.
        QTableWidget *grid = m_page->grid();
        // item(0, 0) is the cell cellText(1, 1) reads: the page numbers rows and columns from 1.
        const QRect cell = grid->visualItemRect(grid->item(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(m_rig->host.console, QStringLiteral(">0B\r\n"));
        QCOMPARE(grid->toolTip(), QStringLiteral("0B"));

        // Clear all empties every value row of column 1 but keeps the row headers.
        m_page->findChild<QPushButton *>(QStringLiteral("ClearAllButton"))->click();
        for (int row = 1; row <= 19; ++row)
            QVERIFY(m_page->cellText(row, 1).isEmpty());
        QCOMPARE(m_page->rowHeader(1), QStringLiteral("CH : ﾁｬﾝﾈﾙ(Hex)"));
    }

    void destinationSettingsFillColumnTwo()
    {
        QPushButton *destination =
            m_page->findChild<QPushButton *>(QStringLiteral("ReadDestinationButton"));
        destination->click();
        QCOMPARE(m_rig->engine.expectedFrame(), FrameKind::DestinationSettings);
        // With no route set the request is "@CK/Q"; its answer is a DR frame.
        QCOMPARE(m_rig->answer(frame("DR", settingsImage("1C")) + "\r\n"), QByteArray("@CK/Q\r\n"));
        QTRY_COMPARE(m_page->cellText(1, 2), QStringLiteral("1C"));
        QVERIFY(m_page->cellText(1, 1).isEmpty());

        // Another page and back: a late image is no longer shown.
        m_pages->tabs()->setCurrentIndex(ToolsPageSet::OtherCommands);
        m_pages->tabs()->setCurrentIndex(ToolsPageSet::Settings);
        QVERIFY(
            m_pages->helpMemo()->toPlainText().startsWith(QStringLiteral("＊設定値取得について")));
        // The late DR image is followed by a "*CH=05" line; after 200 ms of quiet the cell must
        // still show 1C.
        m_rig->pty.write(frame("DR", settingsImage("2D")) + "*CH=05\r\n");
        m_rig->quietWire(200);
        QCOMPARE(m_page->cellText(1, 2), QStringLiteral("1C"));
    }

    void badSerialNumberStopsAtRowEightAndDropsTheFrame()
    {
        m_page->findChild<QPushButton *>(QStringLiteral("ReadSourceButton"))->click();
        QCOMPARE(m_rig->answer(frame("PR", settingsImage("0A")) + "\r\n"), QByteArray("@PR\r\n"));
        QTRY_COMPARE(m_page->cellText(9, 1), QStringLiteral("VER 1.00                "));

        // A settings image is no sample frame, whatever its first byte.
        const int firstByte = static_cast<unsigned char>(settingsImage("0B").front());
        m_rig->engine.frameRouter().registerSample(firstByte,
                                                   [this](const Frame &) { ++m_samplesSeen; });
        // These frames carry no CR LF; the length field alone marks where each ends.
        m_rig->pty.write(frame("PR", settingsImage("0B")));
        QTRY_COMPARE(m_page->cellText(1, 1), QStringLiteral("0B"));
        // "AXYZ123" is not hex, so this render stops after row 7: row 1 shows 0C while row 8 keeps
        // the previous image's A300.
        m_rig->pty.write(frame("PR", settingsImage("0C", "AXYZ123")));
        QTRY_COMPARE(m_page->cellText(1, 1), QStringLiteral("0C"));
        QCOMPARE(m_page->cellText(7, 1), QStringLiteral("0A,1F,20              "));
        QCOMPARE(m_page->cellText(8, 1), QStringLiteral("A300"));
        // Settings images are no sample frames: the samples never saw the stale first byte.
        QCOMPARE(m_samplesSeen, 0);

        // The receive side was reset, and the next response is parsed normally.
        m_rig->engine.session().ResponseDone = false;
        m_rig->pty.write("*CH=0B\r\n");
        QTRY_VERIFY(m_rig->engine.session().ResponseDone);
    }

    void destinationRequestCarriesTheRoute()
    {
        ToolsSet &tools = m_rig->tools;
        // Queued before the click, so the keys are pressed and the dialog accepted while the click
        // on relay box 1 is handled.
        QTimer::singleShot(0, &tools, [&tools] {
            tools.keypadDialog()->pressKey(u'0');
            tools.keypadDialog()->pressKey(u'A');
            tools.keypadDialog()->accept();
        });
        QTest::mouseClick(tools.routePanel()->relayBox(1), Qt::LeftButton);
        QTimer::singleShot(0, &tools, [&tools] {
            tools.keypadDialog()->pressKey(u'3');
            tools.keypadDialog()->accept();
        });
        QTest::mouseClick(tools.routePanel()->destinationBox(), Qt::LeftButton);
        m_page->findChild<QPushButton *>(QStringLiteral("ReadDestinationButton"))->click();
        // Relay 1 set to 0A and destination 3 make the route "0A,03" behind "@CK/Q"; an empty
        // response means answer only reads.
        QCOMPARE(m_rig->answer({}), QByteArray("@CK/Q0A,03\r\n"));
    }

private:
    std::unique_ptr<ToolsRig> m_rig;
    ToolsPageSet *m_pages = nullptr;
    SettingsPage *m_page = nullptr;
    // Counts calls of the sample handler registered in
    // badSerialNumberStopsAtRowEightAndDropsTheFrame; it must stay 0.
    int m_samplesSeen = 0;
};

QTEST_MAIN(SettingsToolsTest)
#include "settingstools_test.moc"
