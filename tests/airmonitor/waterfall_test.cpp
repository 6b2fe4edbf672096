#include "formfixture.h"

#include "mainwindow/objectnames.h"

#include "airmonitor/objectnames.h"
#include "metafilerecords.h"
#include "modalanswer.h"
#include "picturecompare.h"
#include "simfixture.h"

#include "airmonitor/airmonitormenu.h"
#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/statisticswindow.h"
#include "airmonitor/waterfallview.h"
#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/presentationintegration.h"
#include "mainwindow/toolsintegration.h"
#include "presentation/chartexport.h"
#include "presentation/imagetypedialog.h"
#include "presentation/metafilerenderer.h"
#include "tools/routepanel.h"
#include "tools/stationbox.h"
#include "widgets/led.h"

#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace qx7;
using namespace qx7::test;

namespace {

constexpr int kAirTimeoutMs = 30000;
constexpr int kFirstCh = 7; // the 429 MHz band
constexpr int kLastCh = 46;
constexpr int kJammedChannel = 19;
// A bursty interferer: on for about one sweep, off for about one, at the simulator's speed.
constexpr int kInterferedChannel = 30;
constexpr int kInterfererLevel = -70;
constexpr int kQuietAtMost = -112;
constexpr int kTickLength = 6;

/// What the chart showed when a sweep completed: the level of every channel of the band.
using Sweep = QList<int>;

/// Reads a survey file with Python's csv module: its header and, per row, the time in
/// milliseconds since the epoch and the levels. Empty when Python is missing.
QJsonObject readSurvey(const QString &path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    const QString script = QStringLiteral(R"(
import csv, json, sys
from datetime import datetime
with open(sys.argv[1], newline='', encoding='ascii') as f:
    rows = list(csv.reader(f))
out = {'header': rows[0], 'times': [], 'rows': []}
for r in rows[1:]:
    out['times'].append(datetime.fromisoformat(r[0]).timestamp() * 1000)
    out['rows'].append([int(v) if v else None for v in r[1:]])
print(json.dumps(out))
)");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return {{QStringLiteral("error"), true}};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

/// While it lives, files this program writes may not grow beyond `bytes`: the disk is full.
class FullDisk
{
public:
    explicit FullDisk(qint64 bytes)
        : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = rlim_t(bytes);
        m_ok = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    bool ok() const { return m_ok; }

private:
    void (*m_signal)(int);
    rlimit m_old{};
    bool m_ok = false;
};

} // namespace

/// The frequency page watched over many sweeps, in the running tool on station 01 of the
/// simulated network (a 429 MHz model, channel 19 jammed, a bursty interferer on channel 30):
/// waterfall, survey recording and channel statistics.
class WaterfallEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        QCOMPARE(m_sim
                     .control(QStringLiteral("interferer %1 %2 8000 8000")
                                  .arg(kInterferedChannel)
                                  .arg(kInterfererLevel)
                                  .toLatin1())
                     .left(2),
                 QByteArray("ok"));
        m_fixture =
            std::make_unique<FormFixture>(FormFixture::iniFor(m_sim.portPath(QStringLiteral("A"))));
        m_form = &m_fixture->create();
        m_fixture->chooseModel(QStringLiteral("QX7-KTA    429MHz"));
        m_fixture->button("PortButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_form->session().PortOpen, kAirTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->window->tools().routePanel()->sourceBox()->text(),
                                  QStringLiteral("01"), kAirTimeoutMs);
        auto *pages = m_form->findChild<QTabWidget *>(mainwindownames::kPages);
        QTabBar *bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->tabRect(TMainForm::AirMonitorPage).center());
        QTRY_VERIFY_WITH_TIMEOUT(m_form->session().EquipmentIdSaved, kAirTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_form->session().CommandCount == 0 && m_form->session().ResponseDone, kAirTimeoutMs);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        m_page = m_fixture->window->airMonitor().frequencyPage();
        m_chart = m_page->chart();
        m_sweeps.clear();
        connect(m_page, &FrequencyPage::sweepRecorded, this, [this] {
            Sweep levels;
            for (int ch = kFirstCh; ch <= kLastCh; ++ch)
                levels << int(m_chart->level(ch));
            m_sweeps << levels;
        });
    }

    void cleanup()
    {
        m_fixture.reset();
        m_sim.stop();
    }

    // After K sweeps the waterfall holds K rows, newest on top, each as the chart showed
    // that sweep; the interferer's channel shows its level in the rows where it was on.
    // The survey file has the same K rows in order, read back by Python's csv module.
    void waterfallAndSurveyHoldEverySweepInOrder()
    {
        QTemporaryDir dir;
        const QString survey = dir.filePath(QStringLiteral("survey.csv"));
        m_fixture->window->airMonitor().setFileChooser(
            [survey](bool save, const QString &, const QString &, const QString &) {
                return save ? survey : QString();
            });
        choose(airmonitornames::kSurveyEntry);
        auto *lamp = m_form->findChild<Led *>(airmonitornames::kSurveyLamp);
        QVERIFY(lamp && lamp->isVisible() && lamp->isOn());
        choose(airmonitornames::kWaterfallEntry);
        QVERIFY(m_page->waterfall());
        QCOMPARE(m_page->waterfallRows(), 200);
        // Rows a few pixels high each, for the colours below.
        setRows(50);

        startStop();
        // Until the interferer has been seen both on and off.
        auto seen = [this](bool on) {
            return std::any_of(m_sweeps.begin(), m_sweeps.end(), [on](const Sweep &s) {
                return (s[kInterferedChannel - kFirstCh] == kInterfererLevel) == on;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(m_sweeps.size() >= 4 && seen(true) && seen(false), kAirTimeoutMs);
        startStop();
        choose(airmonitornames::kSurveyEntry);
        QVERIFY(!lamp->isVisible());

        const int k = int(m_sweeps.size());
        const SweepHistory &history = m_page->history();
        QVERIFY2(k <= history.capacity(), "more sweeps than the waterfall shows");
        QCOMPARE(history.size(), k);
        for (int age = 0; age < k; ++age) {
            const SweepRow &row = history.row(age);
            const Sweep &shown = m_sweeps[k - 1 - age];
            for (int ch = kFirstCh; ch <= kLastCh; ++ch)
                QCOMPARE(row.level(ch), std::optional<int>(shown[ch - kFirstCh]));
            if (age > 0)
                QVERIFY(history.row(age - 1).time > row.time);
            const int interfered = shown[kInterferedChannel - kFirstCh];
            QVERIFY2(interfered == kInterfererLevel || interfered <= kQuietAtMost,
                     qPrintable(QString::number(interfered)));
        }

        // The colour of each cell is the scale's colour of its level: pick an "on" and an
        // "off" row of the interfered channel and the jammed channel's.
        WaterfallView *waterfall = m_page->waterfall();
        m_chart->replot(QCustomPlot::rpImmediateRefresh);
        const QImage screen = m_chart->grab().toImage();
        QCPAxis *channels = waterfall->axisRect()->axis(QCPAxis::atBottom);
        QCPAxis *rows = waterfall->axisRect()->axis(QCPAxis::atLeft);
        QCPColorGradient gradient = waterfall->colorMap()->gradient();
        const QCPRange scale(-140, -60);
        for (int age = 0; age < k; ++age) {
            for (int ch : {kInterferedChannel, kJammedChannel}) {
                const int level = *history.row(age).level(ch);
                const QPoint at(qRound(channels->coordToPixel(ch)),
                                qRound(rows->coordToPixel(age)));
                const QColor want = QColor::fromRgb(gradient.color(level, scale));
                QCOMPARE(pixelsOf(screen, QRect(at, QSize(1, 1)), want, 3), 1);
            }
        }

        // Pointing at a row where the interferer was on reads out its time and level.
        const int onAge = int(std::distance(
            m_sweeps.rbegin(), std::find_if(m_sweeps.rbegin(), m_sweeps.rend(), [](const Sweep &s) {
                return s[kInterferedChannel - kFirstCh] == kInterfererLevel;
            })));
        const QPoint on(qRound(channels->coordToPixel(kInterferedChannel)),
                        qRound(rows->coordToPixel(onAge)));
        QTest::mouseMove(m_chart, on);
        QTRY_COMPARE(
            waterfall->readout(),
            QStringLiteral("     Time: %1   /   Ch: 30   /   Freq.: 429.5375 MHz   /   "
                           "Level: -70")
                .arg(history.row(onAge).time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss.zzz"))));

        const QJsonObject file = readSurvey(survey);
        if (file.isEmpty())
            QSKIP("python3 not installed");
        QVERIFY(!file.contains(QStringLiteral("error")));
        const QJsonArray header = file.value(QStringLiteral("header")).toArray();
        QCOMPARE(header.size(), 1 + kLastCh - kFirstCh + 1);
        QCOMPARE(header.at(0).toString(), QStringLiteral("Time"));
        QCOMPARE(header.at(1).toString(), QStringLiteral("429.2500"));
        const QJsonArray times = file.value(QStringLiteral("times")).toArray();
        const QJsonArray levels = file.value(QStringLiteral("rows")).toArray();
        QCOMPARE(levels.size(), k);
        for (int i = 0; i < k; ++i) {
            QCOMPARE(qint64(std::llround(times.at(i).toDouble())),
                     history.row(k - 1 - i).time.toMSecsSinceEpoch());
            if (i > 0)
                QVERIFY(times.at(i).toDouble() > times.at(i - 1).toDouble());
            const QJsonArray row = levels.at(i).toArray();
            QCOMPARE(row.size(), kLastCh - kFirstCh + 1);
            for (int c = 0; c < row.size(); ++c)
                QCOMPARE(row.at(c).toInt(), m_sweeps[i][c]);
        }
    }

    // The file system fills up during a survey: the recording stops with a message naming
    // the file, the lamp goes out, and the sweep carries on.
    void aFullDiskStopsTheRecordingNotTheSweep()
    {
        QTemporaryDir dir;
        const QString survey = dir.filePath(QStringLiteral("survey.csv"));
        m_fixture->window->airMonitor().setFileChooser(
            [survey](bool, const QString &, const QString &, const QString &) { return survey; });
        choose(airmonitornames::kSurveyEntry);
        SurveyRecorder &recorder = m_fixture->window->airMonitor().surveyRecorder();
        QVERIFY(recorder.isRunning());
        startStop();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.rows() >= 2, kAirTimeoutMs);

        ModalAnswer ok(QStringLiteral("OK"));
        qsizetype sweepsAtFailure = 0;
        {
            FullDisk full(QFileInfo(survey).size() + 10);
            QVERIFY(full.ok());
            QTRY_VERIFY_WITH_TIMEOUT(!recorder.isRunning(), kAirTimeoutMs);
            sweepsAtFailure = m_sweeps.size();
        }
        QTRY_VERIFY_WITH_TIMEOUT(ok.answered(), kAirTimeoutMs);
        QVERIFY2(ok.text().startsWith(QString::fromUtf8("ｻｰﾍﾞｲ記録を停止しました。\n") +
                                      QDir::toNativeSeparators(survey) + u'\n'),
                 qPrintable(ok.text()));
        QVERIFY(!m_form->findChild<Led *>(airmonitornames::kSurveyLamp)->isVisible());
        QVERIFY(!m_fixture->window->airMonitor()
                     .popupMenu()
                     ->findChild<QAction *>(airmonitornames::kSurveyEntry)
                     ->isChecked());

        QTRY_VERIFY_WITH_TIMEOUT(m_sweeps.size() >= sweepsAtFailure + 2, kAirTimeoutMs);
        QVERIFY(m_fixture->button(airmonitornames::kFrequencyStartButton)->isChecked());
        startStop();
        const qint64 rows = recorder.rows();
        QFile file(survey);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The rows written before the disk filled up are whole.
        QCOMPARE(file.readAll().count("\r\n"), rows + 1);
    }

    // With the waterfall and the occupancy trace taken away, the page looks as it did before
    // they were shown; while shown, the chart's pictures carry the waterfall as on screen.
    void offLeavesThePageAsItWas()
    {
        startStop();
        QTRY_VERIFY_WITH_TIMEOUT(m_sweeps.size() >= 3, kAirTimeoutMs);
        startStop();
        m_chart->replot(QCustomPlot::rpImmediateRefresh);
        const QImage before = m_page->grab().toImage();

        choose(airmonitornames::kWaterfallEntry);
        choose(airmonitornames::kOccupancyEntry);
        QVERIFY(m_page->waterfall());
        QVERIFY(m_chart->occupancyShown());
        QCOMPARE(*m_chart->occupancy(kJammedChannel), 100.0);
        setRows(20);
        m_chart->replot(QCustomPlot::rpImmediateRefresh);
        const QImage on = m_page->grab().toImage();
        QVERIFY(on != before);

        // The chart's pictures: the same drawing as the screen, waterfall included, also when
        // a zoom cuts through its cells. A rectangle dragged over the waterfall zooms both.
        picturesMatchTheScreen();
        const QRect area = m_page->waterfall()->axisRect()->rect();
        drag(QPoint(area.left() + area.width() * 3 / 10, area.center().y()),
             QPoint(area.left() + area.width() * 7 / 10, area.center().y() + 10));
        QVERIFY(m_chart->xAxis->range().size() < 20);
        QCOMPARE(m_page->waterfall()->axisRect()->axis(QCPAxis::atBottom)->range(),
                 m_chart->xAxis->range());
        picturesMatchTheScreen();
        choose("UndoZoomEntry");
        QCOMPARE(m_page->waterfall()->axisRect()->axis(QCPAxis::atBottom)->range(),
                 QCPRange(kFirstCh - 0.5, kLastCh + 0.5));

        choose(airmonitornames::kOccupancyEntry);
        choose(airmonitornames::kWaterfallEntry);
        QVERIFY(!m_page->waterfall());
        m_chart->replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(m_page->grab().toImage(), before);
    }

    // The statistics table: one row per channel of the band, sortable, copied as CSV; a peak
    // clear starts it again. The page's CSV export carries the same figures.
    void statisticsTableSortsCopiesAndClears()
    {
        startStop();
        QTRY_VERIFY_WITH_TIMEOUT(m_sweeps.size() >= 4, kAirTimeoutMs);
        startStop();
        const int k = int(m_sweeps.size());
        choose(airmonitornames::kStatisticsEntry);
        StatisticsWindow *window = m_fixture->window->airMonitor().statisticsWindow();
        QVERIFY(window && window->isVisible());
        QTableWidget *table = window->table();
        QCOMPARE(table->rowCount(), kLastCh - kFirstCh + 1);

        // Sorted by the highest level, highest first (two clicks on its header): the jammed
        // channel.
        QHeaderView *header = table->horizontalHeader();
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(4) + 5, 5));
        QCOMPARE(header->sortIndicatorSection(), 4);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("19"));
        QCOMPARE(table->item(0, 5)->data(Qt::DisplayRole).toDouble(), 100.0);
        QCOMPARE(table->item(0, 6)->data(Qt::DisplayRole).toInt(), k);

        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.at(0), QStringLiteral("Channel,Frequency [MHz],Min [dBm],Mean [dBm],"
                                             "Max [dBm],Occupancy [%],Sweeps"));
        QCOMPARE(lines.at(1), QStringLiteral("19,429.4000,-45,-45.0,-45,100.0,%1").arg(k));

        // The page's CSV export carries the statistics after its own columns.
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("page.csv"));
        m_fixture->window->airMonitor().setFileChooser(
            [csv](bool, const QString &, const QString &, const QString &) { return csv; });
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        QTest::keyClick(m_form, Qt::Key_E, Qt::ControlModifier);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("\r\nChannel,Frequency [MHz],Level [dBm],Peak [dBm],"
                                             "Min [dBm],Mean [dBm],Max [dBm],Occupancy [%],"
                                             "Sweeps\r\n")));
        QVERIFY2(text.contains(
                     QStringLiteral("\r\n19,429.4000,-45,-45,-45,-45.0,-45,100.0,%1\r\n").arg(k)),
                 qPrintable(text));

        // "ﾋﾟｰｸ消去" starts the statistics again.
        QTest::mouseClick(m_page->findChild<QToolButton *>(airmonitornames::kPeakClearButton),
                          Qt::LeftButton);
        for (int row = 0; row < table->rowCount(); ++row)
            QCOMPARE(table->item(row, 6)->data(Qt::DisplayRole).toInt(), 0);
        QVERIFY(!m_page->statistics().summary(kJammedChannel));
    }

private:
    /// An entry of the popup menu, chosen with the mouse as the user does.
    void choose(const char *entry)
    {
        AirMonitorMenu *menu = m_fixture->window->airMonitor().popupMenu();
        auto *action = menu->findChild<QAction *>(QString::fromLatin1(entry));
        QVERIFY2(action, entry);
        m_chart->replot(QCustomPlot::rpImmediateRefresh);
        const QPoint at = m_chart->axisRect()->rect().center();
        QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {}, m_chart->mapTo(m_form, at));
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    /// The chart saved as a bitmap, SVG and EMF and drawn back looks as it does on screen,
    /// and so does its waterfall, cell for cell.
    void picturesMatchTheScreen()
    {
        m_chart->replot(QCustomPlot::rpImmediateRefresh);
        const QImage screen = m_chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect area = m_page->waterfall()->axisRect()->rect();
        QTemporaryDir dir;
        for (ImageFormat format : {ImageFormat::Bmp, ImageFormat::Svg, ImageFormat::Emf}) {
            const QString path = dir.filePath(QStringLiteral("chart%1").arg(int(format)));
            QVERIFY(m_fixture->window->presentation().chartExport().writeChart(
                {m_chart->size(),
                 [this](QPainter &p) {
                     m_chart->paintChart(p);
                 }},
                format, path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QImage drawn(screen.size(), QImage::Format_RGB32);
            drawn.fill(Qt::white);
            if (format == ImageFormat::Svg) {
                QSvgRenderer svg(bytes);
                QPainter painter(&drawn);
                svg.render(&painter);
            } else if (format == ImageFormat::Emf) {
                const RenderedMetafile rendered = renderMetafileBytes(bytes);
                QVERIFY2(rendered.error.isEmpty(), qPrintable(rendered.error));
                drawn = rendered.image.convertToFormat(QImage::Format_RGB32);
            } else {
                drawn.loadFromData(bytes);
                drawn = drawn.convertToFormat(QImage::Format_RGB32);
            }
            QCOMPARE(drawn.size(), screen.size());
            const int differing = differingPixels(drawn, screen);
            QVERIFY2(differing < screen.width() * screen.height() / 20,
                     qPrintable(QString::number(differing)));
            // Inside its axes' ticks, which each format smooths in its own way; a metafile
            // places a picture on whole pixels, which may move an edge by one.
            const QRect cells = area.adjusted(kTickLength, 0, 0, -kTickLength);
            const int differingCells = differingPixels(drawn.copy(cells), screen.copy(cells));
            QVERIFY2(
                differingCells < cells.width() * cells.height() / 100,
                qPrintable(QStringLiteral("%1 in format %2").arg(differingCells).arg(int(format))));
            QCPColorGradient gradient = m_page->waterfall()->colorMap()->gradient();
            const QColor jammed = QColor::fromRgb(gradient.color(-45, QCPRange(-140, -60)));
            QVERIFY(pixelsOf(drawn, area, jammed, 12) > 20);
        }
    }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(m_chart, Qt::LeftButton, {}, from);
        for (const QPoint p : {(from + to) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, p, m_chart->mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(m_chart, &move);
        }
        QTest::mouseRelease(m_chart, Qt::LeftButton, {}, to);
    }

    /// "ｳｫｰﾀｰﾌｫｰﾙ行数...", answered with `rows`.
    void setRows(int rows)
    {
        onNextModal([rows](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY(dialog);
            auto *spin = dialog->findChild<QSpinBox *>();
            spin->selectAll();
            QTest::keyClicks(spin, QString::number(rows));
            QTest::keyClick(spin, Qt::Key_Return);
        });
        choose(airmonitornames::kWaterfallRowsEntry);
        QCOMPARE(m_page->waterfallRows(), rows);
    }

    void startStop()
    {
        QTest::mouseClick(m_fixture->button(airmonitornames::kFrequencyStartButton),
                          Qt::LeftButton);
    }

    SimFixture m_sim;
    std::unique_ptr<FormFixture> m_fixture;
    TMainForm *m_form = nullptr;
    FrequencyPage *m_page = nullptr;
    FrequencyChart *m_chart = nullptr;
    QList<Sweep> m_sweeps;
};

QTEST_MAIN(WaterfallEndToEnd)
#include "waterfall_test.moc"
