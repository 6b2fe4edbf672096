// The port list with what the system says of each port, the traffic log as the window offers
// it, and the console's time stamps.

#include "fakeport.h"
#include "formfixture.h"

#include "mainwindow/comsettingsdialog.h"
#include "mainwindow/consoleview.h"
#include "mainwindow/texts.h"
#include "mainwindow/trafficlogdialog.h"
#include "mainwindow/trafficlogintegration.h"
#include "widgets/led.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>

using namespace qx7;
using namespace qx7::test;

namespace {

// An unreadable file gives an empty array, so the line count checked later fails.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class BenchExtrasTest : public QObject
{
    Q_OBJECT

private slots:
    void portListShowsWhatTheSystemSaysCurrentPortFirst()
    {
        using Entry = ComSettingsDialog::PortEntry;
        // The current port comes first even with no description. In this case the others follow in
        // name order, shown as "name — description (maker)". The maker is left off where the
        // description already holds it.
        QList<Entry> system = {{"ttyUSB0", "USB serial adapter", "Acme"},
                               {"ttyS1", "", ""},
                               {"ttyACM0", "Acme modem port", "Acme"}};
        ComSettingsDialog dialog;
        // The source captures the list by reference, so refreshPorts sees the entry removed later.
        dialog.setPortSource([&] { return system; });
        PortSettings settings;
        settings.port = QStringLiteral("ttyS1");
        dialog.setSettings(settings);
        auto *list = dialog.findChild<QComboBox *>("PortList");

        const QStringList expected = {"ttyS1", "ttyACM0 — Acme modem port",
                                      "ttyUSB0 — USB serial adapter (Acme)"};
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        QCOMPARE(shown, expected);
        QCOMPARE(dialog.settings().port, QStringLiteral("ttyS1"));

        list->setCurrentIndex(2);
        // settings() returns the bare port name, not the text shown in the list.
        QCOMPARE(dialog.settings().port, QStringLiteral("ttyUSB0"));

        // An adapter unplugged: the list follows, the choice stays.
        system.removeAt(2);
        dialog.refreshPorts();
        QCOMPARE(list->count(), 2);
        QCOMPARE(dialog.settings().port, QStringLiteral("ttyUSB0"));

        // A typed path that the system does not list is taken as the port.
        list->setCurrentText(QStringLiteral("/tmp/qx7-a"));
        QCOMPARE(dialog.settings().port, QStringLiteral("/tmp/qx7-a"));
    }

    void trafficLogRunsFromTheFileMenuWithItsLamp()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        auto port = std::make_unique<FakePort>();
        FakePort *wire = port.get();
        TMainForm &form = f.create(std::move(port));
        TrafficLogIntegration &integration = f.window->trafficLog();
        auto *lamp = form.findChild<Led *>("TrafficLogLamp");
        QAction *item = integration.menuAction();
        QVERIFY(form.fileMenu()->actions().contains(item));
        QCOMPARE(item->text(), QStringLiteral("ﾛｸﾞ保存..."));
        QVERIFY(!lamp->isVisibleTo(&form));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wire.log"));
        // The path is preset in the dialog, so the ModalAnswer only has to press OK to start
        // logging.
        integration.dialog()->setPath(path);
        {
            ModalAnswer ok(QStringLiteral("OK"));
            item->trigger();
            QVERIFY(ok.answered());
        }
        QVERIFY(lamp->isOn() && lamp->isVisibleTo(&form));
        QVERIFY(item->isChecked());

        emit wire->bytesSent("@CH\r\n");
        // The two received pieces become one RX line, because the first has no line end.
        emit wire->bytesReceived("*CH=");
        emit wire->bytesReceived("07\r\n");
        item->trigger();
        QVERIFY(!lamp->isVisibleTo(&form));
        const QList<QByteArray> lines = readAll(path).split('\n');
        // The two log lines end in '\n', so the split gives a third, empty element.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).endsWith(" TX @CH\\r\\n"));
        QVERIFY(lines.at(1).endsWith(" RX *CH=07\\r\\n"));

        // A disk that fills up ends the log with a message; the window goes on.
        integration.dialog()->setPath(QStringLiteral("/dev/full"));
        ModalAnswer ok(QStringLiteral("OK"));
        item->trigger();
        QVERIFY(lamp->isOn());
        emit wire->bytesSent("@EI\r\n");
        // The two answers are the start dialog's OK and the failure message.
        QCOMPARE(ok.answers(), 2);
        // Only the message's first line is compared, because its second and third lines take the
        // path and the reason.
        QVERIFY(ok.text().startsWith(
            QStringLiteral("ﾛｸﾞﾌｧｲﾙに書き込めないため、ﾛｸﾞ保存を停止しました。\n%1\n%2")
                .section('\n', 0, 0)));
        QVERIFY(!lamp->isOn() && !item->isChecked());
        QVERIFY(form.isVisible());
    }

    void consoleLinesStartWithTheirArrivalTimeWhenAsked()
    {
        ConsoleView console;
        QAction *showTime = console.findChild<QAction *>("ShowTimeMenuItem");
        QVERIFY(console.menu()->actions().contains(showTime));
        QCOMPARE(showTime->text(), QStringLiteral("時刻表示"));

        // This line arrives before the time display is switched on, so it gets no stamp. The
        // "*DI=01" line after it is switched off gets none either.
        console.putData("*CH=07\r\n");
        showTime->trigger();
        console.putData("*EI=");
        // The "*EI=01" line arrives in two pieces and still carries exactly one stamp, taken when
        // the line began.
        console.putData("01\r\n*GI=00\r\n");
        showTime->trigger();
        console.putData("*DI=01\r\n");

        const QStringList lines = console.screenText().split('\n');
        static const QRegularExpression stamped(
            QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\*"));
        QCOMPARE(lines.value(0), QStringLiteral("*CH=07"));
        QVERIFY2(stamped.match(lines.value(1)).hasMatch(), qPrintable(lines.value(1)));
        QVERIFY(lines.value(1).endsWith(QStringLiteral(" *EI=01")));
        QVERIFY(stamped.match(lines.value(2)).hasMatch());
        QCOMPARE(lines.value(3), QStringLiteral("*DI=01"));
    }
};

QTEST_MAIN(BenchExtrasTest)
#include "benchextras_test.moc"
