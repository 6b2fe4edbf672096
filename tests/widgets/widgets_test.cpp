#include "widgets/latchbutton.h"
#include "widgets/led.h"
#include "widgets/twostatebutton.h"

#include <QSignalSpy>
#include <QtTest>

using namespace qx7;

class WidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void ledReportsOnlyRealChanges()
    {
        Led led(QStringLiteral("DSR"));
        QSignalSpy toggled(&led, &Led::toggled);
        led.setOn(true);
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
        button.click();
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!button.isLit());
        button.setLit(true);
        button.click();
        QVERIFY(button.isLit());
    }

    void twoStateButtonSwitchesCaptionOnEachClick()
    {
        TwoStateButton button(QStringLiteral("off"), QStringLiteral("on"));
        button.setOnTextColor(Qt::red);
        QSignalSpy switched(&button, &TwoStateButton::switched);
        QCOMPARE(button.text(), QStringLiteral("off"));
        button.click();
        QVERIFY(button.isOn());
        QCOMPARE(button.text(), QStringLiteral("on"));
        QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(Qt::red));
        button.click();
        QCOMPARE(button.text(), QStringLiteral("off"));
        QCOMPARE(switched.count(), 2);
        QCOMPARE(switched.at(1).at(0).toBool(), false);
    }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
