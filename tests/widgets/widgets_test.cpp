/*
 * Exercises the widgets on their own, with no link engine: a lamp, two kinds of buttons, a
 * scrolling dot-matrix display and a dial meter. Signal counts come from QSignalSpy, and drawing
 * is checked by grabbing widgets to images and reading pixels. RecordingDisplay wraps the
 * display's paintEvent to record each repainted rectangle, and columns cuts an image into runs of
 * kCell-wide dot columns so one scroll step can be compared as a one-column shift.
 */
#include "widgets/dialmeter.h"
#include "widgets/dotmatrixdisplay.h"
#include "widgets/latchbutton.h"
#include "widgets/led.h"
#include "widgets/twostatebutton.h"

#include <QPaintEvent>

#include <QSignalSpy>
#include <QtTest>

using namespace qx7;

namespace {

/// A display that records the areas it was asked to paint.
class RecordingDisplay : public DotMatrixDisplay
{
public:
    // Rectangles of the paint events received, in order; cleared by the test before each step.
    QList<QRect> painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted << event->rect();
        // Forwards to the real paint so grabbed images still show the dots.
        DotMatrixDisplay::paintEvent(event);
    }
};

QImage columns(const QImage &image, int first, int count)
{
    // Full height is kept; with the 3-pixel cells seen in dotMatrixGeometry, columns 1 to 149
    // start at x = 3.
    return image.copy(first * DotMatrixDisplay::kCell, 0, count * DotMatrixDisplay::kCell,
                      image.height());
}

} // namespace

class WidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void ledReportsOnlyRealChanges()
    {
        Led led(QStringLiteral("DSR"));
        QSignalSpy toggled(&led, &Led::toggled);
        led.setOn(true);
        // Setting the same state again emits nothing: 2 toggles for three calls.
        led.setOn(true);
        led.setOn(false);
        QCOMPARE(toggled.count(), 2);
        QVERIFY(!led.isOn());
        QVERIFY(led.sizeHint().width() > led.sizeHint().height());
    }

    void latchButtonLampFollowsTheProgramNotTheClick()
    {
        LatchButton button(QStringLiteral("mode"));
        QSignalSpy clicked(&button, &QPushButton::clicked);
        // The click emits clicked but leaves the lamp off; only setLit lights it, and a later
        // click does not put it out.
        button.click();
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!button.isLit());
        button.setLit(true);
        button.click();
        QVERIFY(button.isLit());
    }

    void twoStateButtonSwitchesCaptionAndColourOnEachClick()
    {
        TwoStateButton button(QStringLiteral("off"), QStringLiteral("on"));
        button.setOnTextColor(Qt::red);
        button.setOffTextColor(Qt::blue);
        QSignalSpy switched(&button, &TwoStateButton::switched);
        auto textColor = [&button] {
            return button.palette().color(QPalette::ButtonText);
        };
        QCOMPARE(button.text(), QStringLiteral("off"));
        QCOMPARE(textColor(), QColor(Qt::blue));
        button.click();
        QVERIFY(button.isOn());
        QCOMPARE(button.text(), QStringLiteral("on"));
        QCOMPARE(textColor(), QColor(Qt::red));
        // Off again, the button keeps its own off colour, also after the next round.
        for (int round = 0; round < 2; ++round) {
            button.setOn(false);
            QCOMPARE(button.text(), QStringLiteral("off"));
            QCOMPARE(textColor(), QColor(Qt::blue));
            button.setOn(true);
        }
        // One click plus two rounds of off and on make 5 switches; index 1 is the first switch
        // off.
        QCOMPARE(switched.count(), 5);
        QCOMPARE(switched.at(1).at(0).toBool(), false);
    }

    void ledInSwitchModeTogglesOnClick()
    {
        Led plain;
        Led lamp;
        lamp.setSwitchMode(true);
        QSignalSpy toggled(&lamp, &Led::toggled);
        // Without switch mode a click leaves the Led off; in switch mode each click toggles it.
        QTest::mouseClick(&plain, Qt::LeftButton);
        QTest::mouseClick(&lamp, Qt::LeftButton);
        QVERIFY(!plain.isOn());
        QVERIFY(lamp.isOn());
        QTest::mouseClick(&lamp, Qt::LeftButton);
        QCOMPARE(toggled.count(), 2);
        QVERIFY(!lamp.isOn());
    }

    void dotMatrixGeometry()
    {
        DotMatrixDisplay display;
        display.setShowFontH(18);
        // 18 dot rows of 3 pixels keep the height at 54; 452 px hold 150 whole cells (450 px), so
        // x = 450 is background.
        display.resize(452, 54);
        QCOMPARE(display.height(), 54);
        QCOMPARE(display.columns(), 150);
        display.setLightColor(Qt::green);
        display.setDarkColor(QColor(0, 128, 128));
        display.setBackColor(Qt::black);
        const QImage image = display.grab().toImage();
        // Every cell: a 2 x 2 dot and a one-pixel gap in the background colour.
        QCOMPARE(image.pixelColor(0, 0), QColor(0, 128, 128));
        QCOMPARE(image.pixelColor(1, 1), QColor(0, 128, 128));
        QCOMPARE(image.pixelColor(2, 1), QColor(Qt::black));
        QCOMPARE(image.pixelColor(1, 2), QColor(Qt::black));
        // The top-left dot of the last cell, column 149 row 17, unlit so in the dark colour.
        QCOMPARE(image.pixelColor(447, 51), QColor(0, 128, 128));
        QCOMPARE(image.pixelColor(450, 0), QColor(Qt::black));
    }

    void eachStepScrollsOneColumn()
    {
        RecordingDisplay display;
        display.resize(450, 54);
        display.setLightColor(Qt::green);
        display.setShowStrings({QStringLiteral("ABC")});
        display.ShowStart();
        QVERIFY(display.isScrolling());
        // From here the test advances the text itself with step().
        display.ShowStop();
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));

        int litColumns = 0;
        for (int step = 0; step < 40; ++step) {
            const QImage before = display.grab().toImage();
            display.painted.clear();
            display.step();
            QCoreApplication::processEvents();
            const QList<QRect> stepPainted = display.painted;
            const QImage after = display.grab().toImage();
            // After each step, columns 0 to 148 equal columns 1 to 149 from before: the picture
            // moved one column left.
            QCOMPARE(columns(after, 0, 149), columns(before, 1, 149));
            bool lit = false;
            for (int row = 0; row < 18; ++row)
                lit = lit || display.dotLit(149, row);
            litColumns += lit ? 1 : 0;
            // On screen only the new column was painted; the rest was shifted.
            QCOMPARE(stepPainted, QList<QRect>{QRect(447, 0, 3, 54)});
        }
        // More than 10 of the 40 new columns had a lit dot, so the text's glyphs did scroll in.
        QVERIFY(litColumns > 10);
        // Still on the first and only string.
        QCOMPARE(display.ShowIndex(), 0);
    }

    void singleLineLoopsWithoutGapAndClearStops()
    {
        DotMatrixDisplay display;
        display.resize(450, 54);
        display.setShowStrings({QStringLiteral("I")});
        display.ShowStart();
        display.ShowStop();
        // The line's columns come again at once after its end.
        QList<bool> pattern;
        for (int step = 0; step < 60; ++step) {
            display.step();
            bool lit = false;
            for (int row = 0; row < 18; ++row)
                lit = lit || display.dotLit(149, row);
            pattern << lit;
        }
        // period is where lit columns start again after the first unlit run; the pattern must then
        // repeat with distance period - first.
        const int period = pattern.indexOf(true, pattern.indexOf(false, pattern.indexOf(true)));
        const int first = pattern.indexOf(true);
        QVERIFY(first >= 0 && period > first);
        for (int i = first; i + (period - first) < pattern.size(); ++i)
            QCOMPARE(pattern[i + (period - first)], pattern[i]);

        // An interval of 0 is replaced by 30; 5 is kept.
        display.setShowInterval(0);
        QCOMPARE(display.ShowInterval(), 30);
        display.setShowInterval(5);
        QCOMPARE(display.ShowInterval(), 5);

        display.setShowStrings({});
        display.ShowClear();
        display.ShowEnd();
        // With no strings, clear and end set ShowIndex to -1, unlight the middle row, and
        // ShowStart no longer starts scrolling.
        QCOMPARE(display.ShowIndex(), -1);
        for (int column = 0; column < display.columns(); ++column)
            QVERIFY(!display.dotLit(column, 9));
        display.ShowStart();
        QVERIFY(!display.isScrolling());
    }

    void dialMeterKeepsItsMaximum()
    {
        DialMeter meter(QStringLiteral(" RA0 "));
        meter.setRange(0, 255);
        // Before any value the maximum is kNoMaximum.
        QCOMPARE(meter.maximum(), DialMeter::kNoMaximum);
        meter.setValue(128);
        meter.setValue(16);
        // valueText shows one decimal, and the maximum keeps the peak of 128 after a lower value.
        QCOMPARE(meter.valueText(), QStringLiteral("16.0"));
        QCOMPARE(meter.maximum(), 128.0);
        meter.setValue(300);
        // 300 is held at the range top, 255.
        QCOMPARE(meter.value(), 255.0);
        meter.clearMaximum();
        QCOMPARE(meter.maximum(), DialMeter::kNoMaximum);
        QVERIFY(!meter.grab().isNull());
    }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
