/*
 * Drives two running tools against the simulator to check that one station's use of the shared
 * link does not break another use running at the same time. Before each test, init starts the
 * simulator, opens stations A and B with the same model, and types a two-relay route into each.
 * One test scans frequencies on A while B writes a board message to it. The other interrupts a
 * picture transfer on A by asking for the destination's settings, then checks that the transfer
 * ended unsent and that the settings still arrive.
 */
#include "samplesstation.h"

#include "mainwindow/objectnames.h"

#include "airmonitor/objectnames.h"

#include "airmonitor/airmonitorset.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/frequencysweep.h"
#include "tools/settingspage.h"
#include "tools/toolspageset.h"
#include "widgets/dotmatrixdisplay.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>

using namespace qx7;
using namespace qx7::test;

namespace {

constexpr char kModel[] = "QX7-KTA    429MHz";

// The key goes to whatever widget has focus, so the caller must first click or activate the widget
// meant to receive it.
void key(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
}

// Each character is sent with its upper-cased key code and its own text, so a lowercase 'h' would
// go as Key_H with the text "h".
void type(const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Unlike Station::clickTab, this takes the tab widget itself, for tab sets that are not looked up
// by name on the form.
void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

} // namespace

/// Two tools on the built-in network, station 01 (PC A) and station 05 (PC B) two relays
/// away, each using the link for two things at once as a user does.
class SharedLinkEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    // The simulator must run first, because openStation takes each station's port path from it.
    void init()
    {
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        m_a = openStation(m_sim, "A", kModel);
        m_b = openStation(m_sim, "B", kModel);
        // A reaches 05 through relays 0A and 0B, and B returns to 01 through the same relays in
        // reverse order.
        setRoute(*m_a, {"0A", "0B", "05"});
        setRoute(*m_b, {"0B", "0A", "01"});
    }

    // The stations close before the simulator stops, which is the reverse of the order in init.
    void cleanup()
    {
        m_a.reset();
        m_b.reset();
        m_sim.stop();
    }

    void aMessageArrivingDuringADestinationScanReachesTheBoard()
    {
        // Station A watches the destination's band...
        m_a->activate();
        m_a->clickTab(mainwindownames::kPages, TMainForm::AirMonitorPage);
        FrequencyPage *page = m_a->fixture->window->airMonitor().frequencyPage();
        QTest::mouseClick(page->findChildren<QRadioButton *>().at(1), Qt::LeftButton);
        // The sweep starts only once the session has no commands outstanding.
        QTRY_VERIFY_WITH_TIMEOUT(m_a->form->session().CommandCount == 0, kAirTimeoutMs);
        QSignalSpy scans(&page->sweep(), &FrequencySweep::sweepCompleted);
        auto *start = m_a->form->findChild<QPushButton *>(airmonitornames::kFrequencyStartButton);
        QTest::mouseClick(start, Qt::LeftButton);
        // At least one full sweep finishes before B writes, so the message arrives while a scan is
        // under way.
        QTRY_VERIFY_WITH_TIMEOUT(scans.size() >= 1, kAirTimeoutMs);

        // ...while station B writes to it.
        m_b->activate();
        m_b->clickTab(mainwindownames::kPages, TMainForm::SamplesPage);
        QTest::mouseClick(m_b->board()->inputLine(), Qt::LeftButton);
        key(Qt::Key_F8);
        type(QStringLiteral("HELLO"));
        key(Qt::Key_F9);

        DotMatrixDisplay *shown = m_a->board()->receiveDisplay();
        QTRY_COMPARE_WITH_TIMEOUT(shown->ShowStrings(), QStringList{"HELLO"}, kAirTimeoutMs);
        // A further completed sweep after the message shows that scanning went on, and the checked
        // start button shows it was never stopped.
        const qsizetype before = scans.size();
        QTRY_VERIFY_WITH_TIMEOUT(scans.size() > before, kAirTimeoutMs);
        QVERIFY(start->isChecked());
    }

    void aTransferLeftRunningGivesWayToTheSettingsAndSaysSo()
    {
        m_a->activate();
        m_a->clickTab(mainwindownames::kPages, TMainForm::SamplesPage);
        m_a->clickTab(mainwindownames::kSamplesPages, TMainForm::TransferPage);
        TransferPage *transfer = m_a->transfer();
        QTest::mouseClick(transfer->samplePicture(2), Qt::LeftButton);
        QSignalSpy acks(&m_a->form->engine(), &LinkEngine::ackReceived);
        QSignalSpy ended(transfer, &TransferPage::transferEnded);
        QTest::mouseClick(transfer->sendScreen()->viewport(), Qt::LeftButton);
        key(Qt::Key_F9);
        // At least two acknowledgements show the transfer is under way, and the empty ended spy
        // shows it has not yet finished.
        QTRY_VERIFY_WITH_TIMEOUT(acks.size() >= 2, kAirTimeoutMs);
        QVERIFY(ended.isEmpty());

        // The user looks up the destination's settings while the picture still goes out.
        m_a->clickTab(mainwindownames::kPages, TMainForm::ControlPage);
        ToolsPageSet *tools = m_a->tools().pageSet();
        clickTab(tools->tabs(), ToolsPageSet::Settings);
        SettingsPage *settings = tools->settingsPage();
        auto *ask = settings->findChild<QPushButton *>(QStringLiteral("ReadDestinationButton"));
        QTest::mouseClick(ask, Qt::LeftButton);

        // The click ends the transfer at once: it is reported once as unsent, the console says so,
        // and the engine now waits for a settings frame.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toBool(), false);
        ConsoleView *console = m_a->form->console();
        QVERIFY(console->screenText().contains(QStringLiteral(">画像/ﾌｧｲﾙ転送を中止しました。")));
        QCOMPARE(m_a->form->engine().expectedFrame(), FrameKind::DestinationSettings);
        // The module may still be busy with the last packet; as a user would, ask again
        // when it says so.
        for (int tries = 0; tries < 5 && settings->cellText(1, 2).isEmpty(); ++tries) {
            // Refusals are counted before each wait, so that only a new "Can not transmit" ends
            // the wait early; a wait that times out ends the loop.
            const qsizetype refusals =
                console->screenText().count(QStringLiteral("Can not transmit"));
            if (!QTest::qWaitFor(
                    [&] {
                        return !settings->cellText(1, 2).isEmpty() ||
                               console->screenText().count(QStringLiteral("Can not transmit")) >
                                   refusals;
                    },
                    kAirTimeoutMs))
                break;
            if (settings->cellText(1, 2).isEmpty()) {
                QTest::qWait(200);
                QTest::mouseClick(ask, Qt::LeftButton);
            }
        }
        // The cell must match the simulator's "ch" value for station 05, upper-cased.
        QCOMPARE(settings->cellText(1, 2),
                 QString::fromLatin1(m_sim.stateValue("05", "ch").toUpper()));
    }

private:
    // The members are destroyed in reverse order, so the stations go before the simulator even if
    // cleanup did not run.
    SimFixture m_sim;
    std::unique_ptr<Station> m_a;
    std::unique_ptr<Station> m_b;
};

QTEST_MAIN(SharedLinkEndToEndTest)
#include "sharedlink_e2e_test.moc"
