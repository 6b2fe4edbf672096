/*
 * Drives the main window over a pseudo-terminal, with a module end that reads what the port sends
 * and writes the answers a module would give. Each test starts from init, which opens the port and
 * completes the opening exchange, so every test begins with an open, active window and a counted
 * beep. The tests act only through the mouse, key presses and the focused widget, then check what
 * reaches the module end, the input line's text and caret, and the number of beeps. The helpers
 * locate widgets by object name and turn text into per-character key events.
 */
#include "formfixture.h"

#include "mainwindow/consoleview.h"
#include "mainwindow/samplesintegration.h"
#include "mainwindow/texts.h"
#include "mainwindow/toolsintegration.h"
#include "tools/commandpanel.h"
#include "tools/datageneratordialog.h"
#include "widgets/warningbeep.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

using namespace qx7;
using namespace qx7::test;

/// The window with its tools and the port open on a pseudo-terminal, driven with the
/// keyboard and the mouse as a user drives it.
class WindowUseTest : public QObject
{
    Q_OBJECT

private slots:
    // The port opening is answered step by step: the module end must receive each query before its
    // reply is written, in the order the window sends them.
    void init()
    {
        m_pty = std::make_unique<Pty>();
        QVERIFY(m_pty->isValid());
        m_module = std::make_unique<ModuleEnd>(*m_pty);
        m_fixture = std::make_unique<FormFixture>(FormFixture::iniFor(m_pty->slavePath()));
        m_form = &m_fixture->create();
        m_fixture->chooseModel(QStringLiteral("QX7-USB    429MHz"));
        m_fixture->button("PortButton")->click();
        QVERIFY(m_module->expect("@MDCD\r\n"));
        m_module->answer("*MD=CD\r\n");
        QVERIFY(m_module->expect("@CH\r\n"));
        m_module->answer("*CH=0A\r\n");
        QVERIFY(m_module->expect("@EI\r\n"));
        m_module->answer("*EI=01\r\n");
        // The saved equipment id of 1 comes from the "*EI=01" answer, so waiting for it means the
        // whole opening exchange has been handled.
        QTRY_COMPARE(m_form->session().SavedEquipmentId, 1);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        m_beeps = 0;
        // The warning sound is swapped for a counter so tests can count refusals; the sound it
        // replaces is kept for cleanup to restore.
        m_sound = setWarningBeepSound([this] { ++m_beeps; });
    }

    void cleanup()
    {
        setWarningBeepSound(m_sound);
        // Torn down in reverse order of creation, so the form and the module end go before the
        // pseudo-terminal that both use.
        m_fixture.reset();
        m_module.reset();
        m_pty.reset();
    }

    void enterInTheInputLineSends()
    {
        QTest::mouseClick(line(), Qt::LeftButton);
        // F8 leaves the input line empty, as the next check confirms, so earlier text cannot mix
        // with what is typed.
        key(Qt::Key_F8);
        QVERIFY(m_form->console()->inputText().isEmpty());
        type(QStringLiteral("@VR"));
        const std::pair<Qt::Key, Qt::KeyboardModifiers> presses[] = {
            {Qt::Key_Return, Qt::NoModifier},
            {Qt::Key_Return, Qt::ShiftModifier},
            {Qt::Key_Enter, Qt::KeypadModifier},
            {Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier},
        };
        // Return and keypad Enter each send the line, with or without Shift, and each press sends
        // it again.
        for (const auto &[k, modifiers] : presses) {
            key(k, modifiers);
            QVERIFY(m_module->expect("@VR\r\n"));
        }
        // Sending keeps the text in the line rather than clearing it.
        QCOMPARE(m_form->console()->inputText(), QStringLiteral("@VR"));
    }

    void toolsLeaveTheCaretBehindWhatTheyPutIntoTheLine()
    {
        key(Qt::Key_F5);
        QVERIFY(commandPanel()->isVisible());
        QTest::mouseClick(commandPanel()->parameterButton(QStringLiteral("CH")), Qt::LeftButton);
        QVERIFY(m_module->expect("@CH\r\n"));
        m_module->answer("*CH=0A\r\n");
        // The parameter button leaves "@CH" in the line, so typing "0A" completes it to "@CH0A".
        verifyCaretAtTheEnd();
        type(QStringLiteral("0A"));
        key(Qt::Key_Return);
        QVERIFY(m_module->expect("@CH0A\r\n"));

        QTest::mouseClick(button("RouteAppendButton"), Qt::LeftButton);
        verifyCaretAtTheEnd();

        DataGeneratorDialog *generator = m_fixture->window->tools().generatorDialog();
        // The zero-delay timer fires only once the dialog's own event loop runs, so the modal
        // dialog opened by the click below gets rejected; the line still receives "@DT".
        QTimer::singleShot(0, generator, [generator] { generator->reject(); });
        QTest::mouseClick(button("CreateDataButton"), Qt::LeftButton);
        activate();
        QCOMPARE(m_form->console()->inputText(), QStringLiteral("@DT"));
        verifyCaretAtTheEnd();
        type(QStringLiteral("01!"));
        key(Qt::Key_Return);
        QVERIFY(m_module->expect("@DT01!\r\n"));
    }

    void charactersGoOutAsTheirOneByteOrAreRefused()
    {
        QTest::mouseClick(line(), Qt::LeftButton);
        key(Qt::Key_F8);
        type(QString::fromUtf8("@DT03ｱé"));
        QCOMPARE(m_beeps, 0);
        // A character with no one-byte form is refused with a beep and never reaches the line.
        type(QString::fromUtf8("あ"));
        QCOMPARE(m_beeps, 1);
        type(QStringLiteral("Z"));
        // What an input method composes is sorted the same way.
        QInputMethodEvent composed;
        // A committed composition is filtered character by character: the first character is
        // refused with a beep and the second is kept.
        composed.setCommitString(QString::fromUtf8("あｲ"));
        QApplication::sendEvent(QApplication::focusWidget(), &composed);
        QCOMPARE(m_beeps, 2);
        QCOMPARE(m_form->console()->inputText(), QString::fromUtf8("@DT03ｱéZｲ"));
        key(Qt::Key_Return);
        // Each kept character goes out as the single byte shown here.
        QVERIFY(m_module->expect("@DT03\xB1\xE9Z\xB2\r\n"));

        // A text put into the line by a tool is not sent with stand-ins for its characters.
        DataGeneratorDialog *generator = m_fixture->window->tools().generatorDialog();
        QTimer::singleShot(0, generator, [generator] {
            generator->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        });
        QTest::mouseClick(button("CreateDataButton"), Qt::LeftButton);
        // The generator's text contains characters with no one-byte form, yet it enters the line
        // without any beep.
        QCOMPARE(m_form->console()->inputText(), QString::fromUtf8("@DTデータを設定して下さい"));
        activate();
        key(Qt::Key_Return);
        // Sending that line is refused with one beep, and nothing reaches the module.
        QCOMPARE(m_beeps, 3);
        QVERIFY(m_module->silentFor(200));

        // In binary mode each typed character goes out as its byte at once, with no Return needed.
        QTest::mouseClick(m_fixture->button("BinaryModeButton"), Qt::LeftButton);
        QVERIFY(m_module->expect("@MD BI\r\n"));
        QTest::mouseClick(line(), Qt::LeftButton);
        type(QString::fromUtf8("ｱ"));
        QVERIFY(m_module->expect("\xB1"));
        type(QString::fromUtf8("あ"));
        QCOMPARE(m_beeps, 4);
        QVERIFY(m_module->silentFor(200));
    }

    void initialisingAsksWithOneBeep()
    {
        key(Qt::Key_F5);
        {
            // The confirmation is answered by its cancel button, so only the one beep of the
            // question is heard and no command is sent.
            ModalAnswer cancel(QStringLiteral("キャンセル"));
            QTest::mouseClick(commandPanel()->parameterButton(QStringLiteral("IZ")),
                              Qt::LeftButton);
            QVERIFY(cancel.answered());
        }
        QCOMPARE(m_beeps, 1);
        QVERIFY(m_module->silentFor(200));
    }

    // The extended switch is clicked first so the controls it reveals are checked too.
    void everyControlHasANameAndItsHintStaysUp()
    {
        QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("ExtendedSwitch")),
                          Qt::LeftButton);
        QStringList shortHints;
        QStringList unnamed;
        const QList<QWidget *> widgets = m_form->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            // What a window shows is polished by then, the dialogs' controls included.
            w->ensurePolished();
            // Every hint must stay up for the window's own hint pause, not the default duration.
            if (!w->toolTip().isEmpty() && w->toolTipDuration() != TMainForm::kHintPauseMs)
                shortHints << describe(w);
            if (isControl(w) && accessibleName(w).isEmpty())
                unnamed << describe(w);
        }
        QVERIFY2(shortHints.isEmpty(), qPrintable(shortHints.join(QLatin1String(", "))));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String("\n"))));
        // The model list is named by its prompt also before a model is chosen.
        QCOMPARE(m_fixture->modelList()->accessibleName(),
                 QStringLiteral("ﾓﾃﾞﾙ名を選んで下さい。"));
    }

private:
    QLineEdit *line() const
    {
        return m_form->findChild<QComboBox *>(QStringLiteral("InputLine"))->lineEdit();
    }
    CommandPanel *commandPanel() const { return m_fixture->window->tools().commandPanel(); }
    QPushButton *button(const char *name) const
    {
        return m_form->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    /// Each character as the keyboard delivers it, also those no key code names.
    static void type(const QString &text)
    {
        for (const QChar c : text) {
            // ASCII characters get their upper-case code as key, which matches Qt's letter key
            // codes (for example 'a' gives Qt::Key_A, 0x41); all other characters carry only their
            // text.
            const Qt::Key k =
                c.unicode() < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), k, QString(c),
                                Qt::NoModifier);
        }
    }

    /// Back in the window after a dialog (the offscreen platform does not hand the
    /// activation back by itself).
    void activate()
    {
        // Waits until the window is reported active again, so the next key goes to the window's
        // focused widget.
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_form);
    }

    void verifyCaretAtTheEnd()
    {
        QLineEdit *edit = line();
        QVERIFY(edit->hasFocus());
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->cursorPosition(), edit->text().size());
    }

    // Counts as a control only the widget types listed below, and only where it is not part of a
    // spin box, combo box, tab bar, menu bar or scroll area.
    static bool isControl(QWidget *w)
    {
        // Parts of a control (the line of a spin box, the headers of a table, the list of
        // a combo box) are named by the control.
        if (qobject_cast<QAbstractScrollArea *>(w->parentWidget()) ||
            qobject_cast<QScrollBar *>(w) || qobject_cast<QComboBox *>(w->window()->parentWidget()))
            return false;
        for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
            if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p) ||
                qobject_cast<QTabBar *>(p) || qobject_cast<QMenuBar *>(p))
                return false;
        }
        return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
               qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
               qobject_cast<QAbstractSlider *>(w) || qobject_cast<QAbstractItemView *>(w) ||
               qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
    }
    static QString accessibleName(QWidget *w)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        // A widget with no accessible interface yields an empty name, so it is listed as unnamed.
        return face ? face->text(QAccessible::Name) : QString();
    }
    // Gives "class object-name in parent-name"; the parent part is empty for a widget without a
    // parent.
    static QString describe(QWidget *w)
    {
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
               w->objectName() + QLatin1String(" in ") +
               (w->parentWidget() ? w->parentWidget()->objectName() : QString());
    }

    std::unique_ptr<Pty> m_pty;
    std::unique_ptr<ModuleEnd> m_module;
    std::unique_ptr<FormFixture> m_fixture;
    // Owned by the fixture; valid only between init and cleanup.
    TMainForm *m_form = nullptr;
    std::function<void()> m_sound;
    int m_beeps = 0;
};

QTEST_MAIN(WindowUseTest)
#include "windowuse_test.moc"
