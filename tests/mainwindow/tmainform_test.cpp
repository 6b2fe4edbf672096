/*
 * Integration tests for TMainForm built through FormFixture. Each test writes a settings file,
 * creates the window with either a pseudo-terminal path or a FakePort as its serial port, chooses
 * a model, and then drives buttons, keys and menus. ModuleEnd objects expect and answer bytes on
 * the module side of the terminal. ModalAnswer answers the boxes the window raises, and a
 * QTcpServer takes calls for LAN models. TimedReader records when each byte arrives while the
 * window blocks, and UrlCatcher records the URLs the window asks the desktop to open.
 */
#include "fakeport.h"

#include "formfixture.h"
#include "mainwindow/objectnames.h"

#include "airmonitor/channelplan.h"
#include "link/deviceserverlink.h"
#include "link/serialmoduleport.h"
#include "link/settingsfile.h"
#include "link/texts.h"
#include "mainwindow/comsettingsdialog.h"
#include "mainwindow/ipsettingsdialog.h"
#include "mainwindow/modelchoice.h"
#include "mainwindow/networknotice.h"
#include "mainwindow/texts.h"
#include "samples/messageboardpage.h"
#include "samples/samplesset.h"
#include "tools/commandpanel.h"
#include "tools/toolsset.h"
#include "widgets/latchbutton.h"
#include "widgets/led.h"
#include "widgets/warningbeep.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace qx7;
using namespace qx7::test;

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Reads the module side on a thread of its own, with the time each chunk arrived, while
/// the window blocks in its own waits.
class TimedReader
{
public:
    using Clock = std::chrono::steady_clock;
    // The reading thread polls with a 20 ms timeout, so it notices m_stop within that time, and it
    // stores each byte with the moment it was read. m_thread is declared last, so the mutex, the
    // vector and the flag exist before the thread starts.
    explicit TimedReader(int fd)
        : m_thread([this, fd] {
            while (!m_stop) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0)
                    continue;
                char buffer[256];
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n > 0) {
                    std::lock_guard lock(m_mutex);
                    for (ssize_t i = 0; i < n; ++i)
                        m_bytes.push_back({buffer[i], Clock::now()});
                }
            }
        })
    {}
    // Stops and joins the thread. The descriptor is not closed here; it belongs to the caller.
    ~TimedReader()
    {
        m_stop = true;
        m_thread.join();
    }
    QByteArray bytes()
    {
        std::lock_guard lock(m_mutex);
        QByteArray out;
        for (const auto &b : m_bytes)
            out.append(b.first);
        return out;
    }
    // Uses at(), so asking for a byte that has not arrived yet throws std::out_of_range.
    Clock::time_point timeOf(int index)
    {
        std::lock_guard lock(m_mutex);
        return m_bytes.at(index).second;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<char, Clock::time_point>> m_bytes;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

/// Takes the place of the desktop for one URL scheme while it lives.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // While this object lives, QDesktopServices passes every URL of the scheme to the open slot
    // instead of the desktop. The destructor removes the handler again.
    explicit UrlCatcher(const QString &scheme)
        : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(m_scheme); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }

private:
    QString m_scheme;
};

} // namespace

class TMainFormTest : public QObject
{
    Q_OBJECT

private slots:
    // selectModelQuietly, reached through the WindowHost interface, moves the list and the current
    // model without emitting modelChosen and without changing the caption. An index equal to the
    // list's count is out of range: the call returns false and leaves the selection as it was.
    void pagesReachTheWindowThroughTheirHost()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        TMainForm &form = f.create(std::make_unique<FakePort>());
        WindowHost &host = form;
        QSignalSpy chosen(&form, &TMainForm::modelChosen);
        f.chooseModel("QX7-USB    429MHz");
        QCOMPARE(chosen.count(), 1);
        const QString caption = form.windowTitle();

        const int other = f.modelList()->findText("QX7-USB    434MHz");
        QVERIFY(host.selectModelQuietly(other));
        QCOMPARE(f.modelList()->currentIndex(), other);
        QCOMPARE(form.models().CurrentModel().Name, QStringLiteral("QX7-USB    434MHz"));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(form.windowTitle(), caption);
        QVERIFY(!host.selectModelQuietly(f.modelList()->count()));
        QCOMPARE(f.modelList()->currentIndex(), other);

        // A panel set through the host reads back through the form, and the host's slot for the
        // top panel lies inside the TopPanel widget.
        host.setStatusPanel(statuspanel::Measurement, QStringLiteral("10"));
        QCOMPARE(form.statusPanel(statuspanel::Measurement), QStringLiteral("10"));
        QVERIFY(form.findChild<QWidget *>("TopPanel")->isAncestorOf(host.topPanelSlot()));
    }

    void statusPanelsShowTheLatestTextOfABurst()
    {
        // Responses set the panels many times between two screen refreshes: the window
        // answers with the latest text at once, and the panel shows it after the refresh.
        FormFixture f(FormFixture::iniFor("COM1"));
        TMainForm &form = f.create(std::make_unique<FakePort>());
        WindowHost &host = form;
        auto *value =
            form.findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(statuspanel::Value));
        auto *code = form.findChild<QLabel *>(
            QStringLiteral("StatusPanel%1").arg(statuspanel::ResponseCode));
        // Two hundred settings are made with no event loop running in between, so the labels can
        // lag behind.
        for (int i = 0; i < 100; ++i) {
            host.setStatusPanel(statuspanel::ResponseCode, QStringLiteral("Response > DT"));
            host.setStatusPanel(statuspanel::Value, QStringLiteral("Value > %1").arg(i));
        }
        QCOMPARE(form.statusPanel(statuspanel::Value), QStringLiteral("Value > 99"));
        QTRY_COMPARE(value->text(), QStringLiteral("Value > 99"));
        QCOMPARE(code->text(), QStringLiteral("Response > DT"));
        // An empty text takes the same path and clears the panel.
        host.setStatusPanel(statuspanel::Value, QString());
        QCOMPARE(form.statusPanel(statuspanel::Value), QString());
        QTRY_VERIFY(value->text().isEmpty());
    }

    void startsOnlyWithItsIcon()
    {
        FormFixture f(QByteArray(), false);
        // With an empty settings file, constructing the window throws StartupError, and the failed
        // start leaves the file empty.
        QVERIFY_THROWS_EXCEPTION(StartupError, TMainForm(f.programPath()));
        QFile ini(f.settingsPath());
        QVERIFY(ini.exists());
        QCOMPARE(ini.size(), 0);
    }

    void startupFailureNamesTheFileAndWhatIsWrong_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("detail");
        const QString app = QStringLiteral("Application");
        const QString key = QStringLiteral("AppIcon");
        // Multi-argument arg() puts "%1" back in place of %1, so the test function can fill in the
        // settings path later, while %2 and %3 become the section and the key. In the icon row %4
        // becomes "%2", which is later filled with the full path of gone.png.
        QTest::newRow("no file")
            << QByteArray()
            << QStringLiteral("設定ﾌｧｲﾙ %1 の [%2] に %3 がありません。").arg("%1", app, key);
        QTest::newRow("no key")
            << QByteArray("[Application]\nAppTitle=t\n")
            << QStringLiteral("設定ﾌｧｲﾙ %1 の [%2] に %3 がありません。").arg("%1", app, key);
        QTest::newRow("no icon") << QByteArray("[Application]\nAppIcon=gone.png\n")
                                 << QStringLiteral(
                                        "設定ﾌｧｲﾙ %1 の [%2] %3 が示すｱｲｺﾝ %4 を読み込めません。")
                                        .arg("%1", app, key, "%2");
        // A valid icon line followed by kMaxLines empty lines pushes the file past the line limit.
        QTest::newRow("absurd line count")
            << "[Application]\nAppIcon=qx7eval.png\n" + QByteArray(SettingsFile::kMaxLines, '\n')
            << QStringLiteral("設定ﾌｧｲﾙ %1 を使えません。%2")
                   .arg("%1", QStringLiteral("ﾌｧｲﾙの行数が多すぎます。"));
    }

    void startupFailureNamesTheFileAndWhatIsWrong()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, detail);
        FormFixture f(ini);
        // The thrown message goes to AppFailure::failUnhandled, and what that reports ends up in
        // f.failures.
        try {
            TMainForm form(f.programPath());
            QFAIL("the window started");
        } catch (const StartupError &e) {
            AppFailure::failUnhandled(QString::fromUtf8(e.what()));
        }
        // Example: for a settings file in /tmp/x, the icon row expects /tmp/x/gone.png. Both paths
        // are written with native separators.
        const QString folder = QFileInfo(f.settingsPath()).absolutePath() + '/';
        detail.replace("%1", QDir::toNativeSeparators(f.settingsPath()))
            .replace("%2", QDir::toNativeSeparators(folder + "gone.png"));
        // Exactly one failure is expected: a fixed header, a newline, then the detail.
        QCOMPARE(
            f.failures,
            QStringList{QStringLiteral("     ｱﾌﾟﾘｹｰｼｮﾝｴﾗｰが発生しました。ﾌﾟﾛｸﾞﾗﾑを終了します") +
                        '\n' + detail});
    }

    void missingKeysGiveTheirDefaults()
    {
        const QByteArray text = "[Application]\r\nAppIcon=qx7eval.png\r\n";
        FormFixture f(text);
        TMainForm &form = f.create();
        // The title is what the user reads (task bar, dialogs); the program keeps its name.
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Error!!"));
        QVERIFY(QApplication::applicationName() != QStringLiteral("Error!!"));
        // With only the icon key, Region is All, CpuPower is 1 and the list holds 48 models. The
        // caption is "Error !! for " followed by the model name.
        QCOMPARE(form.session().Region, QStringLiteral("All"));
        QCOMPARE(form.session().CpuPower, 1);
        QCOMPARE(f.modelList()->count(), 48);
        f.chooseModel("QX7-KTA    429MHz");
        QCOMPARE(form.windowTitle(), QStringLiteral("Error !! for QX7-KTA    429MHz"));
        // The file was written back as it was.
        QFile ini(f.settingsPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The comparison is byte for byte, carriage returns included.
        QCOMPARE(ini.readAll(), text);
    }

    void cautionGuardsTheWindow()
    {
        FormFixture f("[Application]\nAppIcon=qx7eval.png\n[Information]\ndestination=Japan\n");
        // Assembled and shown directly, the window stays disabled behind its caution dialog until
        // that dialog's OK is clicked.
        f.window = std::make_unique<MainWindowAssembly>(f.programPath());
        f.form = &f.window->form();
        TMainForm &form = *f.form;
        f.window->show();
        QVERIFY(!form.isEnabled());
        QVERIFY(!f.modelList()->isEnabled());
        QCOMPARE(form.windowTitle(), QStringLiteral("     QX-7"));
        QCOMPARE(form.cautionDialog()->destinationLine(),
                 QStringLiteral(" Place of destination : Japan"));
        // With destination Japan the model list holds 10 entries, against 48 when the key is
        // missing.
        QCOMPARE(f.modelList()->count(), 10);
        form.cautionDialog()->findChild<QPushButton *>("CautionOkButton")->click();
        QVERIFY(form.isEnabled());
        QVERIFY(f.modelList()->isEnabled());
        QVERIFY(!form.cautionDialog()->isVisible());
        // Asking for the port before a model is chosen brings the caution back.
        f.button("PortButton")->click();
        QVERIFY(form.cautionDialog()->isVisible());
        QVERIFY(!form.isEnabled());
    }

    void modelChoice_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("linkKind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("extraButtons");
        QTest::addColumn<int>("minCh");
        // LAN models link by TCP/IP and add "( Uses TCP/IP )" to the caption. Only the 1216 and
        // 1252 MHz rows show the SI and RR buttons, and MinCh depends on the model.
        QTest::newRow("LAN") << "QX7-LAN    429MHz"
                             << "TCP/IP"
                             << "QX-7 Test for QX7-LAN    429MHz ( Uses TCP/IP )" << false << 7;
        QTest::newRow("USB receive-only") << "QX7R-USB   434MHz"
                                          << "Normal"
                                          << "QX-7 Test for QX7R-USB   434MHz" << false << 0;
        QTest::newRow("1216 MHz") << "QX7-KTA   1216MHz"
                                  << "Normal"
                                  << "QX-7 Test for QX7-KTA   1216MHz" << true << 2;
        QTest::newRow("1252 MHz LAN")
            << "QX7R-LAN  1252MHz"
            << "TCP/IP"
            << "QX-7 Test for QX7R-LAN  1252MHz ( Uses TCP/IP )" << true << 2;
    }

    void modelChoice()
    {
        QFETCH(QString, model);
        FormFixture f(FormFixture::iniFor("COM1"));
        TMainForm &form = f.create();
        // The port-setting button stays disabled until a model is chosen.
        QVERIFY(!f.button("PortSetButton")->isEnabled());
        f.chooseModel(model);
        QTEST(form.session().LinkKind, "linkKind");
        QTEST(form.windowTitle(), "caption");
        CommandPanel *panel = f.window->tools().commandPanel();
        // QTEST compares each button's shown state with the row's extraButtons column.
        for (const char *code : {"SI", "RR"})
            QTEST(!panel->parameterButton(QString::fromLatin1(code))->isHidden(), "extraButtons");
        QTEST(form.models().CurrentModel().MinCh, "minCh");
        QVERIFY(f.button("PortButton")->isEnabled());
        QVERIFY(f.button("PortSetButton")->isEnabled());
        QCOMPARE(form.models().CurrentModel().Name, model);
    }

    void openSequenceWaitsForEachAnswer()
    {
        Pty pty;
        QVERIFY(pty.isValid());
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        QCOMPARE(f.button("PortButton")->text(), pty.slavePath() + QStringLiteral(" ﾎﾟｰﾄ"));
        ModuleEnd module(pty);
        f.button("PortButton")->click();

        // Each command is sent only after the answer to the one before it; silentFor checks that
        // nothing else goes out while an answer is missing.
        QVERIFY(module.expect("@MDCD\r\n"));
        QVERIFY(module.silentFor(300));
        module.answer("*MD=CD\r\n");
        QVERIFY(module.expect("@CH\r\n"));
        QVERIFY(module.silentFor(300));
        module.answer("*CH=0A\r\n");
        QVERIFY(module.expect("@EI\r\n"));
        module.answer("*EI=01\r\n");
        // The value after "=" is read as hex, so *CH=0A gives SavedChannel 10 and *EI=01 gives
        // SavedEquipmentId 1.
        QTRY_COMPARE(form.session().SavedEquipmentId, 1);
        QCOMPARE(form.session().SavedChannel, 10);
        QVERIFY(module.silentFor(100));

        QVERIFY(form.session().PortOpen);
        // Panel 0 names the port and a rate of 19200 bps.
        QCOMPARE(form.statusPanel(0),
                 QStringLiteral("Port: %1 / Rate: 19200 bps").arg(pty.slavePath()));
        QVERIFY(form.findChild<Led *>("PortLed")->isOn());
        QVERIFY(form.findChild<Led *>("DsrLed")->isOn());
        QVERIFY(!f.modelList()->isEnabled());
        QVERIFY(form.findChild<QTabWidget *>(mainwindownames::kPages)->isVisible());
        QVERIFY(form.findChild<LatchButton *>("CommandModeButton")->isLit());
        // The console shows what went out and what came back.
        QVERIFY(form.console()->screenText().contains("@MDCD\n*MD=CD\n@CH\n*CH=0A\n"));

        // A second click closes the port and undoes the open state: the LED goes off, panel 0
        // empties, the model list becomes usable again and the pages hide.
        f.button("PortButton")->click();
        QVERIFY(!form.session().PortOpen);
        QVERIFY(!form.findChild<Led *>("PortLed")->isOn());
        QVERIFY(form.statusPanel(0).isEmpty());
        QVERIFY(f.modelList()->isEnabled());
        QVERIFY(!form.findChild<QTabWidget *>(mainwindownames::kPages)->isVisible());
    }

    void hexScreenEchoesSentLineAsCodes()
    {
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModuleEnd module(pty);
        f.openAndCapture(module);

        // In hex mode the sent line shows as byte codes with its line end included, so "@CH\r\n"
        // becomes 4043480D0A, followed by a newline.
        form.console()->setHexScreen(true);
        form.console()->clearScreen();
        form.submitConsoleLine("@CH");
        QVERIFY(module.expect("@CH\r\n"));
        QTRY_COMPARE(form.console()->screenText(), QStringLiteral("4043480D0A\n"));
        module.answer("*CH=0A\r\n");
        // The answer's codes follow on the next line, with no newline after them.
        QTRY_COMPARE(form.console()->screenText(), QStringLiteral("4043480D0A\n2A43483D30410D0A"));
        // Panel 2 shows the answer's value 0A in hex and in decimal, and panel 1 shows its command
        // name.
        QTRY_COMPARE(form.statusPanel(2), QStringLiteral("Value > 0Ah ( 10 )"));
        QCOMPARE(form.statusPanel(1), QStringLiteral("Response > CH"));
        QCOMPARE(form.console()->history(), QStringList{"@CH"});
    }

    void binaryModeSendsEachKeyAsOneByte()
    {
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModuleEnd module(pty);
        f.openAndCapture(module);

        f.button("BinaryModeButton")->click();
        // The mode button sends "@MD BI", with a space, unlike the opening "@MDCD".
        QVERIFY(module.expect("@MD BI\r\n"));
        // Binary mode turns DTR on, hides the air-monitor page and locks the port and text-mode
        // buttons.
        QCOMPARE(form.engine().linkMode(), LinkMode::Binary);
        QVERIFY(!f.button("TextModeButton")->isEnabled());
        QVERIFY(form.findChild<Led *>("DtrLed")->isOn());
        QVERIFY(!form.findChild<QTabWidget *>(mainwindownames::kPages)
                     ->isTabVisible(TMainForm::AirMonitorPage));
        QVERIFY(!f.button("PortButton")->isEnabled());
        form.console()->clearScreen();

        auto *input = form.findChild<QComboBox *>("InputLine")->lineEdit();
        // A single key press sends one byte at once, with no line end, echoes it on the screen and
        // empties the input.
        QTest::keyClick(input, 'A');
        QVERIFY(module.expect("A"));
        QVERIFY(module.silentFor(100));
        QCOMPARE(form.console()->screenText(), QStringLiteral("A"));
        QVERIFY(input->text().isEmpty());
        // The text button does nothing outside command mode.
        f.button("TextModeButton")->setEnabled(true);
        f.button("TextModeButton")->click();
        QCOMPARE(form.engine().linkMode(), LinkMode::Binary);
    }

    void modeAnswerSwitchesOnlyAfterAConsoleCommand()
    {
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModuleEnd module(pty);
        f.openAndCapture(module);

        // After a mode button the module's answer changes nothing.
        f.button("CommandModeButton")->click();
        // The command-mode button sends "@MD CD" even when the link is already in command mode.
        QVERIFY(module.expect("@MD CD\r\n"));
        module.answer("*MD=TX\r\n");
        // The answer reaches the value panel, but the mode stays as it was.
        QTRY_COMPARE(form.statusPanel(2), QStringLiteral("Value > TX"));
        QCOMPARE(form.engine().linkMode(), LinkMode::Command);
        QVERIFY(form.findChild<LatchButton *>("CommandModeButton")->isLit());

        // After a console command the answer switches the whole screen.
        form.submitConsoleLine("@MD TX");
        QVERIFY(module.expect("@MD TX\r\n"));
        module.answer("*MD=TX\r\n");
        QTRY_COMPARE(form.engine().linkMode(), LinkMode::Text);
        QVERIFY(form.findChild<LatchButton *>("TextModeButton")->isLit());
        QVERIFY(!form.findChild<LatchButton *>("CommandModeButton")->isLit());
        QVERIFY(!f.button("BinaryModeButton")->isEnabled());
        QVERIFY(form.findChild<Led *>("DtrLed")->isOn());
        QVERIFY(!f.button("PortSetButton")->isEnabled());
        QCOMPARE(form.console()->history(), QStringList{"@MD TX"});

        // Leaving text mode switches at once, without waiting for an answer, and turns DTR off
        // again.
        f.button("CommandModeButton")->click();
        QVERIFY(module.expect("@MD CD\r\n"));
        QCOMPARE(form.engine().linkMode(), LinkMode::Command);
        QVERIFY(!form.findChild<Led *>("DtrLed")->isOn());
        QVERIFY(f.button("PortSetButton")->isEnabled());
    }

    void textModeConsoleShowsEveryCharacterOfALongStreamInOrder()
    {
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModuleEnd module(pty);
        f.openAndCapture(module);
        form.submitConsoleLine("@MD TX");
        QVERIFY(module.expect("@MD TX\r\n"));
        module.answer("*MD=TX\r\n");
        QTRY_COMPARE(form.engine().linkMode(), LinkMode::Text);

        // Everything put on the screen from here on, read back from its document (the
        // screen empties itself every 30 000 characters).
        form.console()->flushReceived();
        QTextDocument *doc =
            form.console()->findChild<QPlainTextEdit *>("ConsoleScreen")->document();
        QString shown;
        // Collects each insertion as text: the range runs from the change position over the added
        // characters, and paragraph separators are turned back into newlines. characterCount()
        // includes the final separator, which the clamp to count - 1 keeps out.
        connect(doc, &QTextDocument::contentsChange, this, [&](int at, int, int added) {
            QTextCursor range(doc);
            range.setPosition(at);
            // A cleared document reports its empty block as added.
            range.setPosition(std::min(at + added, doc->characterCount() - 1),
                              QTextCursor::KeepAnchor);
            shown += range.selectedText().replace(QChar::ParagraphSeparator, u'\n');
        });
        QByteArray stream;
        // Printable characters from the space onwards, cycling every 95, except that every 64th
        // step is a CRLF. For example, i = 0 gives ' ', i = 63 gives "\r\n" and i = 64 gives '`'.
        for (int i = 0; stream.size() < 100000; ++i)
            stream += (i % 64 == 63) ? QByteArray("\r\n") : QByteArray(1, char(' ' + i % 95));
        stream.truncate(100000);
        // Written from another thread because the write waits whenever the terminal buffer is
        // full, and only the event loop on this thread empties it.
        std::thread writer([&] { pty.write(stream); });
        const QString expected =
            QString::fromLatin1(stream).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Waits up to 20 seconds for at least as many characters as expected, then joins the
        // writer before comparing.
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= expected.size(), 20000);
        writer.join();
        QCOMPARE(shown, expected);
    }

    void closeBoxGivesTheModuleItsValuesBack()
    {
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModuleEnd module(pty);
        f.openAndCapture(module);
        // The module side must be quiet first, so the reader sees only what closing sends.
        QVERIFY(module.silentFor(100));

        TimedReader reader(pty.masterFd());
        form.close();
        // Closing gives the module back the channel and id that were read when the port opened, 0A
        // and 01.
        const QByteArray expected = "@CH0A\r\n@EI01\r\n";
        QTRY_COMPARE(reader.bytes(), expected);
        // Index 6 is the newline that ends "@CH0A\r\n", and index 7 is the '@' of the next
        // command. The second command must go out at least 200 ms after the first one ended.
        const auto gap = reader.timeOf(7) - reader.timeOf(6);
        QVERIFY(gap >= std::chrono::milliseconds(200));
        QTRY_VERIFY(!form.port()->isOpen());
    }

    void closeMenuEndsWithoutWritingBack()
    {
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModuleEnd module(pty);
        f.openAndCapture(module);
        QVERIFY(module.silentFor(100));

        QAction *menuClose = form.findChild<QAction *>("CloseMenuItem");
        // Ctrl+Q ends without sending the saved values back, so nothing reaches the module for 600
        // ms.
        QCOMPARE(menuClose->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        menuClose->trigger();
        f.close();
        QVERIFY(module.silentFor(600));
        // Clears the quit request that the menu item left, so it does not carry into later tests.
        FormFixture::clearQuitRequest();
    }

    void helpMenuOpensTheHelpFolder()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        TMainForm &form = f.create();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // File URLs are caught here, so the folder is not actually opened.
        UrlCatcher desktop(QStringLiteral("file"));

        QMenuBar *bar = form.menuBar();
        auto *entry = form.findChild<QAction *>("HelpFolderMenuItem");
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("ﾍﾙﾌﾟﾌｫﾙﾀﾞｰを開く"));
        auto *helpMenu = qobject_cast<QMenu *>(entry->parent());
        QVERIFY(helpMenu);
        // The menu is opened and its entry clicked with the mouse, rather than by triggering the
        // action.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(helpMenu->menuAction()).center());
        QTRY_VERIFY(helpMenu->isVisible());
        QTest::mouseClick(helpMenu, Qt::LeftButton, {}, helpMenu->actionGeometry(entry).center());
        QTRY_COMPARE(desktop.opened.size(), 1);
        // The URL is the program folder followed by Help.
        QCOMPARE(desktop.opened.first(), QUrl::fromLocalFile(form.programFolder() + "Help"));
    }

    void lanModelDrivesTheDeviceServerPin()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        Pty pty;
        // The settings name the loopback server as the device server's address and port.
        FormFixture f(FormFixture::iniFor(pty.slavePath(),
                                          "RemoteAddress=127.0.0.1\nPortNumber=" +
                                              QByteArray::number(server.serverPort()) + "\n"));
        TMainForm &form = f.create();
        f.chooseModel("QX7-LAN    429MHz");
        ModuleEnd module(pty);

        // Answers with OK the box that opening a LAN port raises; the settings already hold the
        // address.
        ModalAnswer ok("OK");
        f.button("PortButton")->click();
        QTRY_VERIFY(ok.answered());
        QVERIFY(module.expect("@MDCD\r\n"));
        QTRY_VERIFY(server.hasPendingConnections());
        QTcpSocket *peer = server.nextPendingConnection();
        const QByteArray off = QByteArray::fromHex("1B0200000000000000");
        const QByteArray on = QByteArray::fromHex("1B0200000002000000");
        QByteArray pins;
        // Opening sends the pin-off packet before the module has answered. pins gathers everything
        // read from the peer so far.
        QTRY_COMPARE((pins += peer->readAll()), off);
        QVERIFY(form.console()->screenText().contains(QStringLiteral("XPortが接続されました")));
        // A working connection raises no network notice.
        QVERIFY(!form.networkNotice()->isVisible());

        module.answer("*MD=CD\r\n");
        QVERIFY(module.expect("@CH\r\n"));
        module.answer("*CH=0A\r\n");
        QVERIFY(module.expect("@EI\r\n"));
        module.answer("*EI=01\r\n");
        QTRY_COMPARE(form.session().SavedEquipmentId, 1);

        f.button("TextModeButton")->click();
        // The module's answer to the opening "@MDCD" set the line off once more.
        QTRY_COMPARE((pins += peer->readAll()), off + off + on);
        QVERIFY(module.expect("@MD TX\r\n"));
        f.button("CommandModeButton")->click();
        // Going back to command mode sends one more pin-off packet.
        QTRY_COMPARE((pins += peer->readAll()), off + off + on + off);
        QVERIFY(module.expect("@MD CD\r\n"));

        // Closing the port ends the control connection.
        f.button("PortButton")->click();
        // The link is already closed when the click returns; the peer sees the close only after
        // events run.
        QVERIFY(!form.link().deviceServer()->isConnected());
        QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
    }

    void lanPinThatCannotBeSetLosesTheLink()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath(),
                                          "RemoteAddress=127.0.0.1\nPortNumber=" +
                                              QByteArray::number(server.serverPort()) + "\n"));
        TMainForm &form = f.create();
        f.chooseModel("QX7-LAN    429MHz");
        ModuleEnd module(pty);
        ModalAnswer ok("OK");
        f.button("PortButton")->click();
        QVERIFY(module.expect("@MDCD\r\n"));
        QTRY_VERIFY(server.hasPendingConnections());
        // The server drops the control connection right after the open began.
        server.nextPendingConnection()->close();
        QTRY_VERIFY(form.console()->screenText().contains(QStringLiteral("XPort切断されました")));

        f.button("TextModeButton")->click();
        // Setting the pin for text mode fails. Its message appears exactly once on the console,
        // the mode is not entered, and the port closes with panel 0 showing the link as cut.
        QCOMPARE(form.console()->screenText().count(QStringLiteral(
                     "XPortの制御ﾋﾟﾝを設定できませんでした。XPortとの接続が切れています。")),
                 1);
        QVERIFY(!form.findChild<LatchButton *>("TextModeButton")->isLit());
        QVERIFY(!form.findChild<Led *>("DtrLed")->isOn());
        QVERIFY(!form.findChild<Led *>("PortLed")->isOn());
        QCOMPARE(form.statusPanel(0),
                 QStringLiteral("ﾎﾟｰﾄ: %1 / 接続が切れました").arg(pty.slavePath()));
        // The same message also comes in a box. Unlike a network error, it records no failure and
        // sends nothing more to the module.
        QTRY_COMPARE(ok.text(), QStringLiteral("XPortの制御ﾋﾟﾝを設定できませんでした。"
                                               "XPortとの接続が切れています。"));
        QVERIFY(!form.session().PortOpen);
        QVERIFY(module.silentFor(200));
        QVERIFY(f.failures.isEmpty());
    }

    void lanCancelLeavesEverythingClosed()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7R-LAN   434MHz");
        // Without a PortNumber key the remote port is 30704.
        QCOMPARE(form.ipSettingsDialog()->remotePort(), QStringLiteral("30704"));
        ModalAnswer cancel(QStringLiteral("ｷｬﾝｾﾙ"));
        f.button("PortButton")->click();
        // Cancelling the address dialog opens neither the serial port nor the TCP connection.
        QVERIFY(cancel.answered());
        QVERIFY(!form.port()->isOpen());
        ModuleEnd module(pty);
        QVERIFY(module.silentFor(200));
        QVERIFY(!server.hasPendingConnections());
    }

    void airMonitorSavesAndRestoresChannelAndId()
    {
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModuleEnd module(pty);
        f.openAndCapture(module);
        auto *pages = form.findChild<QTabWidget *>(mainwindownames::kPages);

        // Going to the samples sends nothing; their sub-page decides the screen.
        pages->setCurrentIndex(TMainForm::SamplesPage);
        QVERIFY(module.silentFor(200));
        QCOMPARE(form.engine().screenMode(), ScreenMode::ControlAndTest);
        form.findChild<QTabWidget *>(mainwindownames::kSamplesPages)
            ->setCurrentIndex(TMainForm::TransferPage);
        QCOMPARE(form.engine().screenMode(), ScreenMode::Transfer);

        pages->setCurrentIndex(TMainForm::AirMonitorPage);
        // The air-monitor page selects the frequency view and the wide width and expects no frame
        // yet. It queries the channel and the id, then sets the id to FF.
        QCOMPARE(form.engine().screenMode(), ScreenMode::FrequencyDomain);
        QCOMPARE(form.width(), TMainForm::kWideWidth);
        QCOMPARE(form.engine().expectedFrame(), FrameKind::None);
        QVERIFY(module.expect("@CH\r\n"));
        module.answer("*CH=05\r\n");
        QVERIFY(module.expect("@EI\r\n"));
        module.answer("*EI=07\r\n");
        QVERIFY(module.expect("@EIFF\r\n"));
        module.answer("*EI=FF\r\n");
        QTRY_COMPARE(form.statusPanel(2), QStringLiteral("Value > FFh ( 255 )"));
        // The channel read on entry, 05, is kept. Leaving the page writes 05 and the id 07 back,
        // in that order.
        QCOMPARE(form.session().SavedChannel, 5);

        pages->setCurrentIndex(TMainForm::ControlPage);
        QCOMPARE(form.engine().screenMode(), ScreenMode::ControlAndTest);
        QCOMPARE(form.width(), TMainForm::kNarrowWidth);
        QVERIFY(module.expect("@CH05\r\n"));
        module.answer("*CH=05\r\n");
        QVERIFY(module.expect("@EI07\r\n"));
        QCOMPARE(form.session().SourceNumberRefresh, 0);
    }

    void receiveOnlyModelCannotSendSamples()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        auto fake = std::make_unique<FakePort>();
        TMainForm &form = f.create(std::move(fake));
        QWidget *boardSend = f.window->samples().messageBoard()->sendButton();
        f.chooseModel("QX7R-USB   434MHz");
        f.button("PortButton")->click();
        auto *samples = form.findChild<QTabWidget *>(mainwindownames::kSamplesPages);
        form.findChild<QTabWidget *>(mainwindownames::kPages)
            ->setCurrentIndex(TMainForm::SamplesPage);
        QVERIFY(boardSend->isEnabled());

        ModalAnswer ok("OK");
        // Entering the transfer page and then the message board each raise the receive-only
        // message, two boxes in all. The board's send button is disabled, and the screen mode
        // still follows the page.
        samples->setCurrentIndex(TMainForm::TransferPage);
        QCOMPARE(form.engine().screenMode(), ScreenMode::Transfer);
        samples->setCurrentIndex(TMainForm::MessageBoardPage);
        QCOMPARE(ok.answers(), 2);
        QCOMPARE(ok.text(), QStringLiteral("受信専用ﾓﾃﾞﾙなので送信できません。"));
        QVERIFY(!boardSend->isEnabled());
        QCOMPARE(form.engine().screenMode(), ScreenMode::MessageBoard);
    }

    void dsrLossAndLineErrorsAreReported()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        auto owned = std::make_unique<FakePort>();
        FakePort *port = owned.get();
        TMainForm &form = f.create(std::move(owned));
        f.chooseModel("QX7-USB    429MHz");
        f.button("PortButton")->click();
        QTRY_VERIFY(form.session().PortOpen);
        QVERIFY(form.findChild<Led *>("DsrLed")->isOn());
        form.console()->clearScreen();

        // Losing DSR turns its LED off and prints a message, but the port stays open.
        port->dropDsr();
        QVERIFY(!form.findChild<Led *>("DsrLed")->isOn());
        QCOMPARE(form.console()->screenText(),
                 QStringLiteral("DSR信号エラーです。接続を確認して下さい。") + QLatin1Char('\n'));
        QVERIFY(port->isOpen());

        form.console()->clearScreen();
        // The messages come out in the order framing, break, overflow, not in the order the flags
        // were combined.
        emit port->lineErrors(LineError::Break | LineError::Framing | LineError::InputOverflow);
        QCOMPARE(form.console()->screenText(),
                 QStringLiteral("ﾌﾚｰﾐﾝｸﾞｴﾗｰが発生しました。") + '\n' +
                     QStringLiteral("ﾊｰﾄﾞｳｪｱがﾌﾞﾚｰｸ状態を検知しました。") + '\n' +
                     QStringLiteral("入力ﾊﾞｯﾌｧがｵｰﾊﾞｰﾌﾛｰしました。") + '\n');
    }

    void openingWithoutDsrKeepsThePortForTheNextPress()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        auto owned = std::make_unique<FakePort>();
        FakePort *port = owned.get();
        // The port opens, but DSR is absent.
        port->dsrOn = false;
        TMainForm &form = f.create(std::move(owned));
        f.chooseModel("QX7-USB    429MHz");
        ModalAnswer ok("OK");
        f.button("PortButton")->click();
        QTRY_VERIFY(ok.answered());
        QCOMPARE(ok.text(), QStringLiteral("ﾎﾟｰﾄを開く事が出来ません。ﾊｰﾄﾞｳｪｱをﾁｪｯｸして下さい｡"));
        QVERIFY(!form.findChild<Led *>("PortLed")->isOn());
        QVERIFY(!form.session().PortOpen);
        // The port is left open with nothing written to it. The next press closes it without
        // opening it again, so opened stays 1.
        QVERIFY(port->isOpen());
        QVERIFY(port->written.isEmpty());
        f.button("PortButton")->click();
        QVERIFY(!port->isOpen());
        QCOMPARE(port->opened, 1);
    }

    void lostModuleIsShownInABoxOnceAndTheLinkOpensAgain()
    {
        auto pty = std::make_unique<Pty>();
        const QString path = pty->slavePath();
        FormFixture f(FormFixture::iniFor(path));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModuleEnd module(*pty);
        f.openAndCapture(module);
        form.console()->clearScreen();
        auto *dsr = form.findChild<Led *>("DsrLed");
        auto *cts = form.findChild<Led *>("CtsLed");
        QVERIFY(dsr->isOn() && cts->isOn());
        int beeps = 0;
        // Counts warning beeps instead of sounding them. The previous sound is returned here and
        // put back further down.
        const auto sound = setWarningBeepSound([&beeps] { ++beeps; });

        // The module end hangs up, as an unplugged adapter does.
        const QString line =
            QStringLiteral("ﾎﾟｰﾄ %1 との接続が切れました。接続を確認して下さい。").arg(path);
        ModalAnswer ok("OK");
        // Destroying pty takes the module end away while the port is open.
        pty.reset();
        QTRY_VERIFY(ok.answered());
        // One box with one line and one beep. The LEDs and panels show the link as lost, and the
        // model list is usable again.
        QCOMPARE(ok.texts(), QStringList{line});
        QCOMPARE(beeps, 1);
        QVERIFY(!form.findChild<Led *>("PortLed")->isOn());
        QVERIFY(!dsr->isOn());
        QVERIFY(!cts->isOn());
        QCOMPARE(form.statusPanel(0), QStringLiteral("ﾎﾟｰﾄ: %1 / 接続が切れました").arg(path));
        QVERIFY(!form.session().PortOpen);
        QVERIFY(!form.link().deviceOpen());
        QVERIFY(!form.findChild<QTabWidget *>(mainwindownames::kPages)->isVisible());
        QVERIFY(f.modelList()->isEnabled());
        // Once: nothing more comes of the closed device.
        QTest::qWait(300);
        QCOMPARE(ok.answers(), 1);
        QCOMPARE(beeps, 1);
        setWarningBeepSound(sound);
        QVERIFY(f.failures.isEmpty());

        // The module is back (on another device): the port button opens the link again,
        // and the console, shown again, still has the line.
        Pty again;
        // The new device path is set directly on the link, without the settings dialog.
        form.link().setPortSettings(PortSettings{again.slavePath()});
        ModuleEnd back(again);
        f.button("PortButton")->click();
        QVERIFY(back.expect("@MDCD\r\n"));
        QVERIFY(form.findChild<Led *>("PortLed")->isOn());
        QVERIFY(dsr->isOn());
        QVERIFY(form.console()->isVisible());
        // The lost-link line is still the first line on the console.
        QVERIFY(form.console()->screenText().startsWith(line + '\n'));
    }

    void reopeningAfterPortSettingsStartsAfresh()
    {
        Pty pty;
        FormFixture f(FormFixture::iniFor(pty.slavePath()));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModuleEnd module(pty);
        f.button("PortButton")->click();
        QVERIFY(module.expect("@MDCD\r\n")); // never answered: the line rate was wrong
        {
            // OK answers the box raised by the port-setting click. Leaving the scope removes the
            // answer helper before the next press, and that press starts again from "@MDCD".
            ModalAnswer ok("OK");
            f.button("PortSetButton")->click();
            QVERIFY(ok.answered());
        }
        f.button("PortButton")->click();
        QVERIFY(module.expect("@MDCD\r\n"));
        module.answer("*MD=CD\r\n");
        QVERIFY(module.expect("@CH\r\n"));
        module.answer("*CH=0A\r\n");
        QVERIFY(module.expect("@EI\r\n"));
        QVERIFY(form.session().PortOpen);
    }

    void portThatCannotOpenIsReported()
    {
        // A device path that does not exist cannot be opened.
        FormFixture f(FormFixture::iniFor("/dev/qx7-no-such-port"));
        TMainForm &form = f.create();
        f.chooseModel("QX7-USB    429MHz");
        ModalAnswer ok("OK");
        f.button("PortButton")->click();
        QTRY_VERIFY(ok.answered());
        QCOMPARE(ok.text(),
                 QStringLiteral("COMﾎﾟｰﾄを開く事が出来ません。ﾊﾟﾗﾒｰﾀをﾁｪｯｸして下さい。"));
        QVERIFY(!form.session().PortOpen);
    }

    void refusedPermissionNamesTheGroup()
    {
        FormFixture f(FormFixture::iniFor("ttyUSB0"));
        auto owned = std::make_unique<FakePort>();
        owned->refusePermission = true;
        TMainForm &form = f.create(std::move(owned));
        f.chooseModel("QX7-USB    429MHz");
        ModalAnswer ok("OK");
        f.button("PortButton")->click();
        // Refused permission adds a second line naming the port and the group that
        // FakePort::accessGroup returns.
        QCOMPARE(ok.text(),
                 QStringLiteral("COMﾎﾟｰﾄを開く事が出来ません。ﾊﾟﾗﾒｰﾀをﾁｪｯｸして下さい。") + '\n' +
                     QStringLiteral("%1 を使う権限がありません。ﾕｰｻﾞｰをｸﾞﾙｰﾌﾟ \"%2\" "
                                    "に加えてから、ﾛｸﾞｲﾝし直して下さい。")
                         .arg("ttyUSB0", "dialout"));
        QVERIFY(!form.session().PortOpen);
    }

    void portSettingsDialogAppliesAndSaves()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        TMainForm &form = f.create(std::make_unique<FakePort>());
        f.chooseModel("QX7-USB    429MHz");
        ModalAnswer ok("OK");
        bool lockedUntilEnabled = false;
        // Posted before the dialog opens, it runs inside the dialog's modal loop, edits the fields
        // and presses save.
        QTimer::singleShot(0, &form, [&] {
            auto *dialog = qobject_cast<ComSettingsDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("COM port setup dialog"));
            auto *parity = dialog->findChild<QComboBox *>("ParityList");
            // Parity stays locked until the edit check box is ticked.
            lockedUntilEnabled = !parity->isEnabled();
            dialog->findChild<QCheckBox *>("EditEnableCheck")->setChecked(true);
            parity->setCurrentText("Even");
            dialog->findChild<QComboBox *>("PortList")->setCurrentText("/dev/pts/99");
            dialog->findChild<QPushButton *>("ComSaveButton")->click();
        });
        f.button("PortSetButton")->click();
        QVERIFY(lockedUntilEnabled);
        // Two boxes are answered in the course of the save.
        QCOMPARE(ok.answers(), 2);
        QCOMPARE(form.portSettings().port, QStringLiteral("/dev/pts/99"));
        QCOMPARE(form.portSettings().parity, QStringLiteral("Even"));
        QCOMPARE(f.button("PortButton")->text(), "/dev/pts/99" + QStringLiteral(" ﾎﾟｰﾄ"));
        QFile ini(f.settingsPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        // The file is written with LF line ends and still starts with the [Application] section
        // the fixture wrote.
        QVERIFY(text.contains("Port=/dev/pts/99\n"));
        QVERIFY(text.contains("Parity=Even\n"));
        QVERIFY(text.startsWith("[Application]\nFormCaption=QX-7 Test\n"));
    }

    void failedSaveIsReportedAndLeavesTheFile_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QByteArray>("appended");
        QTest::addColumn<QString>("reason");
        // A Shift_JIS file holding a line in UTF-8 cannot move to UTF-8 without damage.
        const QByteArray mixed = "Memo=" + QStringEncoder("Shift_JIS")(QStringLiteral("評価")) +
                                 "\nNote=" + QStringLiteral("受信ﾃｽﾄ").toUtf8() + "\n";
        // The port name typed in the test holds ü, which this Shift_JIS file cannot store.
        QTest::newRow("value the encoding cannot hold")
            << FormFixture::iniFor("COM1", mixed) << QByteArray()
            << QStringLiteral(
                   "入力された値は、このﾌｧｲﾙの文字ｺｰﾄﾞ (Shift_JIS) では保存できません。");
        // Appending kMaxLines empty lines pushes the file past the line limit, so any save fails.
        QTest::newRow("file grown to an absurd line count")
            << FormFixture::iniFor("COM1") << QByteArray(SettingsFile::kMaxLines, '\n')
            << QStringLiteral("ﾌｧｲﾙの行数が多すぎます。");
    }

    void failedSaveIsReportedAndLeavesTheFile()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QByteArray, appended);
        QFETCH(QString, reason);
        FormFixture f(ini);
        TMainForm &form = f.create(std::make_unique<FakePort>());
        f.chooseModel("QX7-USB    429MHz");
        QFile file(f.settingsPath());
        QVERIFY(file.open(QIODevice::Append));
        file.write(appended);
        file.close();
        // The file as it stands after the append; it is compared again at the end.
        const QByteArray before = readAll(f.settingsPath());

        ModalAnswer ok("OK");
        QTimer::singleShot(0, &form, [&] {
            auto *dialog = qobject_cast<ComSettingsDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *port = dialog->findChild<QComboBox *>("PortList");
            port->lineEdit()->selectAll();
            QTest::keyClicks(port->lineEdit(), QStringLiteral("/dev/tty"));
            // The ü goes in between the ASCII parts, giving "/dev/tty", then ü, then "SB0".
            QTest::sendKeyEvent(QTest::Click, port->lineEdit(), Qt::Key_Udiaeresis,
                                QStringLiteral("ü"), Qt::NoModifier);
            QTest::keyClicks(port->lineEdit(), QStringLiteral("SB0"));
            QTest::mouseClick(dialog->findChild<QPushButton *>("ComSaveButton"), Qt::LeftButton);
        });
        f.button("PortSetButton")->click();
        // The message, then the dialog that stayed open.
        QCOMPARE(ok.answers(), 2);
        QCOMPARE(ok.text(), QStringLiteral("設定ﾌｧｲﾙに保存できませんでした。") + '\n' +
                                QDir::toNativeSeparators(f.settingsPath()) + '\n' + reason);
        // The new port is still applied in memory, while the file stays byte for byte as before.
        QCOMPARE(form.portSettings().port, QStringLiteral("/dev/ttyüSB0"));
        QCOMPARE(readAll(f.settingsPath()), before);
    }

    void failedAddressSaveKeepsTheDialogOpen()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        FormFixture f(FormFixture::iniFor(
            "COM1", "PortNumber=" + QByteArray::number(server.serverPort()) + "\n"));
        TMainForm &form = f.create(std::make_unique<FakePort>());
        f.chooseModel("QX7-LAN    434MHz");
        QFile file(f.settingsPath());
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray(SettingsFile::kMaxLines, '\n'));
        file.close();
        const QByteArray before = readAll(f.settingsPath());

        QString message;
        bool stayedOpen = false;
        QTimer::singleShot(0, &form, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QTest::keyClicks(dialog->findChild<QLineEdit *>("RemoteAddressEdit"),
                             QStringLiteral("127.0.0.1"));
            // Posted before save is clicked, so it runs in the error box's loop, records its text
            // and presses Ok.
            QTimer::singleShot(0, dialog, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    message = box->text();
                    box->button(QMessageBox::Ok)->click();
                }
            });
            QTest::mouseClick(dialog->findChild<QPushButton *>("IpSaveButton"), Qt::LeftButton);
            // Read right after save returns: the dialog is still visible after the failed save,
            // and is then cancelled.
            stayedOpen = dialog->isVisible();
            QTest::mouseClick(dialog->findChild<QPushButton *>("IpCancelButton"), Qt::LeftButton);
        });
        f.button("PortButton")->click();
        QCOMPARE(message, QStringLiteral("設定ﾌｧｲﾙに保存できませんでした。") + '\n' +
                              QDir::toNativeSeparators(f.settingsPath()) + '\n' +
                              QStringLiteral("ﾌｧｲﾙの行数が多すぎます。"));
        QVERIFY(stayedOpen);
        // Cancelling after the failure leaves the port closed and the file unchanged.
        QVERIFY(!form.session().PortOpen);
        QCOMPARE(readAll(f.settingsPath()), before);
    }

    void savedDeviceServerAddressIsUsedAndKept()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        Pty pty;
        FormFixture f(FormFixture::iniFor(
            pty.slavePath(), "PortNumber=" + QByteArray::number(server.serverPort()) + "\n"));
        TMainForm &form = f.create();
        f.chooseModel("QX7-LAN    434MHz");
        QTimer::singleShot(0, &form, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            // The settings give a port number but no address, so the field starts empty.
            QVERIFY(dialog->findChild<QLineEdit *>("RemoteAddressEdit")->text().isEmpty());
            dialog->findChild<QLineEdit *>("RemoteAddressEdit")->setText("127.0.0.1");
            dialog->findChild<QPushButton *>("IpSaveButton")->click();
        });
        f.button("PortButton")->click();
        // The control connection is up when the click returns, while the port opening and the
        // server's accept are waited for.
        QVERIFY(form.link().deviceServer()->isConnected());
        QTRY_VERIFY(form.session().PortOpen);
        QTRY_VERIFY(server.hasPendingConnections());
        QFile ini(f.settingsPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("RemoteAddress=127.0.0.1\n"));

        // An error of the connection ends the program after the notice.
        emit form.link().deviceServer()->networkError(QStringLiteral("test"));
        QVERIFY(form.networkNotice()->isVisible());
        QCOMPARE(form.networkNotice()->firstLine(), QStringLiteral(" ﾈｯﾄﾜｰｸｴﾗｰが発生しました!! "));
        QCOMPARE(form.networkNotice()->secondLine(), QStringLiteral(" ｱﾌﾟﾘｹｰｼｮﾝを終了します｡ "));
        // f.failures receives a single empty entry once the notice has run.
        QTRY_COMPARE(f.failures, QStringList{QString()});
    }

    void pagesDecidePanelsWidthAndKeys()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        TMainForm &form = f.create(std::make_unique<FakePort>());
        // Plain widgets are set as the route and command panels so their visibility can be read.
        auto *route = new QWidget;
        auto *commands = new QWidget;
        form.setRoutePanel(route);
        form.setCommandPanel(commands);
        f.chooseModel("QX7-USB    429MHz");
        f.button("PortButton")->click();
        // After opening, the route panel shows, and F5 switches to the command panel.
        QTRY_VERIFY(route->isVisible());
        QVERIFY(!commands->isVisible());
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F5);
        QVERIFY(commands->isVisible());

        // F7 belongs to the console while its page is shown.
        form.console()->putData("text");
        QTest::keyClick(&form, Qt::Key_F7);
        // On the console page F7 cleared the console.
        QVERIFY(form.console()->screenText().isEmpty());

        auto *pages = form.findChild<QTabWidget *>(mainwindownames::kPages);
        auto *air = form.findChild<QTabWidget *>(mainwindownames::kAirMonitorPages);
        air->setCurrentIndex(TMainForm::TimeDomainPage);
        pages->setCurrentIndex(TMainForm::AirMonitorPage);
        // On the time-domain view both panels hide, the COM port menu is disabled and F7 leaves
        // the console alone. The frequency view brings the route panel back.
        QCOMPARE(form.engine().screenMode(), ScreenMode::TimeDomain);
        QVERIFY(!route->isVisible());
        QVERIFY(!commands->isVisible());
        QVERIFY(!form.findChild<QAction *>("ComPortMenuItem")->isEnabled());
        form.console()->putData("text");
        QTest::keyClick(&form, Qt::Key_F7);
        QCOMPARE(form.console()->screenText(), QStringLiteral("text"));
        air->setCurrentIndex(TMainForm::FrequencyDomainPage);
        QCOMPARE(form.engine().screenMode(), ScreenMode::FrequencyDomain);
        QVERIFY(route->isVisible());

        // Back on the console page the width follows the extended-functions switch.
        form.findChild<QPushButton *>("ExtendedSwitch")->click();
        pages->setCurrentIndex(TMainForm::ControlPage);
        QCOMPARE(form.width(), TMainForm::kWideWidth);
        QVERIFY(form.toolsContainer()->isVisible());
        QVERIFY(form.findChild<QAction *>("ComPortMenuItem")->isEnabled());

        // Closing the port hides the route panel and the pages.
        f.button("PortButton")->click();
        QVERIFY(!route->isVisible());
        QVERIFY(!pages->isVisible());
    }

    void extendedSwitchSetsTheWidth()
    {
        FormFixture f(FormFixture::iniFor("COM1"));
        TMainForm &form = f.create();
        // The window starts at kStartWidth. The switch toggles between the wide and narrow widths,
        // and its label changes with each click.
        QCOMPARE(form.width(), TMainForm::kStartWidth);
        auto *extended = form.findChild<QPushButton *>("ExtendedSwitch");
        QCOMPARE(extended->text(), QStringLiteral("開く"));
        extended->click();
        QCOMPARE(form.width(), TMainForm::kWideWidth);
        // Widening records the window's position.
        QVERIFY(form.positionRecorded());
        QCOMPARE(extended->text(), QStringLiteral("閉じる"));
        extended->click();
        QCOMPARE(form.width(), TMainForm::kNarrowWidth);
    }
};

QTEST_MAIN(TMainFormTest)
#include "tmainform_test.moc"
