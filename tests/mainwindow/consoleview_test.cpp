/*
 * Drives ConsoleView through its public calls and through child widgets found by object name. It
 * covers the input line and history, where received bytes land on the screen, and how the screen
 * empties past kClearAbove characters. It also checks large batches applied in kPieceChars pieces,
 * time stamps, the code display button, input keys, the font dialog and the menu's shortcuts. Each
 * test builds its own ConsoleView, so no state passes between tests.
 */
#include "mainwindow/consoleview.h"
#include "mainwindow/texts.h"

#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace qx7;

class ConsoleViewTest : public QObject
{
    Q_OBJECT

private slots:
    void startsWithItsInputLineAndCounters()
    {
        ConsoleView console;
        QCOMPARE(console.inputText(), QStringLiteral("@DT0APPPPPPPPPP"));
        // The count is the length of the starting input text, 15 characters.
        QCOMPARE(console.findChild<QLineEdit *>("InputDataCount")->text(), QStringLiteral("15"));
        QCOMPARE(console.findChild<QLineEdit *>("ScreenLineCount")->text(), QStringLiteral("0"));
        QVERIFY(console.extendedSwitchOn());
        QVERIFY(!console.isHexScreen());
    }

    void historyTakesALineOnlyWhenItDiffersFromTheLastOne()
    {
        ConsoleView console;
        for (const char *line : {"@CH", "@CH", "@EI", "@CH"})
            console.addToHistory(QString::fromLatin1(line));
        // Only a repeat of the line just before is dropped, so "@CH" after "@EI" is kept.
        QCOMPARE(console.history(), (QStringList{"@CH", "@EI", "@CH"}));
        console.clearInputAndHistory();
        QVERIFY(console.history().isEmpty());
        QVERIFY(console.inputText().isEmpty());
    }

    void outputGoesToTheCaretAndLineBreaksStayWhole()
    {
        ConsoleView console;
        console.putData("abc\r");
        console.putData("\ndef");
        // A CR and an LF that arrive in separate calls still make a single line break.
        QCOMPARE(console.screenText(), QStringLiteral("abc\ndef"));
        // Eight characters are counted: "abc", CR LF and "def". The CR LF counts as 2, although
        // the screen shows a single '\n'.
        QCOMPARE(console.characterCount(), 8);
        QCOMPARE(console.lineCount(), 2);

        auto *screen = console.findChild<QPlainTextEdit *>("ConsoleScreen");
        QTextCursor caret = screen->textCursor();
        // With the caret at position 1, the next data goes in after 'a'.
        caret.setPosition(1);
        screen->setTextCursor(caret);
        console.putData("X");
        QCOMPARE(console.screenText(), QStringLiteral("aXbc\ndef"));
        // A line of the device server goes to the end, the caret stays where it was.
        console.appendLine(QStringLiteral("XPort"));
        QCOMPARE(console.screenText(), QStringLiteral("aXbc\ndef\nXPort\n"));
        console.putData("Y");
        // The caret moved past the inserted X, so Y lands after it and not at the end.
        QCOMPARE(console.screenText(), QStringLiteral("aXYbc\ndef\nXPort\n"));

        // The button moves the caret to the end, so the next data is appended.
        console.findChild<QPushButton *>("ScreenEndButton")->click();
        console.putData("Z");
        QVERIFY(console.screenText().endsWith("XPort\nZ"));
        // Bytes 80..FF are shown one character each.
        console.clearScreen();
        console.putData(QByteArray("\xB1\xFF", 2));
        QCOMPARE(console.screenText(), QString::fromLatin1("\xB1\xFF"));
    }

    void screenEmptiesPastThirtyThousandCharacters()
    {
        ConsoleView console;
        // This is 5 below the limit and stays on the screen. The next 10 characters pass the
        // limit, so the screen empties and shows none of them.
        console.putData(QByteArray(ConsoleView::kClearAbove - 5, 'a'));
        QCOMPARE(console.characterCount(), ConsoleView::kClearAbove - 5);
        console.putData(QByteArray(10, 'b'));
        QCOMPARE(console.characterCount(), 0);
        console.putData("next");
        QCOMPARE(console.screenText(), QStringLiteral("next"));
        // After the emptying the count starts again: "next" gives 4.
        QCOMPARE(console.findChild<QLineEdit *>("ScreenDataCount")->text(), QStringLiteral("4"));
    }

    void largeBatchReachesTheScreenByItselfAcrossClears()
    {
        // More than fits before the screen empties, in one batch that goes on in pieces:
        // the text behind an emptying still follows, and a CR LF split by a piece edge and
        // an emptying stays one line break.
        ConsoleView console;
        const auto *screen = console.findChild<QPlainTextEdit *>("ConsoleScreen");
        // crAt is the last character of the fifteenth piece. The CR ends that piece and the LF
        // starts the next one.
        const int crAt = ConsoleView::kPieceChars * 15 - 1; // last of the piece that empties
        QByteArray batch(ConsoleView::kClearAbove * 2, 'a');
        batch[crAt] = '\r';
        batch[crAt + 1] = '\n';
        batch += "\r\nend";
        console.putData(batch);
        // The batch reaches the screen in pieces over later event-loop turns, so the check retries
        // until the end shows.
        QTRY_VERIFY(screen->toPlainText().endsWith("a\nend"));
        const QString shown = console.screenText();
        QVERIFY(shown.startsWith('a'));
        // Only the final CR LF is left on the screen as a line break, and the shown text stays
        // below kClearAbove.
        QCOMPARE(shown.count('\n'), 1);
        QVERIFY(shown.size() < ConsoleView::kClearAbove);
    }

    void everyLineOfALargeBatchStartsWithOneTimeStamp()
    {
        // A batch of several pieces goes on the screen at once: lines that end at a piece's
        // edge, a CR LF split by one and lines that run across one each start with one stamp.
        ConsoleView console;
        console.setShowTime(true);
        QByteArray batch;
        for (int i = 0; i < 8; ++i)
            batch += QByteArray(ConsoleView::kPieceChars / 4 - 2, 'x') + "\r\n";
        // Starting on a piece edge, this line puts its CR last in one piece and its LF first in
        // the next.
        batch += QByteArray(ConsoleView::kPieceChars - 1, 'y') + "\r\n";
        // Lines of 702 bytes run across the piece edges.
        for (int i = 0; i < 3; ++i)
            batch += QByteArray(700, 'z') + "\r\n";
        console.putData(batch);
        const QStringList lines = console.screenText().split('\n');
        // There are 8 + 1 + 3 = 12 lines, plus the empty element after the final break.
        QCOMPARE(lines.size(), 13);
        QVERIFY(lines.last().isEmpty());
        static const QRegularExpression stamped(
            QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d (x{510}|y{2047}|z{700})$"));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(stamped.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i).left(40)));
    }

    void codeDisplayOnlyForShortScreens()
    {
        ConsoleView console;
        auto *codes = console.findChild<QPushButton *>("CodeDisplayButton");
        // kCodeDisplayLines lines still leave the button enabled. One more line makes 31 lines and
        // disables it.
        for (int i = 0; i < ConsoleView::kCodeDisplayLines; ++i)
            console.putData("line\r\n");
        QVERIFY(codes->isEnabled());
        console.putData("one more\r\n");
        QCOMPARE(console.lineCount(), 31);
        QVERIFY(!codes->isEnabled());
        console.findChild<QPushButton *>("ClearScreenButton")->click();
        // Clearing the screen enables the button again and resets the line count.
        QVERIFY(codes->isEnabled());
        QCOMPARE(console.findChild<QLineEdit *>("ScreenLineCount")->text(), QStringLiteral("0"));
    }

    void codeDisplayShowsCodesWhileHeld()
    {
        ConsoleView console;
        console.putData("AB\r\nC");
        auto *codes = console.findChild<QPushButton *>("CodeDisplayButton");
        QTest::mousePress(codes, Qt::LeftButton);
        // While the button is held, the screen shows the hex of every received byte, including the
        // CR LF as 0D0A. Releasing it brings the text back.
        QCOMPARE(console.screenText(), QStringLiteral("41420D0A43"));
        QTest::mouseRelease(codes, Qt::LeftButton);
        QCOMPARE(console.screenText(), QStringLiteral("AB\nC"));
    }

    void inputLineKeys()
    {
        ConsoleView console;
        console.show();
        QSignalSpy send(&console, &ConsoleView::sendRequested);
        QSignalSpy binary(&console, &ConsoleView::binaryKeyTyped);
        auto *input = console.findChild<QComboBox *>("InputLine")->lineEdit();
        QTest::keyClick(input, Qt::Key_Return);
        // Return and Shift+Enter both request a send, and the input line keeps its text.
        QTest::keyClick(input, Qt::Key_Enter, Qt::ShiftModifier);
        QCOMPARE(send.count(), 2);
        QCOMPARE(binary.count(), 0);
        QCOMPARE(console.inputText(), QStringLiteral("@DT0APPPPPPPPPP"));

        QTest::mouseDClick(input, Qt::LeftButton);
        QVERIFY(console.inputText().isEmpty());
        QCOMPARE(console.findChild<QLineEdit *>("InputDataCount")->text(), QStringLiteral("0"));

        // In binary mode a key press is sent as its byte at once. The input line and the history
        // are both emptied.
        console.setBinaryMode(true);
        console.addToHistory(QStringLiteral("@CH"));
        QTest::keyClick(input, Qt::Key_A);
        QCOMPARE(binary.count(), 1);
        QCOMPARE(binary.at(0).at(0).toByteArray(), QByteArray("a"));
        QVERIFY(console.inputText().isEmpty());
        QVERIFY(console.history().isEmpty());
    }

    void fontDialogAppliesToTheFocusedEditor()
    {
        ConsoleView console;
        console.show();
        console.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&console));
        auto *input = console.findChild<QComboBox *>("InputLine")->lineEdit();
        input->setFocus();
        QTRY_VERIFY(input->hasFocus());
        const QFont before = console.findChild<QPlainTextEdit *>("ConsoleScreen")->font();
        QFont chosen;
        // The slot runs once the dialog's modal loop has started. Apply must set the focused
        // line's font before the dialog is rejected, and the reject does not undo it.
        QTimer::singleShot(0, &console, [&] {
            auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QFont font = dialog->currentFont();
            font.setPointSize(font.pointSize() + 7);
            dialog->setCurrentFont(font);
            chosen = dialog->currentFont();
            dialog->findChild<QPushButton *>("FontApplyButton")->click();
            const QFont applied = input->font();
            dialog->reject();
            QCOMPARE(applied, chosen);
        });
        console.showFontDialog();
        QCOMPARE(input->font(), chosen);
        // The screen keeps its font, because only the focused editor changes.
        QCOMPARE(console.findChild<QPlainTextEdit *>("ConsoleScreen")->font(), before);

        // Opened again from the line, the dialog starts where it starts from the screen.
        auto startFont = [&console] {
            QFont start;
            QTimer::singleShot(0, &console, [&start] {
                auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                start = dialog->currentFont();
                dialog->reject();
            });
            console.showFontDialog();
            return start;
        };
        const QFont fromLine = startFont();
        auto *screen = console.findChild<QPlainTextEdit *>("ConsoleScreen");
        console.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&console));
        screen->setFocus();
        QTRY_VERIFY(screen->hasFocus());
        // The dialog starts from the same font with focus on the line or on the screen. That
        // starting font is not the size applied to the line.
        QCOMPARE(fromLine, startFont());
        QVERIFY(fromLine.pointSizeF() != chosen.pointSizeF());
    }

    void menuCarriesTheKeys()
    {
        ConsoleView console;
        QStringList entries;
        for (QAction *a : console.menu()->actions())
            entries << a->text() + '|' + a->shortcut().toString();
        // The entries are in menu order with their shortcuts. The last three have none.
        QCOMPARE(entries,
                 (QStringList{
                     QStringLiteral("送信") + "|F9", QStringLiteral("ｲﾝﾌﾟｯﾄﾗｲﾝ消去") + "|F8",
                     QStringLiteral("ｲﾝﾌﾟｯﾄﾗｲﾝ全消去") + "|Shift+F8",
                     QStringLiteral("ｽｸﾘｰﾝ消去") + "|F7",
                     QStringLiteral("ｽｸﾘｰﾝの文字を全て選択") + "|F3",
                     QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ") + "|F4", QStringLiteral("ﾌｫﾝﾄ設定") + "|",
                     QStringLiteral("ｽｸﾘｰﾝｶﾗｰ") + "|", QStringLiteral("時刻表示") + "|"}));
        QSignalSpy panel(&console, &ConsoleView::panelSwitched);
        // The first hidden action switches the panel on and the button switches it back, so the
        // signal carries true, then false.
        console.hiddenActions().at(0)->trigger();
        console.findChild<QPushButton *>("PanelSwitchButton")->click();
        QCOMPARE(panel.count(), 2);
        QCOMPARE(panel.at(0).at(0).toBool(), true);
        QCOMPARE(panel.at(1).at(0).toBool(), false);
    }
};

QTEST_MAIN(ConsoleViewTest)
#include "consoleview_test.moc"
