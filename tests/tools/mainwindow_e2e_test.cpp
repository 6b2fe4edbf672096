/*
 * End-to-end tests run the whole main window from FormFixture against the simulated network.
 * Before each test, init opens the port on simulator port A under the 429 MHz model and waits
 * until the source box shows station 01. The tests then check where the tool widgets sit in the
 * window, that command-panel buttons act through the console's input line, that the settings page
 * reads source and destination registers, and that the code-send window puts its bytes on the air.
 * Each test starts from a freshly started simulator and window.
 */
#include "formfixture.h"
#include "simfixture.h"

#include "mainwindow/consoleview.h"
#include "mainwindow/toolsintegration.h"
#include "tools/binarycodedialog.h"
#include "tools/channelchangepage.h"
#include "tools/commandpanel.h"
#include "tools/composergroup.h"
#include "tools/hexkeypaddialog.h"
#include "tools/linktestset.h"
#include "tools/routeinfogroup.h"
#include "tools/routepanel.h"
#include "tools/rssilevelgroup.h"
#include "tools/settingspage.h"
#include "tools/stationbox.h"
#include "tools/toolspageset.h"

#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace qx7;
using namespace qx7::test;

namespace {

constexpr int kAirTimeoutMs = 15000;

} // namespace

/// The running tool: main window with the tools, its port on station A of the
/// simulated network (source 01, relays 0A and 0B, destination 05).
class MainWindowToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        m_fixture =
            std::make_unique<FormFixture>(FormFixture::iniFor(m_sim.portPath(QStringLiteral("A"))));
        m_form = &m_fixture->create();
        // The model sets the channel range checked later (7..46).
        m_fixture->chooseModel(QStringLiteral("QX7-KTA    429MHz"));
        m_fixture->button("PortButton")->click();
        // Opening the port is asynchronous, so the test polls for the session flag and then for
        // the source number read back from the module.
        QTRY_VERIFY_WITH_TIMEOUT(m_form->session().PortOpen, kAirTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(tools().routePanel()->sourceBox()->text(), QStringLiteral("01"),
                                  kAirTimeoutMs);
    }

    void cleanup()
    {
        // The window is destroyed before the simulator stops, so the port closes while its peer
        // still exists.
        m_fixture.reset();
        m_sim.stop();
    }

    void placedInTheWindow()
    {
        QVERIFY(m_form->toolsContainer()->isAncestorOf(tools().pageSet()));
        QVERIFY(m_form->isAncestorOf(tools().routePanel()));
        QVERIFY(m_form->isAncestorOf(tools().commandPanel()));
        QVERIFY(m_form->terminalGroups()->isAncestorOf(tools().routeInfoGroup()));
        QVERIFY(m_form->terminalGroups()->isAncestorOf(tools().composerGroup()));
        QVERIFY(m_form->terminalGroups()->isAncestorOf(tools().linkTests()->rssiGroup()));
        // The channel-change fields follow the chosen model's channels (429 MHz: 7..46).
        QSpinBox *decimal = m_form->findChild<QSpinBox *>(QStringLiteral("ChannelDecimalField"));
        QVERIFY(decimal);
        QCOMPARE(decimal->minimum(), 7);
        QCOMPARE(decimal->maximum(), 46);
        // By default the route panel shows and the command panel is hidden.
        QVERIFY(tools().routePanel()->isVisible());
        QVERIFY(!tools().commandPanel()->isVisible());
        QPushButton *convert = m_fixture->button("ConversionButton");
        QVERIFY(convert);
        QCOMPARE(convert->text(), QStringLiteral("Hex変換"));
        // isVisibleTo is measured against the panel itself, so the SI button's hidden state is
        // checked apart from the panel being hidden.
        QVERIFY(!tools()
                     .commandPanel()
                     ->parameterButton(QStringLiteral("SI"))
                     ->isVisibleTo(tools().commandPanel()));
    }

    void commandPanelReadsThroughTheInputLine()
    {
        // The panel switch swaps the route panel for the command panel.
        m_form->findChild<QPushButton *>(QStringLiteral("PanelSwitchButton"))->click();
        QVERIFY(tools().commandPanel()->isVisible());

        // Clearing the source box first shows that the EI answer refills it.
        tools().routePanel()->sourceBox()->setValue(0);
        // The parameter button writes "@EI" into the input line and its history, as typed input
        // would.
        tools().commandPanel()->parameterButton(QStringLiteral("EI"))->click();
        QCOMPARE(m_form->console()->inputText(), QStringLiteral("@EI"));
        QCOMPARE(m_form->console()->history(), QStringList{QStringLiteral("@EI")});
        QTRY_COMPARE_WITH_TIMEOUT(tools().routePanel()->sourceBox()->text(), QStringLiteral("01"),
                                  kAirTimeoutMs);

        // The screen is captured so that a cancelled IZ can be shown to have printed nothing.
        const QString before = m_form->console()->screenText();
        {
            // ModalAnswer presses the button of that caption on the modal dialog that IZ opens.
            ModalAnswer cancel(QStringLiteral("キャンセル"));
            tools().commandPanel()->parameterButton(QStringLiteral("IZ"))->click();
            QVERIFY(cancel.answered());
        }
        // A short wait gives any late output time to appear before the checks.
        QTest::qWait(300);
        QCOMPARE(m_form->console()->inputText(), QStringLiteral("@EI"));
        QCOMPARE(m_form->console()->screenText(), before);
    }

    void settingsOfSourceAndDestination()
    {
        ToolsPageSet *pages = tools().pageSet();
        pages->tabs()->setCurrentIndex(ToolsPageSet::Settings);
        SettingsPage *page = pages->settingsPage();
        page->findChild<QPushButton *>(QStringLiteral("ReadSourceButton"))->click();
        // The source read is asynchronous. Row 8 is awaited first, then row 4 is checked once the
        // table is filled.
        QTRY_COMPARE_WITH_TIMEOUT(page->cellText(8, SettingsPage::kSourceColumn),
                                  QStringLiteral("A300"), kAirTimeoutMs);
        QCOMPARE(page->cellText(4, SettingsPage::kSourceColumn), QStringLiteral("01"));

        // Each box is filled through the keypad, queued with a zero timer so it runs inside the
        // keypad that the click opens.
        for (auto [box, keys] : {std::pair{tools().routePanel()->relayBox(0), "0A"},
                                 {tools().routePanel()->relayBox(1), "0B"},
                                 {tools().routePanel()->destinationBox(), "05"}}) {
            ToolsSet *set = &tools();
            const QString typed = QString::fromLatin1(keys);
            QTimer::singleShot(0, set, [set, typed] {
                for (QChar k : typed)
                    set->keypadDialog()->pressKey(k);
                set->keypadDialog()->accept();
            });
            QTest::mouseClick(box, Qt::LeftButton);
        }
        // With the route set, the destination's registers come back over the air and fill the
        // destination column.
        page->findChild<QPushButton *>(QStringLiteral("ReadDestinationButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->cellText(8, SettingsPage::kDestinationColumn),
                                  QStringLiteral("A305"), kAirTimeoutMs);
        QCOMPARE(page->cellText(4, SettingsPage::kDestinationColumn), QStringLiteral("05"));

        QTableWidget *grid = page->grid();
        // The caret goes to the end so the line the cell click adds is checked at the screen's
        // end.
        m_form->console()->moveCaretToEnd();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(7, 1)).center());
        QVERIFY(m_form->console()->screenText().endsWith(QStringLiteral(">A305\n")));
    }

    void codeSendWindowSendsItsBytes()
    {
        m_form->findChild<QPushButton *>(QStringLiteral("CodeSendButton"))->click();
        BinaryCodeDialog *form = tools().binaryCodeDialog();
        QVERIFY(form->isVisible());
        // The code-send window is not modal, so the test continues while it stays open.
        QVERIFY(!form->isModal());
        form->findChild<QPushButton *>(QStringLiteral("SendDataButton"))->click();
        // The bytes sent appear on the console once the exchange has crossed the air.
        QTRY_VERIFY_WITH_TIMEOUT(m_form->console()->screenText().contains(QStringLiteral("@DT01!")),
                                 kAirTimeoutMs);
    }

private:
    // Only valid between init and cleanup, while the fixture holds a window.
    ToolsSet &tools() { return m_fixture->window->tools(); }

    SimFixture m_sim;
    std::unique_ptr<FormFixture> m_fixture;
    // Set in init from the fixture.
    TMainForm *m_form = nullptr;
};

QTEST_MAIN(MainWindowToolsTest)
#include "mainwindow_e2e_test.moc"
