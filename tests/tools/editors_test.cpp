/*
 * Qt Test cases for the binary code form and the number converter of a ToolsSet. init builds a
 * fresh rig and opens the binary form, which is expected to stay modeless and visible after
 * sending. The form holds a two-row grid with one column per byte: row 0 shows the characters and
 * row 1 the hex codes. The entries in these tests write into the current column, which then moves
 * on except at the last column. Sending checks each column up to the data size and writes the
 * bytes raw, followed by CR LF.
 */
#include "toolsrig.h"

#include "tools/binarycodedialog.h"
#include "tools/converterdialog.h"
#include "widgets/warningbeep.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

using namespace qx7;
using namespace qx7::test;

class EditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_rig = std::make_unique<ToolsRig>();
        QVERIFY(m_rig->ready());
        m_form = m_rig->tools.binaryCodeDialog();
        m_rig->tools.showBinaryForm();
    }
    void cleanup() { m_rig.reset(); }

    void binaryFormOpensBesideTheWindowAndSendsItsInitialCommand()
    {
        QVERIFY(m_form->isVisible());
        QVERIFY(!m_form->isModal());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("バイナリーコード送信フォーム"));
        // There are 255 columns headed from 1, so index 254 is column 255. The code table lists
        // all 256 byte values, each as decimal with its character and as hex.
        QCOMPARE(m_form->grid()->columnCount(), 255);
        QCOMPARE(m_form->grid()->horizontalHeaderItem(254)->text(), QStringLiteral("255"));
        QCOMPARE(m_form->codeTable()->rowCount(), 256);
        QCOMPARE(m_form->codeTable()->item(65, 0)->text(), QStringLiteral("65: A"));
        QCOMPARE(m_form->codeTable()->item(65, 1)->text(), QStringLiteral("41"));
        QCOMPARE(m_form->dataSizeField()->value(), 6);

        m_rig->engine.session().ResponseDone = false;
        button("SendDataButton")->click();
        QCOMPARE(m_rig->answer({}), QByteArray("@DT01!\r\n"));
        QVERIFY(m_form->isVisible());
    }

    void cellsAreWrittenByEveryKindOfEntry()
    {
        button("BlankAllButton")->click();
        QCOMPARE(m_form->dataSizeField()->value(), 0);
        QCOMPARE(m_form->grid()->item(1, 0)->text(), QString());

        // The second radio button switches the keypad to decimal, which disables the letter keys;
        // the keys 2, 0, 0 make 200, shown as C8.
        m_form->findChildren<QRadioButton *>().at(1)->click(); // Decimal
        QVERIFY(!button("KeyA")->isEnabled());
        for (const char *key : {"Key2", "Key0", "Key0"})
            button(key)->click();
        QCOMPARE(m_form->findChild<QLineEdit *>(QStringLiteral("HexDisplay"))->text(),
                 QStringLiteral("C8"));
        button("SetKey")->click();
        QCOMPARE(m_form->findChild<QLineEdit *>(QStringLiteral("DecimalDisplay"))->text(),
                 QStringLiteral("200"));
        // Writing proceeds one column at a time from column 1. Code-table row 255 gives FF, quick
        // button 4 gives 2F, the 00 key gives 00, and quick button 1, after its box is set to Z,
        // gives 5A. These five writes leave the current column at 6 and the data size at 5.
        m_form->setCodeTableRow(255);
        button("QuickButton4")->click(); // "/"
        button("Set00Key")->click();
        m_form->quickBox(0)->setText(QStringLiteral("Z"));
        QCOMPARE(m_form->quickButton(0)->text(), QStringLiteral("Z"));
        button("QuickButton1")->click();

        QTableWidget *grid = m_form->grid();
        const QStringList codes = {"C8", "FF", "2F", "00", "5A"};
        for (int c = 0; c < codes.size(); ++c)
            QCOMPARE(grid->item(1, c)->text(), codes[c]);
        QCOMPARE(grid->item(0, 0)->text(), QString(QChar(0xC8)));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("/"));
        // A 00 code has no character in row 0.
        QCOMPARE(grid->item(0, 3)->text(), QString());
        QCOMPARE(m_form->sheet().currentColumn(), 6);
        QCOMPARE(m_form->dataSizeField()->value(), 5);

        // Bytes 80..FF and 00 go out as single bytes.
        button("SendDataButton")->click();
        // The length 7 is passed because the literal holds a zero byte, which would otherwise end
        // it.
        QCOMPARE(m_rig->answer({}), QByteArray("\xC8\xFF/\x00Z\r\n", 7));

        // A cell typed into directly takes two hex digits only.
        grid->item(1, 5)->setText(QStringLiteral("7e"));
        // Lower-case digits are stored in upper case, and row 0 follows with ~, 0x7E. G is refused
        // and the cell keeps 7E.
        QCOMPARE(grid->item(1, 5)->text(), QStringLiteral("7E"));
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("~"));
        grid->item(1, 5)->setText(QStringLiteral("G"));
        QCOMPARE(grid->item(1, 5)->text(), QStringLiteral("7E"));
        QStyleOptionViewItem option;
        QWidget *editor = grid->itemDelegateForRow(1)->createEditor(grid->viewport(), option,
                                                                    grid->model()->index(1, 7));
        // The row-1 editor drops G and everything after the second hex digit, so typing 1G2f3
        // leaves 12.
        QTest::keyClicks(editor, QStringLiteral("1G2f3"));
        QCOMPARE(qobject_cast<QLineEdit *>(editor)->text(), QStringLiteral("12"));
        delete editor;
    }

    void navigationStaysWithinTheColumns()
    {
        // Column 1 is the first, so Previous stays there; Set and Next at column 255 do not move
        // past the last.
        button("PreviousButton")->click();
        QCOMPARE(m_form->sheet().currentColumn(), 1);
        m_form->selectColumn(255);
        button("SetKey")->click();
        QCOMPARE(m_form->sheet().currentColumn(), 255);
        button("NextButton")->click();
        QCOMPARE(m_form->sheet().currentColumn(), 255);

        // Blanking column 3 is expected to cut the data size to 2, the columns before it.
        m_form->selectColumn(3);
        button("BlankCellButton")->click();
        QCOMPARE(m_form->dataSizeField()->value(), 2);
        QCOMPARE(m_form->grid()->item(1, 2)->text(), QString());
    }

    void emptyCellWithinTheDataSizeIsRefused()
    {
        // With size 8 the form refuses because column 7 is blank or not hex. The message box is
        // accepted from a timer, the current column moves to 7 and the size stays at 8.
        m_form->dataSizeField()->setValue(8);
        m_rig->engine.session().ResponseDone = false;
        // Sending again must not go out shortened: the size stays as the user set it.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString message;
            QTimer::singleShot(0, this, [&message] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                message = box->text();
                box->accept();
            });
            button("SendDataButton")->click();
            QCOMPARE(
                message,
                QStringLiteral(
                    "7 列目のHEXｺｰﾄﾞが空白か16進数ではありません。データは送信されませんでした。"));
            QCOMPARE(m_form->sheet().currentColumn(), 7);
            QCOMPARE(m_form->dataSizeField()->value(), 8);
        }
        // Neither attempt writes anything or marks a response as done, and the form stays open.
        QVERIFY(m_rig->quietWire().isEmpty());
        QVERIFY(!m_rig->engine.session().ResponseDone);
        QVERIFY(m_form->isVisible());
    }

    void quickBoxesTakeCharactersThatAreOneByte()
    {
        int beeps = 0;
        // setWarningBeepSound returns the previous sound, which is put back once both keys are
        // sent.
        const auto sound = setWarningBeepSound([&beeps] { ++beeps; });
        // The form must be the active window for the key events sent to the focus widget to reach
        // the boxes.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        m_form->quickBox(0)->clear();
        m_form->quickBox(1)->clear();
        m_form->quickBox(0)->setFocus();
        // The half-width character is taken, while the full-width one below is refused with a
        // single beep.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                            QStringLiteral("ｱ"), Qt::NoModifier);
        m_form->quickBox(1)->setFocus();
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                            QStringLiteral("あ"), Qt::NoModifier);
        setWarningBeepSound(sound);
        QCOMPARE(m_form->quickBox(0)->text(), QStringLiteral("ｱ"));
        QCOMPARE(m_form->quickBox(1)->text(), QString());
        QCOMPARE(beeps, 1);

        m_form->selectColumn(1);
        button("QuickButton1")->click();
        // Quick button 1 writes the half-width character as the single byte B1, and a data size of
        // 1 sends just that byte.
        QCOMPARE(m_form->grid()->item(1, 0)->text(), QStringLiteral("B1"));
        QCOMPARE(m_form->grid()->item(0, 0)->text(), QStringLiteral("ｱ"));
        m_form->dataSizeField()->setValue(1);
        button("SendDataButton")->click();
        QCOMPARE(m_rig->answer({}), QByteArray("\xB1\r\n"));
    }

    void converterShowsOneNumberThreeWays()
    {
        // The converter opens at zero. The checks after showConverter expect it to return once OK
        // is clicked, so the typing runs from the timer.
        ConverterDialog *form = m_rig->tools.converterDialog();
        QCOMPARE(form->binaryText(), QStringLiteral(" 0000 0000 0000 0000 0000 0000 0000 0000 "));
        QTimer::singleShot(0, this, [form] {
            QTest::keyClicks(form->decimalField(), QStringLiteral("10"));
            QCOMPARE(form->hexField()->text(), QStringLiteral("A"));
            QCOMPARE(form->binaryText(),
                     QStringLiteral(" 0000 0000 0000 0000 0000 0000 0000 1010 "));

            form->hexField()->clear();
            QTest::keyClicks(form->hexField(), QStringLiteral("fffffff"));
            QCOMPARE(form->hexField()->text(), QStringLiteral("FFFFFFF"));
            QCOMPARE(form->decimalField()->text(), QStringLiteral("268435455"));
            QCOMPARE(form->binaryText(),
                     QStringLiteral(" 0000 1111 1111 1111 1111 1111 1111 1111 "));

            form->decimalField()->clear();
            // 9999999999 is over the limit and is held at 268435455, FFFFFFF; for -42 the minus is
            // not kept, leaving 42.
            QTest::keyClicks(form->decimalField(), QStringLiteral("9999999999"));
            QCOMPARE(form->decimalField()->text(), QStringLiteral("268435455"));
            QCOMPARE(form->hexField()->text(), QStringLiteral("FFFFFFF"));

            form->decimalField()->clear();
            QTest::keyClicks(form->decimalField(), QStringLiteral("-42"));
            QCOMPARE(form->value(), 42);
            form->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        });
        m_rig->tools.showConverter();
        QCOMPARE(form->value(), 42);
        QCOMPARE(form->hexField()->text(), QStringLiteral("2A"));
    }

private:
    // Finds a button of the binary form by object name; findChild returns null when no child has
    // that name.
    QPushButton *button(const char *name) const
    {
        return m_form->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    std::unique_ptr<ToolsRig> m_rig;
    BinaryCodeDialog *m_form = nullptr;
};

QTEST_MAIN(EditorsTest)
#include "editors_test.moc"
