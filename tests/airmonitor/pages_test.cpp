/*
 * Widget tests for the air monitor's frequency and time pages, run under Qt Test with a
 * RecordingHost and a ChannelPlan but no module on the link, so levels are fed straight into
 * levelAnswer. FrequencyScript wraps the frequency page of an AirMonitorSet and runs a small
 * step-and-check language; frequencyPageFollowsItsRange feeds it one script per data row. For each
 * test, init in AirMonitorPages selects the first model of the "All" list and builds a fresh
 * FrequencyPage, and cleanup destroys it. The other tests drive the pages through their widgets,
 * found by object name, and check the range validation, axis label spacing, threshold colours,
 * readout, link hand-over with transfers, sample count blanking, headers and averages.
 */
#include "airmonitor/airmonitorset.h"

#include "airmonitor/channelplan.h"
#include "airmonitor/flashbutton.h"
#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/graphfile.h"
#include "airmonitor/objectnames.h"
#include "airmonitor/texts.h"
#include "airmonitor/timechart.h"
#include "airmonitor/timepage.h"

#include "link/linkengine.h"
#include "widgets/colorvalue.h"

#include "recordinghost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace qx7;

namespace {

/// Types `text` into an editable list and confirms it, as the keyboard does.
void typeInto(QComboBox *box, const QString &text)
{
    // Focus comes first so the keys reach the list. selectAll makes the typed text replace the
    // current entry, and Enter confirms it.
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Enter);
}

/// The frequency page inside the air monitor, driven by a short script of steps and checks
/// separated by ";" (see run()).
class FrequencyScript
{
public:
    // m_page and m_chart bind into objects owned by m_set, so m_set must stay declared before
    // them.
    FrequencyScript(LinkEngine &engine, test::RecordingHost &host, ChannelPlan &models)
        : m_engine(engine)
        , m_set(engine, host, models)
        , m_page(*m_set.frequencyPage())
        , m_chart(*m_page.chart())
    {
        m_engine.setScreenMode(ScreenMode::FrequencyDomain);
        m_set.initGraphs();
        m_page.resize(1000, 600);
        m_page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_page));
        // Saving writes to "saved.AMF" in the temporary directory without a dialog; savedPair
        // reads the same path.
        m_set.setFileChooser([this](bool, const QString &, const QString &, const QString &) {
            return m_dir.filePath(QStringLiteral("saved.AMF"));
        });
    }

    /// Steps: "measure 10..20 at -80" (one whole sweep), "load 7..46 at -90 [empty 12]" (a
    /// file of the 429 MHz model with that start and end channel, every level and peak at
    /// -90), "reload", "init" (the graph for the model again, as a model choice does),
    /// "start 15", "click level|peak 12", "threshold -96", "peaks on|off", "save".
    /// Checks: "level|peak 12 -80", "colour 12 over|main", "cross -80|none", "saved 7 8C".
    void run(const QString &script)
    {
        // Words are split on single spaces after trimming, and an empty step such as a trailing
        // ";" is skipped. A failed QCOMPARE inside take only returns from take, so the failure
        // state is checked here to stop the script.
        for (const QString &step : script.split(u';', Qt::SkipEmptyParts)) {
            take(step.trimmed().split(u' '));
            if (QTest::currentTestFailed()) {
                qWarning() << "at step" << step;
                return;
            }
        }
    }

private:
    void take(const QStringList &w)
    {
        // "10..20" becomes {10, 20}.
        const auto range = [](const QString &text) {
            const QStringList ends = text.split(QStringLiteral(".."));
            return std::pair{ends[0].toInt(), ends[1].toInt()};
        };
        const QString &verb = w[0];
        if (verb == u"measure") {
            // Words are "measure", "10..20", "at", "-80"; the level -80 is fed as the magnitude
            // 80, once per channel. The second click stops the run.
            const auto [from, to] = range(w[1]);
            typeInto(combo(airmonitornames::kStartChannelList), QString::number(from));
            typeInto(combo(airmonitornames::kEndChannelList), QString::number(to));
            QTest::mouseClick(startButton(), Qt::LeftButton);
            for (int ch = from; ch <= to; ++ch)
                m_page.sweep().levelAnswer(-w[3].toInt());
            QTest::mouseClick(startButton(), Qt::LeftButton);
        } else if (verb == u"load") {
            const auto [from, to] = range(w[1]);
            // "load 7..46 at -90 empty 12" has the empty channel as w[5]; without it, -1 leaves
            // every channel filled.
            const int empty = w.size() > 5 ? w[5].toInt() : -1;
            QVERIFY(load(from, to, w[3].toInt(), empty));
        } else if (verb == u"reload") {
            QTest::mouseClick(m_set.reloadButton(), Qt::LeftButton);
        } else if (verb == u"init") {
            m_set.initGraphs();
        } else if (verb == u"start") {
            typeInto(combo(airmonitornames::kStartChannelList), w[1]);
        } else if (verb == u"click") {
            clickBar(w[1] == u"peak" ? FrequencyChart::kPeakSeries : FrequencyChart::kLevelSeries,
                     w[2].toInt());
        } else if (verb == u"threshold") {
            auto *slider =
                m_page.findChild<QSlider *>(QString::fromUtf8(airmonitortexts::kThreshold));
            slider->setFocus();
            // Steps one key at a time toward the target. The 80-press cap ends the loop if the
            // value cannot be reached, and the QCOMPARE below then reports it.
            for (int i = 0; i < 80 && slider->value() != w[1].toInt(); ++i)
                QTest::keyClick(slider, slider->value() < w[1].toInt() ? Qt::Key_Up : Qt::Key_Down);
            QCOMPARE(slider->value(), w[1].toInt());
        } else if (verb == u"peaks") {
            auto *box = m_page.findChild<QCheckBox *>(airmonitornames::kPeakShowBox);
            // Clicks near the left edge, on the indicator, and only when the state differs, so
            // "peaks on" twice leaves the box checked.
            if (box->isChecked() != (w[1] == u"on"))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            QCOMPARE(box->isChecked(), w[1] == u"on");
        } else if (verb == u"save") {
            m_set.saveGraphData();
        } else if (verb == u"level" || verb == u"peak") {
            const int ch = w[1].toInt();
            QCOMPARE(verb == u"level" ? m_chart.level(ch) : m_chart.peak(ch), w[2].toDouble());
        } else if (verb == u"colour") {
            const int ch = w[1].toInt();
            // "over" expects the over colour and anything else the main colour.
            QCOMPARE(m_chart.levelColor(ch), w[2] == u"over" ? kOver : kMain);
        } else if (verb == u"cross") {
            // "none" expects no cross-hair at all; a number expects the cross-hair at that level.
            QCOMPARE(m_chart.crossHairLevel(),
                     w[1] == u"none" ? std::nullopt : std::optional<double>(w[1].toDouble()));
        } else if (verb == u"saved") {
            // "saved 7 8C": 0x8C is the value that levelFromAnswer turns into -140.
            QCOMPARE(savedPair(w[1].toInt()), w[2]);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step: ") + w.join(u' ')));
        }
    }

    QComboBox *combo(const char *name) const
    {
        return m_page.findChild<QComboBox *>(QString::fromLatin1(name));
    }
    QPushButton *startButton() const
    {
        return m_page.findChild<QPushButton *>(airmonitornames::kFrequencyStartButton);
    }
    bool load(int startCh, int endCh, int level, int emptyCh)
    {
        // A frequency file for channels 7..46 with the given start and end. Every level and peak
        // is `level`, except emptyCh, which is blank.
        graphfile::GraphData d;
        d.number = 0;
        d.mode = graphfile::Mode::Frequency;
        d.minCh = 7;
        d.maxCh = 46;
        d.startCh = startCh;
        d.endCh = endCh;
        for (int ch = 7; ch <= 46; ++ch) {
            d.levels << (ch == emptyCh ? airlevel::EmptyLevel : level);
            d.peaks << (ch == emptyCh ? airlevel::EmptyLevel : level);
        }
        const QString path = m_dir.filePath(QStringLiteral("loaded.AMF"));
        // An earlier file is removed first. An empty string from save is taken as success, and
        // both the save and the load must succeed.
        QFile::remove(path);
        return graphfile::save(path, d).isEmpty() && m_set.loadGraphDataFile(path);
    }
    /// A mouse click on the upper part of a bar, where no bar in front of it reaches.
    void clickBar(int series, int channel)
    {
        // Replots first so coordToPixel uses the ranges the chart shows now.
        m_chart.replot(QCustomPlot::rpImmediateRefresh);
        const double top =
            series == FrequencyChart::kPeakSeries ? m_chart.peak(channel) : m_chart.level(channel);
        const QPoint at(qRound(m_chart.xAxis->coordToPixel(channel)),
                        qRound(m_chart.yAxis->coordToPixel(top - 2)));
        QTest::mouseClick(&m_chart, Qt::LeftButton, {}, at);
    }
    /// The two digits the saved file's "Value" holds for a channel, read from its bytes.
    QString savedPair(int channel) const
    {
        QFile file(m_dir.filePath(QStringLiteral("saved.AMF")));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("no file");
        // The hex string holds two characters per channel, starting at channel 7, so channel 9 is
        // read at offset 4. A missing file yields "no file", so the check fails with readable
        // text.
        const QRegularExpressionMatch value =
            QRegularExpression(QStringLiteral("\\r\\nValue=([0-9A-F]*)\\r\\n"))
                .match(QString::fromLatin1(file.readAll()));
        return value.captured(1).mid((channel - 7) * 2, 2);
    }

    // The default colours of "c1Over" and "c1Main".
    const QColor kOver = colorFromBgr(16711680);
    const QColor kMain = colorFromBgr(15780518);
    LinkEngine &m_engine;
    QTemporaryDir m_dir;
    AirMonitorSet m_set;
    FrequencyPage &m_page;
    FrequencyChart &m_chart;
};

} // namespace

/// The pages on their own, with a 429 MHz model and no module behind the link.
class AirMonitorPages : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Model 0 of the "All" list is the 429 MHz model these tests assume.
        m_models.FillModelList(QStringLiteral("All"));
        m_models.SelectModel(0);
        m_page = std::make_unique<FrequencyPage>(m_engine, m_host, m_models);
        m_page->show();
        // Made active so the key clicks sent to focused widgets are delivered.
        QApplication::setActiveWindow(m_page.get());
    }

    // frequencyPageFollowsItsRange calls this itself, to remove the fixture page before the script
    // builds its own set.
    void cleanup() { m_page.reset(); }

    void rangeCheckWarnsAndKeepsBothValues()
    {
        auto *start = m_page->findChild<QComboBox *>(airmonitornames::kStartChannelList);
        auto *end = m_page->findChild<QComboBox *>(airmonitornames::kEndChannelList);
        // The 429 MHz model lists 40 channels, 7..46, with the full range as the default.
        QCOMPARE(start->count(), 40);
        QCOMPARE(start->currentText(), QStringLiteral("7"));
        QCOMPARE(end->currentText(), QStringLiteral("46"));

        end->setCurrentIndex(end->findText(QStringLiteral("10")));
        start->setFocus();
        start->lineEdit()->selectAll();
        QTest::keyClicks(start, QStringLiteral("20"));
        QTest::keyClick(start, Qt::Key_Enter);
        // A start above the end gives exactly one message and keeps both values as entered.
        QCOMPARE(m_host.messages.size(), 1);
        QCOMPARE(m_host.messages.last(), QString::fromUtf8(airmonitortexts::kStartAboveEnd));
        QCOMPARE(start->currentText(), QStringLiteral("20"));
        QCOMPARE(end->currentText(), QStringLiteral("10"));

        // Text that names no channel of the list gives way to the last valid choice.
        start->lineEdit()->selectAll();
        // 99 is not in the list, so the start falls back to the last valid choice, 20.
        QTest::keyClicks(start, QStringLiteral("99"));
        QTest::keyClick(start, Qt::Key_Enter);
        QCOMPARE(start->currentText(), QStringLiteral("20"));
    }

    // What the bars, their colours and the cross-hair show as a range is measured, loaded
    // from a file, reloaded and read out.
    void frequencyPageFollowsItsRange_data()
    {
        QTest::addColumn<QString>("script");
        // Saved values are 0x46 (70) for 10 and 20 and 0x8C for 7, 9, 21 and 46. So the second
        // measurement blanked the whole loaded range 7..46, not just 10..20.
        QTest::newRow("a loaded range is what the next start blanks")
            << "measure 10..20 at -80; load 7..46 at -90; reload; measure 10..20 at -70; save;"
               "saved 7 8C; saved 9 8C; saved 10 46; saved 20 46; saved 21 8C; saved 46 8C";
        // Every channel is loaded at -95. Raising the threshold to -94 recolours only the loaded
        // range 12..14, so channel 20 keeps the over colour.
        QTest::newRow("the threshold recolours the loaded range")
            << "load 12..14 at -95; colour 13 over; colour 20 over; threshold -94;"
               "colour 13 main; colour 14 main; colour 20 over";
        // After the start moves to 15, the new threshold recolours from 15 onward. Channels 12 and
        // 14, below the new start, keep their old colour.
        QTest::newRow("a readout reads the start channel again")
            << "measure 10..20 at -100; start 15; click level 12; threshold -99;"
               "colour 12 over; colour 14 over; colour 15 main; colour 20 main";
        // init blanks the drawn peaks to -140. The next sweep over 10..20 redraws the held peak of
        // -80 there, while 9 and 30 stay blank.
        QTest::newRow("peaks are redrawn over the range measured")
            << "peaks on; measure 7..46 at -80; init; peak 15 -140; measure 10..20 at -90;"
               "peak 15 -80; peak 9 -140; peak 30 -140; level 15 -90";
        // The cross-hair follows the level loaded for its channel and is gone after a reload.
        QTest::newRow("the cross-hair follows its bar")
            << "measure 10..20 at -80; click level 12; cross -80; load 7..46 at -90; cross -90;"
               "reload; cross none";
        // Loading a file whose channel 12 is empty removes the cross-hair, and the bar shows the
        // blank level -140.
        QTest::newRow("the cross-hair goes with a file that leaves its channel empty")
            << "measure 10..20 at -80; click level 12; load 7..46 at -90 empty 12; cross none;"
               "level 12 -140";
        // The peak cross-hair hides with the peak display and returns with it.
        QTest::newRow("the cross-hair on a peak follows the peak display")
            << "peaks on; measure 10..20 at -70; measure 10..20 at -90; click peak 12; cross -70;"
               "peaks off; cross none; peaks on; cross -70";
    }
    void frequencyPageFollowsItsRange()
    {
        QFETCH(QString, script);
        cleanup();
        FrequencyScript page(m_engine, m_host, m_models);
        page.run(script);
    }

    // At the width the page has in the window, every label of the channel axis stands clear
    // of its neighbours.
    void channelLabelsStayApart_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("429 MHz, 40 channels") << 0;
        QTest::newRow("434 MHz, 64 channels") << 1;
        QTest::newRow("1216 MHz, 19 channels") << 2;
    }
    void channelLabelsStayApart()
    {
        QFETCH(int, item);
        // The row index picks the model: 40, 64 or 19 channels.
        QVERIFY(m_models.SelectModel(item));
        m_page->InitFreqGraph();
        // 1016 is the width the page has in the window.
        m_page->resize(1016, 600);
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        FrequencyChart *chart = m_page->chart();
        chart->replot(QCustomPlot::rpImmediateRefresh);
        QCPAxis *axis = chart->xAxis;
        const QFontMetrics metrics(axis->tickLabelFont());
        const QList<double> ticks = axis->tickVector();
        const QList<QString> labels = axis->tickVectorLabels();
        QVERIFY(ticks.size() > 5);
        double lastRight = -1;
        for (int i = 0; i < ticks.size(); ++i) {
            const double half = metrics.horizontalAdvance(labels[i]) / 2.0;
            const double x = axis->coordToPixel(ticks[i]);
            // Each label's left edge must be more than 2 px past the previous label's right edge.
            QVERIFY2(x - half > lastRight + 2, qPrintable(labels[i]));
            lastRight = x + half;
        }
        // Channels between two labels keep a small tick each.
        QList<double> marks;
        QList<double> subTicks;
        // Generates the major and sub ticks for the axis's current range and locale. Every channel
        // of the model must then fall on one or the other.
        axis->ticker()->generate(axis->range(), chart->locale(), u'g', 6, marks, &subTicks,
                                 nullptr);
        marks += subTicks;
        const TCurrentModel &model = m_models.CurrentModel();
        for (int ch = model.MinCh; ch <= model.MaxCh; ++ch)
            QVERIFY2(marks.contains(ch), qPrintable(QString::number(ch)));
    }

    void thresholdColoursAndReadout()
    {
        FrequencySweep &sweep = m_page->sweep();
        auto *end = m_page->findChild<QComboBox *>(airmonitornames::kEndChannelList);
        // Start stays at 7 and end becomes 8, so the two answers give channel 7 -100 and channel 8
        // -101.
        end->setCurrentIndex(end->findText(QStringLiteral("8")));
        QTest::mouseClick(m_page->findChild<QPushButton *>(airmonitornames::kFrequencyStartButton),
                          Qt::LeftButton);
        QVERIFY(sweep.running());
        sweep.levelAnswer(100);
        sweep.levelAnswer(101);
        FrequencyChart *chart = m_page->chart();
        QCOMPARE(chart->level(7), -100.0);
        const QColor over = chart->levelColor(7);
        // -100 is over a threshold of -100, -101 is not.
        QVERIFY(over != chart->levelColor(8));

        auto *slider = m_page->findChild<QSlider *>(QString::fromUtf8(airmonitortexts::kThreshold));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Down);
        // One Down press lowers the threshold from -100 to -101, so channel 8 turns over.
        QCOMPARE(slider->value(), -101);
        QCOMPARE(chart->levelColor(8), over);

        // Reading out a bar fills the title line and tooltip, stops the sweep and sets a
        // cross-hair.
        emit chart->barClicked(FrequencyChart::kLevelSeries, 8);
        QCOMPARE(chart->titleLine(2), QStringLiteral("     Freq.: 429.2625 MHz   /   Level: -101"));
        QCOMPARE(chart->toolTip(), QStringLiteral("429.2625  -101"));
        QVERIFY(!sweep.running());
        QVERIFY(chart->crossHair());
    }

    void aMeasurementAndATransferEndEachOtherVisibly()
    {
        // Both need the link: a picture or file transfer waiting for its next
        // acknowledgement would hold the measurement's lines back, and the measurement's
        // lines would be taken for acknowledgements. Whoever starts last ends the other.
        TimePage timePage(m_engine, m_host, m_models);
        QStringList ended;
        connect(&m_engine, &LinkEngine::operationEnded, this,
                [&](const QString &name) { ended << name; });
        // Runs once per page. Each start button must end a running bulk transfer, and a later
        // takeOver must uncheck the button, which makes the second operationEnded.
        for (QPushButton *start :
             {m_page->findChild<QPushButton *>(airmonitornames::kFrequencyStartButton),
              timePage.findChild<QPushButton *>(airmonitornames::kTimeStartButton)}) {
            ended.clear();
            const ClaimId transfer = m_engine.takeOver(
                LinkClaim::operation(FrameKind::FileTransfer, "transfer", nullptr, {}));
            QVERIFY(m_engine.startBulk(transfer, {"P0\r\n", "P1\r\n"}));
            QTest::mouseClick(start, Qt::LeftButton);
            QVERIFY(start->isChecked());
            QVERIFY(!m_engine.session().BulkActive);
            QCOMPARE(ended, QStringList{"transfer"});

            const ClaimId next = m_engine.takeOver(
                LinkClaim::operation(FrameKind::FileTransfer, "transfer", nullptr, {}));
            QVERIFY(!start->isChecked());
            QCOMPARE(ended.size(), 2);
            // Released so the next page starts with a free link.
            m_engine.release(next);
        }
        disconnect(&m_engine, &LinkEngine::operationEnded, this, nullptr);
    }

    void sampleCountBlanksTheGraphButKeepsTheSamples()
    {
        TimePage page(m_engine, m_host, m_models);
        page.resize(1000, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        TimeChart *chart = page.chart();
        QCOMPARE(chart->sampleRange().upper, 30.0);
        // A sample of -90 at index 5. The click below it, at -100, lands on its bar.
        page.sampling().setLevel(5, -90);
        auto *slider = page.findChild<QSlider *>(QString::fromUtf8(airmonitortexts::kThreshold));
        slider->setValue(-95);
        QCOMPARE(chart->sample(5), -90.0);
        chart->replot(QCustomPlot::rpImmediateRefresh);
        QTest::mouseClick(chart, Qt::LeftButton, {},
                          QPoint(qRound(chart->xAxis->coordToPixel(5)),
                                 qRound(chart->yAxis->coordToPixel(-100))));
        QCOMPARE(chart->crossHairLevel(), std::optional<double>(-90));
        // Raising the count to 40 widens the range and blanks the drawn sample to -140, while the
        // stored -90 is kept.
        page.findChild<QSpinBox *>(airmonitornames::kSampleCountField)->setValue(40);
        QCOMPARE(chart->sampleRange().upper, 40.0);
        QCOMPARE(chart->sample(5), -140.0);
        // The cross-hair is drawn through the sample as it now stands: not on a blank one.
        QCOMPARE(chart->crossHairLevel(), std::nullopt);
        // Any redraw, here caused by the threshold, brings the stored sample and its cross-hair
        // back.
        slider->setValue(-96);
        QCOMPARE(chart->sample(5), -90.0);
        QCOMPARE(chart->crossHairLevel(), std::optional<double>(-90));
    }

    void startupHeadersAndTheAverageTrace()
    {
        AirMonitorSet set(m_engine, m_host, m_models);
        for (AirChart *chart : {static_cast<AirChart *>(set.frequencyPage()->chart()),
                                static_cast<AirChart *>(set.timePage()->chart())}) {
            QCOMPARE(chart->titleLine(0),
                     QStringLiteral("< Air monitor >   Model name:     File name:     Date: "));
            QCOMPARE(chart->titleLine(1), QStringLiteral("User Memo:"));
        }
        set.initGraphs();
        // After initGraphs the memo line ends with a space.
        QCOMPARE(set.timePage()->chart()->titleLine(1), QStringLiteral("User Memo: "));

        // The mean of every level since the last peak clear; the clear starts it again.
        FrequencySweep &sweep = set.frequencyPage()->sweep();
        FrequencyChart *chart = set.frequencyPage()->chart();
        auto *start =
            set.frequencyPage()->findChild<QPushButton *>(airmonitornames::kFrequencyStartButton);
        set.frequencyPage()
            ->findChild<QComboBox *>(airmonitornames::kEndChannelList)
            ->setCurrentIndex(0);
        // Each run starts, takes one answer and stops. The mean of -90, -100 and -80 is -90, and
        // channel 8 is never measured, so it has no average.
        for (int value : {90, 100, 80}) {
            start->click();
            sweep.levelAnswer(value);
            start->click();
        }
        QCOMPARE(chart->average(7), std::optional<double>(-90.0));
        QCOMPARE(chart->average(8), std::nullopt);
        QTest::mouseClick(
            set.frequencyPage()->findChild<QToolButton *>(airmonitornames::kPeakClearButton),
            Qt::LeftButton);
        QCOMPARE(chart->average(7), std::nullopt);
        start->click();
        sweep.levelAnswer(70);
        // After the clear, a single run of 70 makes the average -70.
        QCOMPARE(chart->average(7), std::optional<double>(-70.0));
    }

private:
    // The engine has no port; the pages only need it for claims and commands.
    LinkEngine m_engine;
    test::RecordingHost m_host;
    ChannelPlan m_models;
    std::unique_ptr<FrequencyPage> m_page;
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class lives in this
// .cpp file.
QTEST_MAIN(AirMonitorPages)
#include "pages_test.moc"
