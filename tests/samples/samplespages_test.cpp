/*
 * Tests the message board and design kit pages as widgets over a LinkEngine that no port is
 * behind. Commands the pages queue are read back from the engine's session slots with queued(),
 * and RecordingHost counts the beeps that refused keys produce. The message board page takes a
 * function that gives the route bytes added after "/R". Received frames and board replies are fed
 * straight into the pages' ShowBoardMessage and ShowBoardReply.
 */
#include "link/linkengine.h"

#include "samples/designkitpage.h"
#include "samples/messageboardpage.h"
#include "samples/objectnames.h"
#include "widgets/colorvalue.h"
#include "widgets/dialmeter.h"
#include "widgets/dotmatrixdisplay.h"
#include "widgets/led.h"

#include "recordinghost.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace qx7;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(char(v));
    return b;
}

/// The lines queued with the engine, in the order the module receives them.
QList<QByteArray> queued(LinkEngine &engine)
{
    const TSession &s = engine.session();
    QList<QByteArray> lines;
    // The slots are walked from the top down. With two slots, the design kit's "@DI02" is in slot
    // 1 and its data byte in slot 0.
    for (int i = s.CommandCount - 1; i >= 0; --i)
        lines << s.CommandSlots[size_t(i)];
    return lines;
}

/// Types characters as a keyboard would, also those outside Latin-1.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Key_unknown with the character as text lets characters that have no key code, such as
        // katakana or "€", reach the line edit.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QColor indicatorColour(const QWidget *page, const char *name)
{
    // Indicators are labels whose colour is the Window role of their palette.
    return page->findChild<QLabel *>(QString::fromLatin1(name))->palette().color(QPalette::Window);
}

} // namespace

class SamplesPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void enterSendsThenEmptiesTheLine()
    {
        LinkEngine engine;
        test::RecordingHost host;
        MessageBoardPage page(engine, host, [] { return QByteArray("0A,0B,05"); });
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The send button starts disabled, yet Return below still queues the line.
        QVERIFY(!page.sendButton()->isEnabled());
        QLineEdit *line = page.inputLine();
        line->clear();
        line->setFocus();
        QTest::keyClicks(line, QStringLiteral("ABC"));
        QTest::keyClick(line, Qt::Key_Return);
        // The route comes from the function passed to the page and follows "/R"; the length 06
        // counts only the header and "ABC".
        QCOMPARE(queued(engine), QList<QByteArray>{"@DT06" + bytes({5, 6, 30}) + "ABC/R0A,0B,05"});
        QVERIFY(line->text().isEmpty());
        QCOMPARE(page.transmitDisplay()->ShowStrings(), QStringList{"ABC"});
        QCOMPARE(indicatorColour(&page, samplesnames::kBoardTxIndicator), QColor(Qt::red));

        QTest::keyClick(line, Qt::Key_Return);
        // Return on the emptied line sends "-" with length 04.
        QCOMPARE(queued(engine), QList<QByteArray>{"@DT04" + bytes({5, 6, 30}) + "-/R0A,0B,05"});
        QCOMPARE(page.transmitDisplay()->ShowStrings(), QStringList{"-"});
        page.indicatorsIdle();
        QCOMPARE(indicatorColour(&page, samplesnames::kBoardTxIndicator),
                 colorFromBgr(MessageBoardPage::kSilver));
    }

    void typedCharactersWithoutAByteAreRefused()
    {
        LinkEngine engine;
        test::RecordingHost host;
        MessageBoardPage page(engine, host, {});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QLineEdit *line = page.inputLine();
        line->clear();
        line->setFocus();
        typeText(line, QStringLiteral("aｱ€é"));
        QCOMPARE(line->text(), QStringLiteral("aｱé"));
        // Only "€" is dropped, with one beep; "ｱ" and "é" each have a single byte and are kept.
        QCOMPARE(host.beeps, 1);
        QCOMPARE(line->maxLength(), 200);
    }

    void coloursAndSpeedSetTheNextMessage()
    {
        LinkEngine engine;
        test::RecordingHost host;
        MessageBoardPage page(engine, host, {});
        // Choosing a colour enables sending and lights the transmit display but queues nothing.
        page.findChild<QPushButton *>(QStringLiteral("AbColBitBtn6"))->click();
        QVERIFY(page.sendButton()->isEnabled());
        QCOMPARE(page.transmitDisplay()->LightColor(), QColor(Qt::red));
        QCOMPARE(queued(engine), QList<QByteArray>{});
        auto *speed = page.findChild<QSpinBox *>(samplesnames::kBoardSpeedField);
        QCOMPARE(speed->minimum(), 5);
        QCOMPARE(speed->maximum(), 255);
        QCOMPARE(speed->singleStep(), 5);
        speed->setValue(100);
        QCOMPARE(page.transmitDisplay()->ShowInterval(), 100);
        page.findChild<QPushButton *>(samplesnames::kSampleText1Button)->click();
        page.sendButton()->click();
        const QByteArray sent = queued(engine).value(0);
        // 4E is 78, so the sample text is 75 bytes after the three header bytes.
        QVERIFY(sent.startsWith("@DT4E" + bytes({5, 4, 100}) + "A B C"));
    }

    void receivedMessagesKeepWhatTheyDoNotSay()
    {
        LinkEngine engine;
        test::RecordingHost host;
        MessageBoardPage page(engine, host, {});
        DotMatrixDisplay *display = page.receiveDisplay();
        page.ShowBoardMessage(bytes({5, 4, 10}) + "HELLO");
        QCOMPARE(display->ShowStrings(), QStringList{"HELLO"});
        QCOMPARE(display->LightColor(), QColor(Qt::red));
        QCOMPARE(display->ShowInterval(), 10);
        QVERIFY(display->isScrolling());
        QCOMPARE(indicatorColour(&page, samplesnames::kBoardRxIndicator), QColor(Qt::green));

        // Colour 9 and speed 0 leave the previous red and 10, while CRLF splits the text into two
        // lines.
        page.ShowBoardMessage(bytes({5, 9, 0}) + "ONE\r\nTWO");
        QCOMPARE(display->ShowStrings(), (QStringList{"ONE", "TWO"}));
        QCOMPARE(display->LightColor(), QColor(Qt::red));
        QCOMPARE(display->ShowInterval(), 10);

        // A frame with no text clears the lines, stops scrolling and sets the index to -1.
        page.ShowBoardMessage(bytes({5, 1, 20}));
        QVERIFY(display->ShowStrings().isEmpty());
        QVERIFY(!display->isScrolling());
        QCOMPARE(display->ShowIndex(), -1);

        // A frame that ends after the colour byte still sets the colour: code 2 shows white.
        page.ShowBoardMessage(bytes({5, 2}));
        QCOMPARE(display->LightColor(), QColor(Qt::white));
    }

    void designKitPollsAndShowsReplies()
    {
        LinkEngine engine;
        DesignKitPage page(engine);
        // setOn changes the switches without a click; the Tx click is what starts the poll timer.
        page.outputSwitch(1, 0)->setOn(true);
        page.outputSwitch(1, 7)->setOn(true);
        page.txSwitch(1)->click();
        QVERIFY(page.pollTimerRunning());
        page.PollBoards();
        QCOMPARE(queued(engine), (QList<QByteArray>{"@DI02", "@DT01" + bytes({0x7E})}));

        page.ShowBoardReply(bytes({4, 1, 0xFE, 0x80, 0x10}));
        QVERIFY(page.rxLamp(1)->isOn());
        QVERIFY(!page.rxLamp(2)->isOn());
        QVERIFY(page.inputLamp(1, 0)->isOn());
        QVERIFY(!page.inputLamp(1, 1)->isOn());
        QCOMPARE(page.meter(1, 0)->value(), 128.0);
        QCOMPARE(page.meter(1, 1)->value(), 16.0);
        QCOMPARE(page.meter(1, 0)->needleColor(), QColor(Qt::cyan));

        // A time-out puts out the board's lamps, drops its meters to 0 with no maximum and returns
        // the needle to the palette's button colour.
        page.BoardTimeout(1);
        QVERIFY(!page.rxLamp(1)->isOn());
        QVERIFY(!page.inputLamp(1, 0)->isOn());
        QCOMPARE(page.meter(1, 0)->value(), 0.0);
        QCOMPARE(page.meter(1, 0)->maximum(), DialMeter::kNoMaximum);
        QCOMPARE(page.meter(1, 0)->needleColor(), page.palette().color(QPalette::Button));
    }

    void boxChangesSwitchBothTxOff()
    {
        LinkEngine engine;
        DesignKitPage page(engine);
        // Each box is changed while both boards are polling and board 2 has answered. Any change
        // switches both Tx off, sets mode 0, stops the timer and puts out board 2's Rx lamp.
        for (QSpinBox *box : {page.pollingTimeBox(), page.timeoutBox()}) {
            page.txSwitch(1)->click();
            page.txSwitch(2)->click();
            QCOMPARE(page.kit().PollMode(), 3);
            page.ShowBoardReply(bytes({4, 2, 0x00, 9, 9}));
            box->stepUp();
            QVERIFY(!page.txSwitch(1)->isChecked());
            QVERIFY(!page.txSwitch(2)->isChecked());
            QCOMPARE(page.kit().PollMode(), 0);
            QVERIFY(!page.pollTimerRunning());
            QVERIFY(!page.rxLamp(2)->isOn());
        }
        // Each box has been stepped up once.
        QCOMPARE(page.pollingTimeBox()->value(), 160);
        QCOMPARE(page.timeoutBox()->value(), 1010);
    }
};

QTEST_MAIN(SamplesPagesTest)
#include "samplespages_test.moc"
