/*
 * Runs the tool's main window against a simulated station network and checks the air monitor end
 * to end: a frequency sweep at the source, a remote scan through two relays to a destination, and
 * a time-domain run of ten samples. Each test gets a fresh simulator and form in init, which opens
 * the port, waits for the route panel to show source 01, switches to the air-monitor page and
 * waits for the equipment ID to be saved. Faults are injected through the simulator's control
 * commands. Every wait is a QTRY bounded by kAirTimeoutMs.
 */
#include "formfixture.h"

#include "mainwindow/objectnames.h"

#include "airmonitor/objectnames.h"
#include "simfixture.h"

#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/timechart.h"
#include "airmonitor/timepage.h"
#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/toolsintegration.h"
#include "tools/hexkeypaddialog.h"
#include "tools/routepanel.h"
#include "tools/stationbox.h"
#include "widgets/colorvalue.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

using namespace qx7;
using namespace qx7::test;

namespace {

// Upper bound for each QTRY wait on the simulated link; a wait ends as soon as its condition
// holds.
constexpr int kAirTimeoutMs = 20000;
constexpr int kJammedChannel = 19; // twelfth above the lowest of the 429 MHz band
// The level kJammedChannel must read after a sweep, drawn in the c1Over colour.
constexpr int kJammedLevel = -45;
constexpr int kNoisyChannel = 12;
// The level kNoisyChannel must read; its colour is not checked.
constexpr int kNoisyLevel = -92;

} // namespace

/// The running tool with its air monitor, its port on station 01 of the simulated network
/// (relays 0A and 0B, destination 05), a 429 MHz model.
class AirMonitorEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The simulator must be running before the ini can name its port A; a failed start ends
        // the test with the simulator's own message.
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        m_fixture =
            std::make_unique<FormFixture>(FormFixture::iniFor(m_sim.portPath(QStringLiteral("A"))));
        m_form = &m_fixture->create();
        // The 429 MHz model is chosen before the port button is clicked, so the port opens with
        // that model in place.
        m_fixture->chooseModel(QStringLiteral("QX7-KTA    429MHz"));
        m_fixture->button("PortButton")->click();
        // Opening completes asynchronously: first the session reports the port open, then the
        // route panel shows the source station as 01.
        QTRY_VERIFY_WITH_TIMEOUT(m_form->session().PortOpen, kAirTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->window->tools().routePanel()->sourceBox()->text(),
                                  QStringLiteral("01"), kAirTimeoutMs);
        // The tab is clicked rather than set, so the page change runs as it would for a user; the
        // test then waits for the session to save the equipment ID.
        clickTab(m_form->findChild<QTabWidget *>(mainwindownames::kPages),
                 TMainForm::AirMonitorPage);
        QTRY_VERIFY_WITH_TIMEOUT(m_form->session().EquipmentIdSaved, kAirTimeoutMs);
    }

    void cleanup()
    {
        // The form is destroyed before the simulator it talks to is stopped.
        m_fixture.reset();
        m_sim.stop();
    }

    // Sweeps the source's own band and checks the drawn levels and colours. The control page and
    // route panel must stay locked while the sweep runs, and neither an injected garbled answer
    // nor a dropped one may stop it.
    void sourceSweepDrawsTheNoiseFloorAndSurvivesAGarbledAnswer()
    {
        FrequencyPage *page = m_fixture->window->airMonitor().frequencyPage();
        FrequencyChart *chart = page->chart();
        // The 429 MHz model spans channels 7..46, the range the channel plan gives that band.
        QCOMPARE(chart->channelRange().lower, 7.0);
        QCOMPARE(chart->channelRange().upper, 46.0);
        QSignalSpy sweeps(&page->sweep(), &FrequencySweep::sweepCompleted);
        QTest::mouseClick(button(airmonitornames::kFrequencyStartButton), Qt::LeftButton);
        // A running sweep locks out the control page and the route panel until it is stopped.
        QVERIFY(!m_form->mainPage(TMainForm::ControlPage)->isEnabled());
        QVERIFY(!m_fixture->window->tools().routePanel()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(sweeps.size() >= 1, kAirTimeoutMs);

        // Colours are stored in the settings as BGR values and are converted before they are
        // compared with the chart's.
        const QColor over = colorFromBgr(m_form->colorSetting(QStringLiteral("c1Over")));
        const QColor main = colorFromBgr(m_form->colorSetting(QStringLiteral("c1Main")));
        QCOMPARE(chart->level(kJammedChannel), double(kJammedLevel));
        QCOMPARE(chart->levelColor(kJammedChannel), over);
        QCOMPARE(chart->level(kNoisyChannel), double(kNoisyLevel));
        // Every other channel must lie in the noise floor, -125..-112, and be drawn in the main
        // colour; a failure names the channel.
        for (int ch = 7; ch <= 46; ++ch) {
            if (ch == kJammedChannel || ch == kNoisyChannel)
                continue;
            QVERIFY2(chart->level(ch) >= -125 && chart->level(ch) <= -112,
                     qPrintable(QString::number(ch)));
            QCOMPARE(chart->levelColor(ch), main);
        }

        // The station's answer is spoilt on the serial line, then one is lost on it: each
        // time the sweep goes on by itself.
        for (const char *fault : {"pcgarble 01 1", "pcdrop 01 1"}) {
            // Each fault must be followed by two more completed sweeps with the start button still
            // checked; e.g. with 3 sweeps so far the wait ends at 5.
            const qsizetype before = sweeps.size();
            QCOMPARE(m_sim.control(fault), QByteArray("ok"));
            QTRY_VERIFY2_WITH_TIMEOUT(sweeps.size() >= before + 2, fault, kAirTimeoutMs);
            QVERIFY(button(airmonitornames::kFrequencyStartButton)->isChecked());
        }

        // A second click stops the sweep and releases the control page and the route panel.
        QTest::mouseClick(button(airmonitornames::kFrequencyStartButton), Qt::LeftButton);
        QVERIFY(m_form->mainPage(TMainForm::ControlPage)->isEnabled());
        QVERIFY(m_fixture->window->tools().routePanel()->isEnabled());
    }

    // Sets relays 0A and 0B and destination 05 through the hex keypad, switches to the destination
    // measurement, and checks that the remote scan is drawn and that a garbled scan does not stop
    // it.
    void destinationMeasurementDrawsTheRemoteScan()
    {
        for (auto [box, keys] :
             {std::pair{m_fixture->window->tools().routePanel()->relayBox(0), "0A"},
              {m_fixture->window->tools().routePanel()->relayBox(1), "0B"},
              {m_fixture->window->tools().routePanel()->destinationBox(), "05"}}) {
            ToolsSet *set = &m_fixture->window->tools();
            const QString typed = QString::fromLatin1(keys);
            // The keys are queued on a zero-delay timer before the click, so they reach the keypad
            // dialog the click opens while the click is still being handled; the dialog is then
            // accepted.
            QTimer::singleShot(0, set, [set, typed] {
                for (QChar k : typed)
                    set->keypadDialog()->pressKey(k);
                set->keypadDialog()->accept();
            });
            QTest::mouseClick(box, Qt::LeftButton);
        }
        FrequencyPage *page = m_fixture->window->airMonitor().frequencyPage();
        // The source module gets back its own equipment ID so that answers find it.
        QTest::mouseClick(page->findChildren<QRadioButton *>().at(1), Qt::LeftButton);
        // Waits until no commands are queued and the last response is done, so the scan starts on
        // an idle link.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_form->session().CommandCount == 0 && m_form->session().ResponseDone, kAirTimeoutMs);
        QSignalSpy scans(&page->sweep(), &FrequencySweep::sweepCompleted);
        QTest::mouseClick(button(airmonitornames::kFrequencyStartButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(scans.size() >= 1, kAirTimeoutMs);
        QCOMPARE(page->chart()->level(kJammedChannel), double(kJammedLevel));

        // A scan that arrives garbled is dropped; the next request brings a good one.
        QCOMPARE(m_sim.control("garble 0A 0B 1").left(2), QByteArray("ok"));
        const qsizetype before = scans.size();
        // Two more completed scans must arrive after the garbled one, and the jammed level must
        // still be drawn.
        QTRY_VERIFY_WITH_TIMEOUT(scans.size() >= before + 2, kAirTimeoutMs);
        QCOMPARE(page->chart()->level(kJammedChannel), double(kJammedLevel));
        // Stops the scan before cleanup.
        QTest::mouseClick(button(airmonitornames::kFrequencyStartButton), Qt::LeftButton);
    }

    // Sets the time page's sample count to 10 by typing, starts a run and checks that it stops by
    // itself after exactly ten stored samples.
    void oneShotOfTenStopsByItself()
    {
        clickTab(m_form->findChild<QTabWidget *>(mainwindownames::kAirMonitorPages),
                 TMainForm::TimeDomainPage);
        QCOMPARE(m_form->engine().screenMode(), ScreenMode::TimeDomain);
        TimePage *page = m_fixture->window->airMonitor().timePage();
        // The page's second radio button selects the mode this test runs.
        QTest::mouseClick(page->findChildren<QRadioButton *>().at(1), Qt::LeftButton);
        auto *count = page->findChild<QSpinBox *>(airmonitornames::kSampleCountField);
        // Key events reach only the active window's focus widget. Ctrl+A selects the old count so
        // that typing 10 replaces it, and Enter commits the value.
        QApplication::setActiveWindow(m_form);
        count->setFocus();
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(count, QStringLiteral("10"));
        QTest::keyClick(count, Qt::Key_Enter);
        QCOMPARE(page->sampling().sampleCount(), 10);
        // The chart's sample axis follows the count at once.
        QCOMPARE(page->chart()->sampleRange().upper, 10.0);

        QSignalSpy stored(&page->sampling(), &TimeSampling::sampleStored);
        QTest::mouseClick(button(airmonitornames::kTimeStartButton), Qt::LeftButton);
        // The button stays checked while sampling and unchecks by itself when the run ends.
        QVERIFY(button(airmonitornames::kTimeStartButton)->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!button(airmonitornames::kTimeStartButton)->isChecked(),
                                 kAirTimeoutMs);
        QCOMPARE(stored.size(), 10);
        // The measurement panel shows how many samples were taken.
        QCOMPARE(m_form->statusPanel(statuspanel::Measurement), QStringLiteral("10"));
        // Channel 7 is quiet in the simulated band.
        QVERIFY(page->chart()->sample(10) <= -112);
        // The control page is free again once the run has ended.
        QVERIFY(m_form->mainPage(TMainForm::ControlPage)->isEnabled());
    }

private:
    // Finds a push button of the form by object name; the result is null when no button has that
    // name.
    QPushButton *button(const char *name) const
    {
        return m_form->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // Clicks the tab in the bar rather than setting the index, so the tab widget's user-driven
    // change runs; then checks that the change took effect.
    static void clickTab(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(tabs->currentIndex(), index);
    }

    SimFixture m_sim;
    std::unique_ptr<FormFixture> m_fixture;
    // Points into the fixture's window and is set again in each init.
    TMainForm *m_form = nullptr;
};

// QTEST_MAIN builds the application and runs each private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(AirMonitorEndToEnd)
#include "airmonitor_e2e_test.moc"
