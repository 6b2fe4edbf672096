/*
 * Drives the main window's air monitor page through QtTest. It covers the popup menu and its keys,
 * chart zoom by keys and mouse, the view options for lines, bar style and 3D, and export of the
 * chart to image files and the clipboard. init() gives each test a fresh pseudo-terminal and
 * FormFixture, with the 429 MHz model chosen and the air monitor page in front; cleanup() tears
 * both down. Input goes through the private helpers: key() types into whatever has focus,
 * clickTab() switches pages by real clicks, and drag() replays a mouse drag with a held button.
 * Saving is steered through onNextModal: the image type dialog is closed, then the file dialog
 * that follows is accepted.
 */
#include "formfixture.h"

#include "mainwindow/objectnames.h"

#include "airmonitor/objectnames.h"
#include "metafilerecords.h"
#include "pdfreader.h"
#include "picturecompare.h"

#include "airmonitor/airmonitormenu.h"
#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/ledprogressbar.h"
#include "airmonitor/timechart.h"
#include "airmonitor/timepage.h"
#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/presentationintegration.h"
#include "mainwindow/toolsintegration.h"
#include "presentation/chartexport.h"
#include "presentation/imagetypedialog.h"
#include "presentation/imageviewer.h"
#include "presentation/metafilerenderer.h"
#include "presentation/optionswindow.h"

#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>

using namespace qx7;
using namespace qx7::test;

namespace {

// The 429 MHz model: channels 7..46, each owning the slot around its number.
constexpr double kMinCh = 7;
// The channelRange() the frequency chart reports before any zoom.
constexpr double kMaxCh = 46;

// Caption, shortcut, hint and check mark of every entry, submenus indented.
QStringList describe(const QMenu *menu, const QString &indent = {})
{
    QStringList lines;
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator()) {
            // A separator appears as a bare dash at the current indent.
            lines << indent + QStringLiteral("-");
            continue;
        }
        // Fields are joined with '|' even when empty, so an entry with neither shortcut nor hint
        // ends in two bars. PortableText gives platform-neutral key names such as Ctrl+O.
        QString line = indent + a->text() + QLatin1Char('|') +
                       a->shortcut().toString(QKeySequence::PortableText) + QLatin1Char('|') +
                       a->statusTip();
        if (a->isCheckable())
            line += a->isChecked() ? QStringLiteral("|[x]") : QStringLiteral("|[ ]");
        lines << line;
        // Submenu entries follow their parent entry, indented two more spaces per level.
        if (a->menu())
            lines << describe(a->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

int litSegmentPixels(QWidget *bar)
{
    const QImage image = bar->grab().toImage();
    int lit = 0;
    for (int x = 0; x < image.width(); ++x)
        lit += image.pixelColor(x, image.height() / 2).green() > 150 ? 1 : 0;
    return lit;
}

} // namespace

/// The air monitor's popup menu, zoom and view options in the main window, with the options
/// window and the chart export beside it; no module behind the port.
class AirMonitorViews : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new pty per test, so nothing one test left on the port reaches the next.
        m_pty = std::make_unique<Pty>();
        // The settings name the pty's slave side as the port to open.
        m_fixture = std::make_unique<FormFixture>(FormFixture::iniFor(m_pty->slavePath()));
        m_form = &m_fixture->create();
        m_fixture->chooseModel(QStringLiteral("QX7-KTA    429MHz"));
        ModuleEnd module(*m_pty);
        // module is destroyed when init() returns, so the tests run with nothing answering on the
        // port.
        m_fixture->openAndCapture(module);
        // key() sends to the focus widget, so the form has to be the active window first.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        clickTab(mainwindownames::kPages, TMainForm::AirMonitorPage);
    }

    void cleanup()
    {
        // The fixture goes first, since it was set up with the pty's path; the pty follows.
        m_fixture.reset();
        m_pty.reset();
    }

    void menuHoldsEveryEntryInOrder()
    {
        const QStringList expected = {
            "ｵﾌﾟｼｮﾝ|Ctrl+O|",
            "-",
            "ｸﾞﾗﾌを画像ﾌｧｲﾙとして保存|Ctrl+G|",
            "ｲﾒｰｼﾞﾋﾞｭｰｱ|Ctrl+I|",
            "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ|Ctrl+C|",
            "-",
            "ｸﾞﾗﾌﾃﾞｰﾀ保存|Ctrl+S|",
            "ｸﾞﾗﾌﾃﾞｰﾀ読込|Ctrl+L|",
            "CSV保存|Ctrl+E|",
            "-",
            "ｸﾞﾗﾌ印刷|Ctrl+P|",
            "-",
            "ｽﾞｰﾑｱｳﾄ|F10|",
            "ｽﾞｰﾑｲﾝ|F11|",
            "ｽﾞｰﾑ取消|F12|Undo gpaph zoom",
            "-",
            "ｸﾞﾗﾌ外観||Set the graph form",
            "  3D|F3|",
            "  ﾉｰﾏﾙ|F4|",
            "ﾊﾞｰｽﾀｲﾙ||Set the progress bar style",
            "  LED|F5||[x]",
            "  ﾎﾟｲﾝﾄ|F6||[ ]",
            "ｾﾝﾀｰﾗｲﾝ表示|F7||[x]",
            "ｱﾅﾗｲｽﾞﾗｲﾝ表示|F8||[x]",
            "-",
            "ﾜﾝｽﾃｯﾌﾟ|F9|",
            "-",
            "ｳｫｰﾀｰﾌｫｰﾙ表示|||[ ]",
            "ｳｫｰﾀｰﾌｫｰﾙ行数...||",
            "占有率表示|||[ ]",
            "ﾁｬﾝﾈﾙ統計...||",
            "ｻｰﾍﾞｲ記録...|||[ ]",
        };
        // Check marks show the defaults: LED style, centre line and analysis line on; waterfall,
        // occupancy and survey recording off.
        AirMonitorMenu *menu = m_fixture->window->airMonitor().popupMenu();
        QCOMPARE(describe(menu), expected);

        // The graph data entries reach their commands, which ask for a file (cancelled here).
        QStringList asked;
        m_fixture->window->airMonitor().setFileChooser(
            [&asked](bool, const QString &, const QString &name, const QString &) {
                asked << name;
                return QString();
            });
        key(Qt::Key_E, Qt::ControlModifier);
        key(Qt::Key_S, Qt::ControlModifier);
        key(Qt::Key_L, Qt::ControlModifier);
        // CSV save suggests a .csv name and graph data save an .AMF name, both from the file-name
        // box's default text. Loading suggests no name.
        QCOMPARE(asked, QStringList({"ﾌｧｲﾙ名.csv", "ﾌｧｲﾙ名.AMF", ""}));

        QAction *oneStep = m_fixture->window->airMonitor().timePage()->oneStepAction();
        // One-step is disabled while the frequency page is in front and enabled once the time page
        // is shown.
        QVERIFY(!oneStep->isEnabled());
        clickTab(mainwindownames::kAirMonitorPages, TMainForm::TimeDomainPage);
        QVERIFY(oneStep->isEnabled());
    }

    void zoomKeysActOnTheGraphInFront()
    {
        FrequencyChart *frequency = m_fixture->window->airMonitor().frequencyPage()->chart();
        TimeChart *time = m_fixture->window->airMonitor().timePage()->chart();
        QCOMPARE(frequency->channelRange(), QCPRange(kMinCh, kMaxCh));

        // A level scale wholly above the full one comes back whole as well.
        frequency->yAxis->setRange(-50, -10);
        key(Qt::Key_F11);
        // A quarter of the 40 slots cut from each end.
        QCOMPARE(frequency->channelRange(), QCPRange(17, 36));
        // Zooming in also brings the level scale back to the full -140..-60.
        QCOMPARE(frequency->yAxis->range(), QCPRange(-140, -60));
        key(Qt::Key_F10);
        // Zooming out widens 17..36 by five channels on each side.
        QCOMPARE(frequency->channelRange(), QCPRange(12, 41));
        key(Qt::Key_F12);
        QCOMPARE(frequency->channelRange(), QCPRange(kMinCh, kMaxCh));
        // The time chart keeps its own unzoomed range; keys on the frequency page leave it alone.
        QCOMPARE(time->sampleRange(), QCPRange(1, 30));

        clickTab(mainwindownames::kAirMonitorPages, TMainForm::TimeDomainPage);
        key(Qt::Key_F11);
        // A quarter of the 29-sample span, 7.25, is cut from each end of 1..30.
        QCOMPARE(time->sampleRange(), QCPRange(8.25, 22.75));
        QCOMPARE(frequency->channelRange(), QCPRange(kMinCh, kMaxCh));
        // A new sample count undoes the zoom.
        m_form->findChild<QSpinBox *>(airmonitornames::kSampleCountField)->setValue(40);
        QCOMPARE(time->sampleRange(), QCPRange(1, 40));

        // Other tabs keep their own keys.
        clickTab(mainwindownames::kPages, TMainForm::ControlPage);
        key(Qt::Key_F11);
        // Unchanged: F11 on the control page reaches neither chart.
        QCOMPARE(time->sampleRange(), QCPRange(1, 40));
    }

    void mouseZoomKeepsTheLevelScaleAndF12RestoresTheChannels()
    {
        FrequencyChart *chart = m_fixture->window->airMonitor().frequencyPage()->chart();
        // A replot lays out the axis rect, so the pixel mapping below uses real positions.
        chart->replot();
        const QRect area = chart->axisRect()->rect();
        // Maps a channel and level to a widget pixel on the chart's current axes.
        auto at = [&](double channel, double level) {
            return QPoint(qRound(chart->xAxis->coordToPixel(channel)),
                          qRound(chart->yAxis->coordToPixel(level)));
        };
        // A narrowed level scale, to show that the mouse zoom puts it back to the full -140..-60.
        chart->yAxis->setRange(-120, -80);
        drag(chart, at(20, -90), at(30, -110));
        const QCPRange zoomed = chart->channelRange();
        // The axis spans the pixel columns of channels 20 and 30: whole slots 20.5..29.5.
        QVERIFY2(qAbs(zoomed.lower - 20.5) < 0.1 && qAbs(zoomed.upper - 29.5) < 0.1,
                 qPrintable(QStringLiteral("%1..%2").arg(zoomed.lower).arg(zoomed.upper)));
        QCOMPARE(chart->yAxis->range(), QCPRange(-140, -60));
        // The drag leaves focus on the chart, so the F12 below reaches it through key().
        QCOMPARE(QApplication::focusWidget(), chart);
        // Channel 25 at -100 lies inside both the zoomed channels and the restored level scale, so
        // it maps inside the plot.
        QVERIFY(area.contains(at(25, -100)));

        key(Qt::Key_F12);
        QCOMPARE(chart->channelRange(), QCPRange(kMinCh, kMaxCh));

        // Dragging to the left undoes as well; the middle button pans along the channels.
        key(Qt::Key_F11);
        drag(chart, at(30, -90), at(20, -100));
        // A right-to-left drag restores the full range instead of zooming.
        QCOMPARE(chart->channelRange(), QCPRange(kMinCh, kMaxCh));
        key(Qt::Key_F11);
        const double width = chart->channelRange().size();
        // Dragging five channels to the left with the middle button moves the view five channels
        // to the right at the same width. From 17..36, lower lands near 22.
        drag(chart, at(30, -90), at(25, -90), Qt::MiddleButton);
        QCOMPARE(chart->channelRange().size(), width);
        QVERIFY(chart->channelRange().lower > 21);
    }

    // The chart's hint promises options on a right click: on either chart, inside the plot
    // or on its titles, the popup opens; dragging with the right button zooms nothing.
    void rightClickOnEitherChartOpensThePopup()
    {
        AirMonitorMenu *menu = m_fixture->window->airMonitor().popupMenu();
        FrequencyChart *frequency = m_fixture->window->airMonitor().frequencyPage()->chart();
        TimeChart *time = m_fixture->window->airMonitor().timePage()->chart();
        // Both charts share the AirChart base, so one loop covers them.
        for (AirChart *chart : std::initializer_list<AirChart *>{frequency, time}) {
            if (chart == time)
                clickTab(mainwindownames::kAirMonitorPages, TMainForm::TimeDomainPage);
            QVERIFY(chart->isVisible());
            chart->replot();
            const QRect area = chart->axisRect()->rect();
            // First the plot's centre, then five pixels below the widget top, among the title
            // lines.
            for (const QPoint at : {area.center(), QPoint(area.center().x(), 5)}) {
                // Through the window, as the platform delivers it, so the context menu
                // request follows the press.
                QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
                                  chart->mapTo(m_form, at));
                // Retried, so the popup may open in a later turn of the event loop.
                QTRY_COMPARE(QApplication::activePopupWidget(), menu);
                // Closed before the next click, so that click reaches the chart rather than the
                // popup.
                menu->close();
                QTRY_VERIFY(!QApplication::activePopupWidget());
            }
            const QCPRange keys = chart->xAxis->range();
            drag(chart, area.center() - QPoint(40, 20), area.center() + QPoint(40, 20),
                 Qt::RightButton);
            // A right-button drag leaves the key axis where it was.
            QCOMPARE(chart->xAxis->range(), keys);
        }
    }

    void analysisLineOffReadsOutWithoutCrossHair()
    {
        FrequencyChart *chart = m_fixture->window->airMonitor().frequencyPage()->chart();
        // F8 toggles the analysis line, which starts ticked, so this turns it off.
        key(Qt::Key_F8);
        QVERIFY(!m_fixture->window->airMonitor().popupMenu()->analysisLineShown());
        chart->setLevel(8, -80, Qt::blue);
        // The signal a bar click emits, sent directly for channel 8 of the level series.
        emit chart->barClicked(FrequencyChart::kLevelSeries, 8);
        // Channel 8 reads out as 429.2625 MHz with its level, even with the analysis line off.
        QCOMPARE(chart->titleLine(2), QStringLiteral("     Freq.: 429.2625 MHz   /   Level: -80"));
        // Neither chart draws the cross-hair while the line is off.
        QVERIFY(!chart->drawsCrossHair());
        QVERIFY(!m_fixture->window->airMonitor().timePage()->chart()->drawsCrossHair());
        // The selection stays: ticked again, the cross-hair is where the click was.
        key(Qt::Key_F8);
        QVERIFY(chart->drawsCrossHair());
        QCOMPARE(chart->crossHair()->key, 8.0);
    }

    void centreLineOffLeavesTheTwoMarks()
    {
        FrequencyChart *chart = m_fixture->window->airMonitor().frequencyPage()->chart();
        // Reports whether the centre column is drawn at two heights: a quarter of the way down the
        // plot, and seven pixels below its top.
        auto marks = [chart] {
            // rpImmediateRefresh paints at once, so grab() sees the current line state.
            chart->replot(QCustomPlot::rpImmediateRefresh);
            const QImage image = chart->grab().toImage();
            const QRect area = chart->axisRect()->rect();
            const int xc = area.left() + area.width() / 2;
            // Against the background a little to the right on the same row.
            auto drawn = [&](int y) {
                return image.pixel(xc, y) != image.pixel(xc + 20, y);
            };
            return std::pair{drawn(area.top() + area.height() / 4), drawn(area.top() + 7)};
        };
        // With the centre line on, both heights are drawn.
        QCOMPARE(marks(), std::pair(true, true));
        key(Qt::Key_F7);
        QVERIFY(!chart->fullCentreLine());
        QVERIFY(!m_fixture->window->airMonitor().timePage()->chart()->fullCentreLine());
        // With the line off, the full line is gone but the mark near the top stays, on both
        // charts.
        QCOMPARE(marks(), std::pair(false, true));
        key(Qt::Key_F7);
        QCOMPARE(marks(), std::pair(true, true));
    }

    void pointStyleChangesTheFrequencyBarOnly()
    {
        auto *frequencyBar =
            m_form->findChild<LedProgressBar *>(airmonitornames::kFrequencyProgress);
        auto *timeBar = m_form->findChild<LedProgressBar *>(airmonitornames::kTimeProgress);
        QVERIFY(frequencyBar && timeBar);
        // A known half-full value makes the lit counts comparable between the two styles.
        frequencyBar->setRange(0, 100);
        frequencyBar->setValue(50);
        const int led = litSegmentPixels(frequencyBar);
        // F6 picks the point style, which applies to the frequency bar only.
        key(Qt::Key_F6);
        QCOMPARE(frequencyBar->style(), LedProgressBar::Style::Point);
        QCOMPARE(timeBar->style(), LedProgressBar::Style::Led);
        const int point = litSegmentPixels(frequencyBar);
        // The point style lights far fewer pixels than LED, under a fifth of its count, but not
        // none.
        QVERIFY2(point > 0 && point * 5 < led,
                 qPrintable(QStringLiteral("%1 %2").arg(point).arg(led)));
        const QStringList menu = describe(m_fixture->window->airMonitor().popupMenu());
        QVERIFY(menu.contains(QStringLiteral("  LED|F5||[ ]")));
        QVERIFY(menu.contains(QStringLiteral("  ﾎﾟｲﾝﾄ|F6||[x]")));
        key(Qt::Key_F5);
        QCOMPARE(frequencyBar->style(), LedProgressBar::Style::Led);
        // Back to LED, the bar lights exactly as many pixels as before.
        QCOMPARE(litSegmentPixels(frequencyBar), led);
    }

    void progressBarShowsTheLatestValueAndKeepsAReset()
    {
        // A standalone bar, shown so it paints and runs its refresh timing.
        LedProgressBar bar;
        bar.setRange(0, 100);
        bar.resize(200, 12);
        bar.show();
        // A burst of steps: the first is shown at once, the last one once the interval is up.
        for (int value = 10; value <= 40; value += 10)
            bar.setValue(value);
        // The first step shows at once; the later ones are held until the refresh interval passes.
        QCOMPARE(bar.value(), 10);
        // Retried until the held-back last value, 40, is shown.
        QTRY_COMPARE(bar.value(), 40);
        // A reset in the middle of a burst is not undone by a step that was still waiting.
        bar.setValue(50);
        bar.setValue(60);
        // reset() comes while 60 is still waiting to be shown.
        bar.reset();
        QCOMPARE(bar.value(), -1);
        // Three refresh intervals is long enough for the waiting step to have been shown had the
        // reset not dropped it.
        QTest::qWait(3 * LedProgressBar::kRefreshMs);
        QCOMPARE(bar.value(), -1);
    }

    void view3DDrawsBothGraphsWithDepth()
    {
        FrequencyChart *frequency = m_fixture->window->airMonitor().frequencyPage()->chart();
        TimeChart *time = m_fixture->window->airMonitor().timePage()->chart();
        // A bar at channel 20 gives the depth something to draw.
        frequency->setLevel(20, -80, Qt::blue);
        frequency->replot(QCustomPlot::rpImmediateRefresh);
        // Flat picture kept for comparison after 3D is switched off again.
        const QImage flat = frequency->grab().toImage();
        key(Qt::Key_F3);
        // F3 switches both charts, though only the frequency chart is in front.
        QVERIFY(frequency->view3D() && time->view3D());
        frequency->replot(QCustomPlot::rpImmediateRefresh);
        QVERIFY(frequency->grab().toImage() != flat);
        key(Qt::Key_F4);
        QVERIFY(!frequency->view3D() && !time->view3D());
        frequency->replot(QCustomPlot::rpImmediateRefresh);
        // Back to normal, the picture matches the flat one pixel for pixel.
        QCOMPARE(frequency->grab().toImage(), flat);
    }

    void exportEntriesActOnTheChartInFront()
    {
        key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(m_fixture->window->presentation().options()->isVisible());
        m_fixture->window->presentation().options()->hide();
        key(Qt::Key_I, Qt::ControlModifier);
        QVERIFY(m_fixture->window->presentation().imageViewer()->isVisible());
        m_fixture->window->presentation().imageViewer()->close();
        // The viewer took activation, and keys only reach the form while it is the active window.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));

        // The default name comes from the file-name box of the top panel.
        auto *fileNameBox = m_form->findChild<QLineEdit *>(airmonitornames::kFileNameField);
        QVERIFY(fileNameBox && fileNameBox->isVisible());
        QCOMPARE(fileNameBox->text(), QStringLiteral("ﾌｧｲﾙ名"));
        // A double click clears the default name before typing.
        QTest::mouseDClick(fileNameBox, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), fileNameBox);
        QVERIFY(fileNameBox->text().isEmpty());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("graph1"));
        // Preselects BMP, so the type dialog only has to be closed.
        m_fixture->window->presentation().chartExport().imageTypeDialog()->select(ImageFormat::Bmp);
        QString offered;
        // The first modal is the type dialog, closed with BMP already chosen.
        onNextModal([&offered](QWidget *typeDialog) {
            typeDialog->close();
            // The file dialog only follows the type dialog, so its handler is set up one
            // event-loop turn later.
            QTimer::singleShot(0, [&offered] {
                onNextModal([&offered](QWidget *modal) {
                    auto *dialog = qobject_cast<QFileDialog *>(modal);
                    if (!dialog)
                        return;
                    // The path the dialog offers, built from the typed name and the chosen type.
                    offered = dialog->selectedFiles().value(0);
                    QMetaObject::invokeMethod(dialog, &QDialog::accept);
                });
            });
        });
        key(Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(!offered.isEmpty());
        // The typed name with the BMP extension.
        QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("graph1.bmp"));
        // The image is saved at the chart's widget size.
        QCOMPARE(QImage(offered).size(),
                 m_fixture->window->airMonitor().frequencyPage()->chart()->size());

        // Cleared, so the image found below can only come from this copy.
        QApplication::clipboard()->clear();
        QSignalSpy copy(m_fixture->window->airMonitor().popupMenu(),
                        &AirMonitorMenu::copyRequested);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        // Ctrl+C in the file-name box copies its text; on the chart it copies the chart.
        FrequencyChart *chart = m_fixture->window->airMonitor().frequencyPage()->chart();
        // A click near the chart's corner moves focus there, so Ctrl+C goes to the chart rather
        // than the file-name box.
        QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(QApplication::focusWidget(), chart);
        key(Qt::Key_C, Qt::ControlModifier);
        // Exactly one copy request from the menu's Ctrl+C.
        QCOMPARE(copy.size(), 1);
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied && copied->hasImage());
    }

    // Saved as a metafile, SVG or PDF, the chart in front keeps its drawing: the level axis
    // caption as text, the bars, grid and lines as drawing records rather than one picture
    // of the screen; drawn back, it looks as it does on screen. A level above the top of the
    // axis is cut at the plot's edge there, so it must not run up through the title lines
    // of the file either, nor reach out of the picture.
    void savedChartKeepsItsDrawing_data()
    {
        QTest::addColumn<int>("format");
        // Each row runs the test once, with the format carried as an int for QFETCH.
        QTest::newRow("EMF") << int(ImageFormat::Emf);
        QTest::newRow("WMF") << int(ImageFormat::Wmf);
        QTest::newRow("SVG") << int(ImageFormat::Svg);
        QTest::newRow("PDF") << int(ImageFormat::Pdf);
    }
    void savedChartKeepsItsDrawing()
    {
        QFETCH(int, format);
        const auto f = ImageFormat(format);
        FrequencyChart *chart = m_fixture->window->airMonitor().frequencyPage()->chart();
        // Title text that each saved file must carry as text.
        chart->setTitleLine(0, QStringLiteral("Frequency 429MHz"));
        chart->setLevel(20, -80, Qt::blue);
        chart->setLevel(30, -110, Qt::red);
        chart->setLevel(25, -90, Qt::blue);
        const QColor jammed(255, 0, 255);
        // Magenta at -45 lies above the level axis's -60 top, so it is clipped at the plot edge;
        // no other series uses this colour.
        chart->setLevel(12, -45, jammed);
        chart->setCrossHair(
            ChartOverlay::CrossHair{25, FrequencyChart::kLevelSeries, Qt::darkGreen});
        // Painted at once, so the screen grab below shows what is saved.
        chart->replot(QCustomPlot::rpImmediateRefresh);

        m_fixture->window->presentation().chartExport().imageTypeDialog()->select(f);
        QString path;
        onNextModal([&path](QWidget *typeDialog) {
            typeDialog->close();
            QTimer::singleShot(0, [&path] {
                onNextModal([&path](QWidget *modal) {
                    auto *dialog = qobject_cast<QFileDialog *>(modal);
                    if (!dialog)
                        return;
                    path = dialog->selectedFiles().value(0);
                    QMetaObject::invokeMethod(dialog, &QDialog::accept);
                });
            });
        });
        key(Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(!path.isEmpty());
        // Retried until the written file has content.
        QTRY_VERIFY(QFileInfo(path).size() > 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The level axis caption, expected as text in the metafiles.
        const QString caption = QString::fromUtf8("受信ﾚﾍﾞﾙ[dBm]");
        // The screen grab in RGB32, the format the drawn pictures use, so the two compare pixel by
        // pixel.
        const QImage screen = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);

        QImage drawn;
        if (f == ImageFormat::Svg) {
            QSvgRenderer svg(bytes);
            QVERIFY(svg.isValid());
            // No embedded raster image and many paths: the chart is drawn as vectors, not pasted
            // as one picture.
            QVERIFY(!bytes.contains("<image"));
            QVERIFY(bytes.count("<path") + bytes.count("<polyline") > 20);
            QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("Frequency 429MHz")));
            // Rendered onto white at the screen size for the comparison below.
            drawn = QImage(screen.size(), QImage::Format_RGB32);
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            svg.render(&painter);
        } else if (f == ImageFormat::Pdf) {
            const PdfPage page = readPdf(path, 96);
            QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
            QVERIFY2(page.text.contains(QStringLiteral("Frequency 429MHz")), qPrintable(page.text));
            // The page measures whole points: a chart whose pixels are no whole number of
            // points gets a page up to a pixel larger or smaller.
            QVERIFY(qAbs(page.image.width() - screen.width()) <= 1);
            QVERIFY(qAbs(page.image.height() - screen.height()) <= 1);
            // Cropped to the screen size in case the page came out a pixel larger.
            drawn = page.image.copy(QRect(QPoint(0, 0), screen.size()));
        } else {
            const MetafileSummary s = f == ImageFormat::Emf ? readEmf(bytes) : readWmf(bytes);
            QVERIFY2(s.valid, qPrintable(s.error));
            QVERIFY2(s.texts.contains(caption), qPrintable(s.texts.join('|')));
            QVERIFY(s.texts.contains(QStringLiteral("Frequency 429MHz")));
            // No bitmaps and over 20 shapes, so the chart is kept as drawing records.
            QCOMPARE(s.bitmaps, 0);
            QVERIFY(s.shapes > 20);
            // Every line and shape lies within the picture (its outline may run along the far
            // edges); the dotted grid stays dotted.
            QVERIFY2(QRect(QPoint(0, 0), screen.size() + QSize(1, 1)).contains(s.pointBounds),
                     qPrintable(QDebug::toString(s.pointBounds)));
            QVERIFY(s.penStyles.contains(2));
            // Played back into an image for the same comparison as the other formats.
            const RenderedMetafile rendered = renderMetafileBytes(bytes);
            QVERIFY2(rendered.error.isEmpty(), qPrintable(rendered.error));
            drawn = rendered.image;
        }
        QCOMPARE(drawn.size(), screen.size());
        // Lines and text are smoothed differently in each format.
        const int differing = differingPixels(drawn, screen);
        // Fewer than one pixel in twenty may differ. For a 500x1000 chart, that means under
        // 25,000.
        QVERIFY2(differing < screen.width() * screen.height() / 20,
                 qPrintable(QString::number(differing)));
        // From the top of the widget to the row just above the plot, where the title lines are.
        const QRect titles(0, 0, screen.width(), chart->axisRect()->rect().top() - 1);
        // The clipped bar leaves no magenta above the plot, on screen or in the file, yet shows
        // over 100 magenta pixels inside the plot.
        QCOMPARE(pixelsOf(screen, titles, jammed), 0);
        QCOMPARE(pixelsOf(drawn, titles, jammed), 0);
        QVERIFY(pixelsOf(drawn, chart->axisRect()->rect(), jammed) > 100);
    }

private:
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        // Falls back to the form when no widget has focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_form;
        QTest::keyClick(target, k, modifiers);
    }

    void clickTab(const char *pages, int index)
    {
        auto *tabs = m_form->findChild<QTabWidget *>(QString::fromLatin1(pages));
        QVERIFY(tabs);
        QTabBar *bar = tabs->tabBar();
        // A real click on the tab's centre, so the page changes as it would for a user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(tabs->currentIndex(), index);
    }

    static void drag(QWidget *chart, QPoint from, QPoint to,
                     Qt::MouseButton button = Qt::LeftButton)
    {
        // A press, two moves and a release. The moves carry the held button, so the chart treats
        // them as a drag.
        QTest::mousePress(chart, button, {}, from);
        // The move passes through the midpoint first, making the drag two steps rather than one
        // jump.
        const QPoint mid = (from + to) / 2;
        for (const QPoint p : {mid, to}) {
            QMouseEvent move(QEvent::MouseMove, p, chart->mapToGlobal(p), Qt::NoButton, button, {});
            QApplication::sendEvent(chart, &move);
        }
        QTest::mouseRelease(chart, button, {}, to);
    }

    std::unique_ptr<Pty> m_pty;
    // The fixture is made from m_pty's slave path; cleanup() resets it before the pty.
    std::unique_ptr<FormFixture> m_fixture;
    TMainForm *m_form = nullptr;
};

// QTEST_MAIN builds the application and runs each private slot as a test, with init() and
// cleanup() around every one.
QTEST_MAIN(AirMonitorViews)
#include "views_test.moc"
