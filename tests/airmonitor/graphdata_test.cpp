/*
 * Drives the main window, with its port on a pseudo-terminal and a module end attached, through
 * the air monitor's top-panel fields and graph data files. In init, each test gets a 429 MHz
 * model, an open and captured port, and the air-monitor page in frequency mode. timeGraph and
 * frequencyGraph build data that tests save with graphfile::save or newFileBytes, sometimes edit
 * as raw bytes, and load through the air monitor. Tests then check charts, title lines, page
 * state, reload and start buttons, status notes and CSV output. Save dialogs are answered through
 * setFileChooser or by onNextModal working the real dialog.
 */
#include "formfixture.h"

#include "mainwindow/objectnames.h"

#include "airmonitor/objectnames.h"

#include "link/uitext.h"

#include "airmonitor/airlevels.h"
#include "airmonitor/annotationbar.h"
#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/graphfile.h"
#include "airmonitor/texts.h"
#include "airmonitor/timechart.h"
#include "airmonitor/timepage.h"
#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/toolsintegration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

using namespace qx7;
using namespace qx7::test;

namespace {

/// A time graph of the 429 MHz model (item 0 of "All"): 30 samples on channel 12.
graphfile::GraphData timeGraph()
{
    graphfile::GraphData d;
    d.name = QStringLiteral("QX7-KTA    429MHz");
    d.number = 0;
    d.memo = QStringLiteral("roof");
    d.date = QStringLiteral("2026/12/13 5:00:00");
    d.mode = graphfile::Mode::Time;
    d.maxTm = 30;
    d.channel = 12;
    // Index 0 holds sample 0 (-140), which the title line shows before any click.
    d.levels << -140;
    // Samples 1..30 alternate: -70 on odd samples and -110 on even ones, so sample 30 is -110.
    for (int i = 1; i <= 30; ++i)
        d.levels << (i % 2 ? -70 : -110);
    return d;
}

graphfile::GraphData frequencyGraph()
{
    // Starts from the time graph to keep its name, number, memo and date, then swaps in
    // frequency-mode data.
    graphfile::GraphData d = timeGraph();
    d.mode = graphfile::Mode::Frequency;
    d.minCh = 7;
    d.maxCh = 46;
    d.startCh = 10;
    d.endCh = 20;
    d.levels.clear();
    // One level and one peak per channel 7..46, 40 entries at index ch - 7; e.g. channel 10 gives
    // -130 + 70 % 60 = -120 and peak -115.
    for (int ch = 7; ch <= 46; ++ch) {
        d.levels << -130 + (ch * 7) % 60;
        d.peaks << -125 + (ch * 7) % 60;
    }
    // averages is optional, so it is set to an empty list first and the loop appends through *.
    // Each average is its level minus 3, e.g. -123 for channel 10.
    d.averages = QList<int>();
    for (int level : d.levels)
        *d.averages << level - 3;
    return d;
}

} // namespace

/// The air monitor's top-panel fields, headers and graph data files in the running window,
/// a 429 MHz model chosen and its port open.
class GraphData : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The module end is a scripted peer on a pty rather than a simulated network, and
        // openAndCapture opens the port against it.
        m_pty = std::make_unique<Pty>();
        m_fixture = std::make_unique<FormFixture>(FormFixture::iniFor(m_pty->slavePath()));
        m_form = &m_fixture->create();
        m_fixture->chooseModel(QStringLiteral("QX7-KTA    429MHz"));
        m_module = std::make_unique<ModuleEnd>(*m_pty);
        m_fixture->openAndCapture(*m_module);
        // The focus checks below need the form to be the active window.
        QApplication::setActiveWindow(m_form);
        // The tab index is set directly, not clicked; the screen mode must then be
        // frequency-domain.
        tabs(mainwindownames::kPages)->setCurrentIndex(TMainForm::AirMonitorPage);
        QCOMPARE(m_form->engine().screenMode(), ScreenMode::FrequencyDomain);
    }

    // Tears down in reverse order of creation: the form first, then the module end, then the pty
    // it uses.
    void cleanup()
    {
        m_fixture.reset();
        m_module.reset();
        m_pty.reset();
    }

    // The memo, date and file name fields show only on the air-monitor page. This test covers
    // their initial texts, their clear buttons, double-clicks, single clicks and the get-date
    // button.
    void fieldsShowOnlyWithTheAirMonitor()
    {
        auto *memo = m_form->findChild<QLineEdit *>(airmonitornames::kMemoField);
        auto *date = m_form->findChild<QLineEdit *>(airmonitornames::kDateField);
        auto *file = m_form->findChild<QLineEdit *>(airmonitornames::kFileNameField);
        QVERIFY(memo && date && file);
        QVERIFY(memo->isVisible());
        // Memo and file name start with their placeholder texts; the date starts with some
        // non-empty text.
        QCOMPARE(memo->text(), uiText(airmonitortexts::kMemo));
        QCOMPARE(file->text(), uiText(airmonitortexts::kFileName));
        QCOMPARE(file->toolTip(), uiText(airmonitortexts::kFileNameHint));
        QVERIFY(!date->text().isEmpty());
        // Leaving the air-monitor page hides the fields and the annotation bar; coming back shows
        // the fields again.
        tabs(mainwindownames::kPages)->setCurrentIndex(TMainForm::ControlPage);
        QVERIFY(!memo->isVisible());
        QVERIFY(!m_form->findChild<QWidget *>(airmonitornames::kAnnotationBar)->isVisible());
        tabs(mainwindownames::kPages)->setCurrentIndex(TMainForm::AirMonitorPage);
        QVERIFY(memo->isVisible());

        // Clear buttons, double-clicks and the date click.
        memo->setText(QStringLiteral("x"));
        // Clearing also puts the focus in the cleared field.
        QTest::mouseClick(toolButton(airmonitornames::kClearMemoButton), Qt::LeftButton);
        QCOMPARE(memo->text(), QString());
        QCOMPARE(QApplication::focusWidget(), memo);
        // Each double-click as the mouse makes it, ending with the button's release.
        memo->setText(QStringLiteral("m"));
        file->setText(QStringLiteral("f"));
        for (QLineEdit *field : {memo, date, file}) {
            // Sent to the window at the field's centre so it is routed as a real double-click
            // would be; each of the three fields is emptied by it.
            QTest::mouseDClick(m_form->windowHandle(), Qt::LeftButton, {}, inWindow(field));
            QCOMPARE(field->text(), QString());
        }
        // A single click on the emptied date field fills it again.
        QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, inWindow(date));
        QCOMPARE(date->text().isEmpty(), false);
        // A click on the memo leaves its text alone.
        memo->setText(QStringLiteral("m"));
        QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, inWindow(memo));
        QCOMPARE(memo->text(), QStringLiteral("m"));
        date->clear();
        // The get-date button fills a cleared date.
        QTest::mouseClick(toolButton(airmonitornames::kGetDateButton), Qt::LeftButton);
        QCOMPARE(date->text().isEmpty(), false);
    }

    // Checks the time chart's three title lines at start and after Write memo, and that writing
    // leaves the frequency graph alone.
    void headersAtStartAndWriteBeforeAnyClick()
    {
        TimeChart *chart = m_fixture->window->airMonitor().timePage()->chart();
        // Choosing the model initialised the graphs: the memo line has its blank.
        QCOMPARE(chart->titleLine(1), uiText(airmonitortexts::kTitleLine2));

        tabs(mainwindownames::kAirMonitorPages)->setCurrentIndex(TMainForm::TimeDomainPage);
        QCOMPARE(m_form->engine().screenMode(), ScreenMode::TimeDomain);
        m_form->findChild<QLineEdit *>(airmonitornames::kMemoField)
            ->setText(QStringLiteral("memo"));
        m_form->findChild<QLineEdit *>(airmonitornames::kDateField)
            ->setText(QStringLiteral("today"));
        m_form->findChild<QLineEdit *>(airmonitornames::kFileNameField)
            ->setText(QStringLiteral("f1"));
        QTest::mouseClick(m_form->findChild<QPushButton *>(airmonitornames::kWriteMemoButton),
                          Qt::LeftButton);
        QCOMPARE(chart->titleLine(0),
                 QStringLiteral("< Air monitor >   Model name: QX7-KTA    429MHz    File name: "
                                "f1    Date: today"));
        QCOMPARE(chart->titleLine(1), QStringLiteral("User Memo: memo"));
        // Nothing clicked yet: sample 0 of the measuring channel (7, the lowest).
        QCOMPARE(chart->titleLine(2), QStringLiteral("     Freq.: 429.2500 MHz   /   Level: -140"));
        QCOMPARE(QApplication::focusWidget(), chart);
        // The frequency graph is left as it was.
        QCOMPARE(m_fixture->window->airMonitor().frequencyPage()->chart()->titleLine(1),
                 uiText(airmonitortexts::kTitleLine2));
    }

    // The annotation bar is an OpHourCounter counting seconds, and a click resets it to zero.
    // format writes unpadded hours, minutes and seconds; e.g. 3 * 3600 + 4 * 60 + 5 = 11045
    // seconds gives "3h 4m 5s".
    void counterClickRestartsFromZero()
    {
        auto *counter = m_form->findChild<OpHourCounter *>(airmonitornames::kAnnotationBar);
        QVERIFY(counter);
        QCOMPARE(counter->toolTip(), uiText(airmonitortexts::kCounterHint));
        // Waits up to three seconds for the first tick, then for the text to catch up with the
        // count.
        QTRY_VERIFY_WITH_TIMEOUT(counter->seconds() >= 1, 3000);
        QTRY_COMPARE(counter->text(), OpHourCounter::format(counter->seconds()));
        QTest::mouseClick(counter, Qt::LeftButton);
        QCOMPARE(counter->seconds(), 0);
        QCOMPARE(counter->text(), QStringLiteral("0h 0m 0s"));
        QCOMPARE(OpHourCounter::format(3 * 3600 + 4 * 60 + 5), QStringLiteral("3h 4m 5s"));
    }

    // Loading a time file while the frequency page is shown switches to the time page and time
    // mode. It fills the chart, headers, file name, memo and channel, and locks both start buttons
    // until reload.
    void loadingATimeFileOnTheFrequencyPage()
    {
        const QString path = m_dir.filePath(QStringLiteral("site A.AMT"));
        QCOMPARE(graphfile::save(path, timeGraph()), QString());
        QVERIFY(m_fixture->window->airMonitor().loadGraphDataFile(path));

        QCOMPARE(tabs(mainwindownames::kAirMonitorPages)->currentIndex(),
                 int(TMainForm::TimeDomainPage));
        QCOMPARE(m_form->engine().screenMode(), ScreenMode::TimeDomain);
        TimeChart *chart = m_fixture->window->airMonitor().timePage()->chart();
        // The sample axis reaches the file's maxTm of 30.
        QCOMPARE(chart->sampleRange().upper, 30.0);
        QCOMPARE(chart->sample(1), -70.0);
        QCOMPARE(chart->sample(2), -110.0);
        QCOMPARE(chart->sample(30), -110.0);
        QCOMPARE(chart->titleLine(0),
                 QStringLiteral("< Air monitor >   Model name: QX7-KTA    429MHz    Filename: "
                                "site A    Date: 2026/12/13 5:00:00"));
        QCOMPARE(chart->titleLine(1), QStringLiteral("User Memo: roof"));
        // Channel 12 of the 429 MHz band is 4292500 + 5 * 125 = 4292625 units, written 429.3125;
        // the level is blank right after a load.
        QCOMPARE(chart->titleLine(2), QStringLiteral("     Freq.: 429.3125 MHz   /   Level:    "));
        // The file name field gets the path's base name without its suffix.
        QCOMPARE(m_fixture->window->airMonitor().fileNameText(), QStringLiteral("site A"));
        QCOMPARE(m_form->findChild<QLineEdit *>(airmonitornames::kMemoField)->text(),
                 QStringLiteral("roof"));
        QCOMPARE(m_fixture->window->airMonitor().timePage()->channel(), 12);

        QPushButton *timeStart = m_fixture->button(airmonitornames::kTimeStartButton);
        QPushButton *freqStart = m_fixture->button(airmonitornames::kFrequencyStartButton);
        // A loaded graph disables both start buttons and enables reload; a reload click reverses
        // all three.
        QVERIFY(!timeStart->isEnabled());
        QVERIFY(!freqStart->isEnabled());
        auto *reload = m_fixture->window->airMonitor().reloadButton();
        QVERIFY(reload->isEnabled());
        // A picture for checking the layout, saved only when QX7_SHOT_DIR is set.
        shot("time");
        QTest::mouseClick(reload, Qt::LeftButton);
        QVERIFY(timeStart->isEnabled());
        QVERIFY(freqStart->isEnabled());
        QVERIFY(!reload->isEnabled());
    }

    // Saves a frequency graph, loads it from the time page and checks the chart. It then saves it
    // again as AMF and as CSV through a stubbed file chooser and reads both back.
    void frequencyFileRoundTripsWithItsAverage()
    {
        const QString path = m_dir.filePath(QStringLiteral("b.AMF"));
        QCOMPARE(graphfile::save(path, frequencyGraph()), QString());
        tabs(mainwindownames::kAirMonitorPages)->setCurrentIndex(TMainForm::TimeDomainPage);
        QVERIFY(m_fixture->window->airMonitor().loadGraphDataFile(path));
        QCOMPARE(tabs(mainwindownames::kAirMonitorPages)->currentIndex(),
                 int(TMainForm::FrequencyDomainPage));
        FrequencyPage *page = m_fixture->window->airMonitor().frequencyPage();
        FrequencyChart *chart = page->chart();
        const graphfile::GraphData d = frequencyGraph();
        // Levels are indexed from the lowest channel: channel 7 is index 0, channel 46 is index 39
        // and channel 10's average is index 3.
        QCOMPARE(chart->level(7), double(d.levels[0]));
        QCOMPARE(chart->peak(46), double(d.peaks[39]));
        QCOMPARE(chart->average(10), std::optional<double>(d.averages->at(3)));
        QCOMPARE(page->startChannel(), 10);
        QCOMPARE(page->endChannel(), 20);
        // A loaded frequency graph's third title line is a fixed text.
        QCOMPARE(chart->titleLine(2), uiText(airmonitortexts::kLoadedTitleLine3));
        page->findChild<QCheckBox *>(QStringLiteral("AverageShow"))->click();
        QVERIFY(chart->averageShown());
        shot("frequency");

        // Saved again through the dialog: the same keys and levels.
        QString proposed;
        // The chooser records the proposed name and filter and returns a path in the test folder
        // instead of opening a dialog; it returns an empty path for an open request.
        m_fixture->window->airMonitor().setFileChooser(
            [&](bool save, const QString &, const QString &name, const QString &filter) {
                proposed = name + u'|' + filter;
                if (!save)
                    return QString();
                return m_dir.filePath(name.endsWith(QStringLiteral(".csv"))
                                          ? QStringLiteral("c.csv")
                                          : QStringLiteral("c.AMF"));
            });
        m_fixture->window->airMonitor().saveGraphData();
        // The proposed name is the loaded file's name, offered with the AMF filter.
        QCOMPARE(proposed, QStringLiteral("b.AMF|AirMonitor files (*.AMF)"));
        // Saving leaves model item 0 chosen.
        ModelChoiceStays();
        const auto back =
            graphfile::load(m_dir.filePath(QStringLiteral("c.AMF")), m_form->models());
        QVERIFY(std::holds_alternative<graphfile::GraphData>(back));
        const auto &r = std::get<graphfile::GraphData>(back);
        QCOMPARE(r.levels, d.levels);
        QCOMPARE(r.peaks, d.peaks);
        // The round trip keeps the levels, the peaks and the optional averages.
        QCOMPARE(r.averages, d.averages);
        QCOMPARE(r.startCh, 10);

        m_fixture->window->airMonitor().saveCsv();
        // The CSV save proposes the same base name with .csv.
        QCOMPARE(proposed, QStringLiteral("b.csv|CSV files (*.csv)"));
        QFile csv(m_dir.filePath(QStringLiteral("c.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = csv.readAll().split('\n');
        // One header row, one column row, one row per channel 7..46 (40), and the empty piece
        // after the final newline; each row ends with \r.
        QCOMPARE(rows.size(), 2 + 40 + 1);
        // The first row starts with a UTF-8 byte order mark.
        QVERIFY(rows[0].startsWith("\xEF\xBB\xBF# Model: QX7-KTA    429MHz,Channels: 7-46,"));
        // A loaded graph has no sweeps of its own: its statistics columns are empty.
        QCOMPARE(rows[2], "7,429.2500," + QByteArray::number(d.levels[0]) + ',' +
                              QByteArray::number(d.peaks[0]) + ",,,,,0\r");

        // The peak clear resets the average.
        QTest::mouseClick(page->findChild<QToolButton *>(airmonitornames::kPeakClearButton),
                          Qt::LeftButton);
        // Clearing the peaks also removes the average, so channel 10 has none.
        QCOMPARE(chart->average(10), std::nullopt);
    }

    // Saves a loaded time graph as CSV through Ctrl+E and the real save dialog.
    void timeGraphSavedAsCsvFromTheProgramFolder()
    {
        const QString path = m_dir.filePath(QStringLiteral("site B.AMT"));
        QCOMPARE(graphfile::save(path, timeGraph()), QString());
        QVERIFY(m_fixture->window->airMonitor().loadGraphDataFile(path));

        // The save dialog opens in the program's folder (writable here) with the file's name;
        // the user types a path of their own.
        QString folder;
        QString proposed;
        const QString csvPath = m_dir.filePath(QStringLiteral("samples.csv"));
        // onNextModal handles whichever modal opens next; anything other than a file dialog is
        // closed so that its event loop returns.
        onNextModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            folder = dialog->directory().canonicalPath();
            // fileNameEdit is the name field of Qt's widget-based file dialog; typing a full path
            // and pressing Return accepts the dialog.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            proposed = name->text();
            name->setText(csvPath);
            QTest::keyClick(name, Qt::Key_Return);
        });
        // Ctrl+E goes to the focused widget, or to the form when nothing has focus.
        key(Qt::Key_E, Qt::ControlModifier);
        // The dialog starts in the program folder and proposes the loaded file's name with .csv.
        QCOMPARE(folder, QDir(QCoreApplication::applicationDirPath()).canonicalPath());
        QCOMPARE(proposed, QStringLiteral("site B.csv"));

        // One row per sample measured, from sample 1.
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = csv.readAll().split('\n');
        // A header, a column row, samples 1..30 and the empty piece after the final newline make
        // 33 pieces; sample 0 is not written.
        QCOMPARE(rows.size(), 2 + 30 + 1);
        QCOMPARE(rows[0], "\xEF\xBB\xBF# Model: QX7-KTA    429MHz,Channels: 12-12,Memo: roof,"
                          "Date: 2026/12/13 5:00:00\r");
        QCOMPARE(rows[1], "Sample,Level [dBm]\r");
        QCOMPARE(rows[2], "1,-70\r");
        QCOMPARE(rows[3], "2,-110\r");
        QCOMPARE(rows[31], "30,-110\r");
        QCOMPARE(rows[32], "");
    }

    // A file whose Number is rewritten to 77 is refused. The message is answered OK, and the file
    // name field, the model choice, the page and the reload button stay as they were.
    void refusedFileChangesNothing()
    {
        const QString path = m_dir.filePath(QStringLiteral("bad.AMT"));
        QByteArray bytes = graphfile::newFileBytes(timeGraph());
        bytes.replace("Number=0", "Number=77");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        auto *file = m_form->findChild<QLineEdit *>(airmonitornames::kFileNameField);
        file->setText(QStringLiteral("keep"));
        const int model = m_fixture->modelList()->currentIndex();
        ModalAnswer ok(QStringLiteral("OK"));
        QVERIFY(!m_fixture->window->airMonitor().loadGraphDataFile(path));
        // The message the refusal shows must mention the Number key.
        QVERIFY(ok.text().contains(QStringLiteral("Number")));
        QCOMPARE(file->text(), QStringLiteral("keep"));
        QCOMPARE(m_fixture->modelList()->currentIndex(), model);
        QCOMPARE(tabs(mainwindownames::kAirMonitorPages)->currentIndex(),
                 int(TMainForm::FrequencyDomainPage));
        QVERIFY(!m_fixture->window->airMonitor().reloadButton()->isEnabled());
    }

    void aFileOfNeitherModeBringsItsModelToBothPages()
    {
        // A file of the 1216 MHz model (item 2, channels 2..20) that names neither mode, while
        // the 429 MHz model is chosen: its levels are shown over its model's channels.
        graphfile::GraphData d = frequencyGraph();
        d.number = 2;
        // Channels 2..20 are 19 channels, so 19 levels of -75.
        d.levels = QList<int>(19, -75);
        const QString path = writeFile(
            "other.AMF", graphfile::newFileBytes(d).replace("Mode=FreqMode", "Mode=Spectrum"));
        QVERIFY(m_fixture->window->airMonitor().loadGraphDataFile(path));

        FrequencyPage *page = m_fixture->window->airMonitor().frequencyPage();
        // The load switched the model list to item 2, and both pages take its range: the frequency
        // chart gets 2..20 with start and end at its ends, and the time channel list gets 19
        // entries starting at 2.
        QCOMPARE(m_fixture->modelList()->currentIndex(), 2);
        QCOMPARE(page->chart()->channelRange(), QCPRange(2, 20));
        QCOMPARE(page->chart()->level(2), -75.0);
        QCOMPARE(page->chart()->level(20), -75.0);
        QCOMPARE(page->startChannel(), 2);
        QCOMPARE(page->endChannel(), 20);
        auto *timeChannel = m_form->findChild<QComboBox *>(airmonitornames::kTimeChannelList);
        QCOMPARE(timeChannel->count(), 19);
        QCOMPARE(timeChannel->currentText(), QStringLiteral("2"));

        // Saved before "再読込", both pages' files read back as they were written.
        m_fixture->window->airMonitor().setFileChooser(
            [&](bool, const QString &, const QString &name, const QString &) {
                // Each save gets "again" plus the proposed name's last four characters (.AMF or
                // .AMT), so the two pages write separate files.
                return m_dir.filePath(QStringLiteral("again") + name.right(4));
            });
        // Saves from each page in turn, each page writing the file of its own mode.
        for (int tab : {TMainForm::FrequencyDomainPage, TMainForm::TimeDomainPage}) {
            tabs(mainwindownames::kAirMonitorPages)->setCurrentIndex(tab);
            m_fixture->window->airMonitor().saveGraphData();
        }
        for (const char *name : {"again.AMF", "again.AMT"}) {
            const auto back =
                graphfile::load(m_dir.filePath(QString::fromLatin1(name)), m_form->models());
            const auto *r = std::get_if<graphfile::GraphData>(&back);
            // On failure the message is the load error; r is dereferenced only when the load
            // returned data.
            QVERIFY2(r, r ? name : qPrintable(std::get<QString>(back)));
            QCOMPARE(r->number, 2);
            // Nothing is clamped when the files are read back.
            QCOMPARE(r->clamped, QStringList());
        }
    }

    void channelsOutsideTheListAreShownOnItsEnds()
    {
        // Typed into another tool's editable list: end channel 50 of a 429 MHz model.
        const QString path = writeFile(
            "typed.AMF", graphfile::newFileBytes(frequencyGraph()).replace("EndCh=20", "EndCh=50"));
        QVERIFY(m_fixture->window->airMonitor().loadGraphDataFile(path));
        // The page shows 46, and the Note panel reports the change as EndCh=50→46; a reload click
        // clears the note.
        QCOMPARE(m_fixture->window->airMonitor().frequencyPage()->endChannel(), 46);
        QCOMPARE(m_form->statusPanel(statuspanel::Note),
                 uiText(airmonitortexts::kChannelsClamped) + QStringLiteral("EndCh=50→46"));
        QTest::mouseClick(m_fixture->window->airMonitor().reloadButton(), Qt::LeftButton);
        QCOMPARE(m_form->statusPanel(statuspanel::Note), QString());
    }

    void droppedFileLoadsOnlyWhenAGraphFile()
    {
        // A lower-case .amt suffix; a .txt copy of the same file is the case that must be refused.
        const QString path = m_dir.filePath(QStringLiteral("drop.amt"));
        QCOMPARE(graphfile::save(path, timeGraph()), QString());
        QFile::copy(path, m_dir.filePath(QStringLiteral("drop.txt")));
        // Sends a drag-enter and then a drop straight to the form, and returns whether the
        // drag-enter was accepted.
        auto drop = [this](const QString &file) {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(file)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(m_form, &enter);
            QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(m_form, &event);
            // Lets any queued work from the drop run before the checks.
            QCoreApplication::processEvents();
            return enter.isAccepted();
        };
        QVERIFY(!drop(m_dir.filePath(QStringLiteral("drop.txt"))));
        QCOMPARE(tabs(mainwindownames::kAirMonitorPages)->currentIndex(),
                 int(TMainForm::FrequencyDomainPage));
        QVERIFY(drop(path));
        // The page switch may come after the drop's events, so the test waits for it.
        QTRY_COMPARE(tabs(mainwindownames::kAirMonitorPages)->currentIndex(),
                     int(TMainForm::TimeDomainPage));
        QCOMPARE(m_fixture->window->airMonitor().fileNameText(), QStringLiteral("drop"));
    }

private:
    QTabWidget *tabs(const char *name) const
    {
        return m_form->findChild<QTabWidget *>(QString::fromLatin1(name));
    }
    QToolButton *toolButton(const char *name) const
    {
        return m_form->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    /// A key to the focused widget, as the keyboard sends it.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        // Sends to the focused widget, or to the form when nothing has focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_form;
        QTest::keyClick(target, k, modifiers);
    }
    /// The middle of a widget in the window's coordinates, where the mouse events go.
    QPoint inWindow(QWidget *widget) const
    {
        // Maps the widget's centre into the form's coordinates, since the events are sent to the
        // form's window handle.
        return widget->mapTo(m_form, widget->rect().center());
    }
    /// A file of the test's folder holding `bytes`; its path.
    QString writeFile(const char *name, const QByteArray &bytes) const
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        // A failed open or short write only warns; the path is returned either way.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qWarning() << "could not write" << path;
        return path;
    }
    // The model list keeps item 0, the 429 MHz model chosen in init.
    void ModelChoiceStays() { QCOMPARE(m_fixture->modelList()->currentIndex(), 0); }
    /// A picture of the window for a look at the layout, when QX7_SHOT_DIR names a folder.
    void shot(const char *name)
    {
        const QString dir = qEnvironmentVariable("QX7_SHOT_DIR");
        // Without QX7_SHOT_DIR, nothing is saved.
        if (dir.isEmpty())
            return;
        QTest::qWait(200); // the charts' coalesced repaint
        m_form->grab().save(dir + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    }

    // One folder for the whole test object, so files from earlier tests remain in it; the pty,
    // module end and fixture are created in init and reset in cleanup.
    QTemporaryDir m_dir;
    std::unique_ptr<Pty> m_pty;
    std::unique_ptr<ModuleEnd> m_module;
    std::unique_ptr<FormFixture> m_fixture;
    TMainForm *m_form = nullptr;
};

// QTEST_MAIN builds the application and runs each private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(GraphData)
#include "graphdata_test.moc"
