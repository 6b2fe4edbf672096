/*
 * Exercises the options window and the version box inside a fully built main window made by
 * FormFixture. The first test checks that starting reads the settings file without rewriting it,
 * opens the options with Ctrl+O and picks a console colour. The second picks start and end colours
 * for both air-monitor charts. Colour dialogs are modal, so each pick is answered by a zero-delay
 * timer posted before PickColour; it fires inside the dialog's own event loop.
 */
#include "formfixture.h"

#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/timechart.h"
#include "airmonitor/timepage.h"
#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/consoleview.h"
#include "mainwindow/presentationintegration.h"
#include "mainwindow/toolsintegration.h"
#include "presentation/optionswindow.h"
#include "presentation/tversion.h"
#include "presentation/versionbox.h"

#include <QColorDialog>
#include <QLabel>
#include <QtTest>

using namespace qx7;
using namespace qx7::test;

/// The options window and the version box inside the main window.
class PresentationIntegrationTest : public QObject
{
    Q_OBJECT

private slots:
    void startUpLeavesTheFileAndOptionsRecolourTheConsole()
    {
        const QByteArray ini = FormFixture::iniFor(QStringLiteral("/dev/null"),
                                                   "[Graph setting]\nClipBoardImageType=1\n"
                                                   "[HelpResource]\nHelpLabel1=QX-7\n");
        FormFixture fixture(ini);
        TMainForm &form = fixture.create();
        PresentationIntegration &presentation = fixture.window->presentation();
        QFile file(fixture.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Starting writes nothing back: the file's bytes match what the fixture wrote, and
        // ClipBoardImageType from that file reaches the options.
        QCOMPARE(file.readAll(), ini);
        QCOMPARE(presentation.options()->clipboardImageType(), 1);
        QCOMPARE(presentation.versionBox()->label(7)->text(), TVersion::program().StringVersion);

        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Ctrl+O on the active main window shows the options window.
        QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(presentation.options()->isVisible());

        // Posted before the dialog exists, it runs inside the modal loop that PickColour starts,
        // then sets the colour and accepts.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setCurrentColor(QColor(0x10, 0x20, 0x30));
            dialog->accept();
        });
        presentation.options()->PickColour(QStringLiteral("Font"));
        // The stored value keeps red in the low byte, so QColor(0x10, 0x20, 0x30) is stored as
        // 0x302010.
        QCOMPARE(form.colorSetting(QStringLiteral("Font")), 0x302010);
        QCOMPARE(form.console()->textColor(), QColor(0x10, 0x20, 0x30));
    }

    // A colour picked in the options window reaches both air-monitor charts at once: their
    // background, from its start to its end colour, becomes the picked colour.
    void pickedChartColoursRecolourTheAirMonitorCharts()
    {
        FormFixture fixture(FormFixture::iniFor(QStringLiteral("/dev/null")));
        fixture.create();
        AirMonitorSet &air = fixture.window->airMonitor();
        OptionsWindow *options = fixture.window->presentation().options();

        const QColor picked(0x20, 0xC0, 0x40);
        struct Case
        {
            const char *start;
            const char *end;
            QWidget *chart;
        };
        for (const Case &c : {Case{"c1Start", "c1End", air.frequencyPage()->chart()},
                              Case{"c2Start", "c2End", air.timePage()->chart()}}) {
            // Sized so that grab() has pixels to read. The pixel at (1, 1) is taken as the chart's
            // background.
            c.chart->resize(400, 300);
            auto corner = [&c] {
                return c.chart->grab().toImage().pixelColor(1, 1);
            };
            // The background must differ beforehand, or the final comparison would prove nothing.
            QVERIFY2(corner() != picked, c.start);
            // Both ends of the gradient are set to the same pick, so the background becomes a
            // single colour and the corner equals the pick.
            for (const char *key : {c.start, c.end}) {
                QTimer::singleShot(0, [picked] {
                    auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
                    QVERIFY(dialog);
                    dialog->setCurrentColor(picked);
                    dialog->accept();
                });
                options->PickColour(QString::fromLatin1(key));
            }
            QCOMPARE(corner(), picked);
        }
    }
};

QTEST_MAIN(PresentationIntegrationTest)
#include "presentationintegration_test.moc"
