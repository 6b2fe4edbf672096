/*
 * Runs the sample tools end to end between two stations on a simulated network, each opened
 * through openStation with a model name. The message board test sends from station A over a
 * three-hop route and waits for the text at station B. The design kit test sets simulated board
 * replies with control commands and checks meters, lamps and the output bytes the simulated boards
 * received. Typing goes to the focus widget, so each test clicks into a field or activates a
 * station first.
 */
#include "samplesstation.h"

#include "samples/objectnames.h"

#include "mainwindow/objectnames.h"

#include "widgets/dialmeter.h"
#include "widgets/dotmatrixdisplay.h"
#include "widgets/led.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

using namespace qx7;
using namespace qx7::test;

namespace {

void key(Qt::Key k)
{
    // Sends to the focus widget, so a field must have been clicked before this is called.
    QTest::keyClick(QApplication::focusWidget(), k);
}

void type(const QString &text)
{
    for (const QChar c : text) {
        // For ASCII characters, the Qt key code equals the uppercase code point ('h' gives Key_H).
        // Other characters have no key code and arrive only as event text.
        const Qt::Key k = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), k, QString(c),
                            Qt::NoModifier);
    }
}

} // namespace

/// Two tools on two stations of the simulated network: station 01 (PC A), which also
/// reaches the training boards 02 and 03, and station 05 (PC B) two relays away.
class SamplesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    // The simulator is started fresh for each test, and if it fails to start the message names the
    // reason.
    void init() { QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString())); }

    void cleanup()
    {
        // Stations are closed before the simulator they talk to stops.
        m_a.reset();
        m_b.reset();
        m_sim.stop();
    }

    void messageScrollsAtTheFarEnd()
    {
        m_a = open("A", "QX7-KTA    429MHz");
        m_b = open("B", "QX7-KTA    429MHz");
        setRoute(*m_a, {"0A", "0B", "05"});
        // B is activated first so that A ends as the active window that receives the typing.
        for (Station *s : {m_b.get(), m_a.get()}) {
            s->activate();
            s->clickTab(mainwindownames::kPages, TMainForm::SamplesPage);
        }
        MessageBoardPage *sender = m_a->board();
        QVERIFY(sender->sendButton()->isEnabled());

        QTest::mouseClick(sender->inputLine(), Qt::LeftButton);
        // F8 empties the input line; F9 below sends it.
        key(Qt::Key_F8);
        QVERIFY(sender->inputLine()->text().isEmpty());
        type(QStringLiteral("HELLO"));
        QTest::mouseClick(sender->findChild<QPushButton *>(QStringLiteral("AbColBitBtn6")),
                          Qt::LeftButton);
        sender->findChild<QSpinBox *>(samplesnames::kBoardSpeedField)->setValue(10);
        QTest::mouseClick(sender->inputLine(), Qt::LeftButton);
        key(Qt::Key_F9);
        QCOMPARE(sender->transmitDisplay()->ShowStrings(), QStringList{"HELLO"});

        DotMatrixDisplay *shown = m_b->board()->receiveDisplay();
        // The message crosses the simulated air, so the wait uses the air time-out.
        QTRY_COMPARE_WITH_TIMEOUT(shown->ShowStrings(), QStringList{"HELLO"}, kAirTimeoutMs);
        QCOMPARE(shown->LightColor(), QColor(Qt::red));
        QCOMPARE(shown->ShowInterval(), 10);
        QVERIFY(shown->isScrolling());

        // Half-width katakana travel as their one-byte codes and come back as typed.
        type(QStringLiteral("ｱｲｳ"));
        key(Qt::Key_Return);
        QVERIFY(sender->inputLine()->text().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(shown->ShowStrings(), QStringList{"HELLOｱｲｳ"}, kAirTimeoutMs);
    }

    void designKitPollsBothBoards()
    {
        m_a = open("A", "QX7-KTA    429MHz");
        QTabWidget *samples = m_a->tabs(mainwindownames::kSamplesPages);
        // The design kit page is hidden for a KTA model and shown and enabled once a KTB model is
        // chosen.
        QVERIFY(!samples->isTabVisible(TMainForm::DesignKitPage));
        m_a->fixture->chooseModel(QStringLiteral("QX7-KTB    429MHz"));
        QVERIFY(samples->isTabVisible(TMainForm::DesignKitPage));
        QVERIFY(samples->isTabEnabled(TMainForm::DesignKitPage));

        // Simulated board 02 answers as kit board 1 and board 03 as kit board 2, which the meter
        // and lamp checks below confirm.
        QVERIFY(m_sim.control("board 02 FE 128 16").startsWith("ok"));
        QVERIFY(m_sim.control("board 03 7F 1 2").startsWith("ok"));
        m_a->activate();
        m_a->clickTab(mainwindownames::kPages, TMainForm::SamplesPage);
        m_a->clickTab(mainwindownames::kSamplesPages, TMainForm::DesignKitPage);
        DesignKitPage *kit = m_a->kit();
        QTest::mouseClick(kit->outputSwitch(1, 0), Qt::LeftButton);
        QTest::mouseClick(kit->outputSwitch(1, 7), Qt::LeftButton);
        QTest::mouseClick(kit->txSwitch(1), Qt::LeftButton);
        QTest::mouseClick(kit->txSwitch(2), Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(kit->meter(1, 0)->value(), 128.0, kAirTimeoutMs);
        QCOMPARE(kit->meter(1, 1)->value(), 16.0);
        QVERIFY(kit->inputLamp(1, 0)->isOn());
        QVERIFY(!kit->inputLamp(1, 1)->isOn());
        QTRY_COMPARE_WITH_TIMEOUT(kit->meter(2, 0)->value(), 1.0, kAirTimeoutMs);
        QVERIFY(kit->inputLamp(2, 7)->isOn());
        QVERIFY(!kit->inputLamp(2, 0)->isOn());
        QCOMPARE(m_sim.stateValue("02", "outputs").toUpper(), QByteArray("7E"));
        QCOMPARE(m_sim.stateValue("03", "outputs").toUpper(), QByteArray("FF"));

        // Board 2 off the air: dark after its time-out while board 1 goes on.
        QVERIFY(m_sim.control("drop 01 03 100000").startsWith("ok"));
        QTRY_COMPARE_WITH_TIMEOUT(kit->meter(2, 0)->value(), 0.0, kAirTimeoutMs);
        QCOMPARE(kit->meter(2, 0)->maximum(), DialMeter::kNoMaximum);
        QVERIFY(!kit->inputLamp(2, 7)->isOn());
        // A new reading from board 02 shows that board 1 is still polled after board 2 has timed
        // out.
        QVERIFY(m_sim.control("board 02 FE 64 16").startsWith("ok"));
        QTRY_COMPARE_WITH_TIMEOUT(kit->meter(1, 0)->value(), 64.0, kAirTimeoutMs);
        QCOMPARE(kit->meter(2, 0)->value(), 0.0);

        // Another family hides the page and ends the polling.
        m_a->fixture->chooseModel(QStringLiteral("QX7-KTA    429MHz"));
        QVERIFY(!samples->isTabVisible(TMainForm::DesignKitPage));
        QVERIFY(!kit->pollTimerRunning());
    }

private:
    std::unique_ptr<Station> open(const char *port, const char *model)
    {
        return openStation(m_sim, port, model);
    }

    SimFixture m_sim;
    std::unique_ptr<Station> m_a;
    std::unique_ptr<Station> m_b;
};

QTEST_MAIN(SamplesEndToEndTest)
#include "samples_e2e_test.moc"
