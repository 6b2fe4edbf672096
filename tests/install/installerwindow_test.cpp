/*
 * Drives the installer window end to end through Qt Test. Before each case, init builds a
 * temporary home, a user-dirs file and an installer medium. Each test then writes an install.ini,
 * starts a RecordingWindow and clicks its buttons by object name. RecordingWindow turns message
 * boxes and folder opening into lists, so a test can check what the user would have been told and
 * which folder would have opened, with no dialog blocking it. Results are read back from the
 * copied files under the fake desktop, from the page text widget and from the finished signal. The
 * last case runs the installer built into the dist folder instead of the medium made here.
 */
#include "installerwindow.h"
#include "pictureframe.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

#include <sys/stat.h>

using qx7::install::InstallerWindow;
using qx7::install::PictureFrame;

namespace {

// The desktop is the one the user directories name, inside the test's own home folder.
constexpr char kUserDirs[] = "XDG_DESKTOP_DIR=\"$HOME/Arbeitsfläche\"\n";

// Overrides the two user-facing side effects so that a test runs without modal dialogs or a file
// manager, and keeps every call in order for later comparison.
class RecordingWindow : public InstallerWindow
{
public:
    using InstallerWindow::InstallerWindow;

    struct Message
    {
        QMessageBox::Icon icon;
        QString text;
        QString detail;
    };
    // Every showMessage call in order. Tests check its size to prove that exactly one message, or
    // none, was shown.
    QList<Message> messages;
    QStringList openedFolders;

protected:
    // Only records and returns at once, so the installation flow goes on where a real message box
    // would wait for the user.
    void showMessage(QMessageBox::Icon icon, const QString &text, const QString &detail) override
    {
        messages.append({icon, text, detail});
    }
    void openFolder(const QString &folder) override { openedFolders << folder; }
};

// Expected introduction page lines for the Japanese installer, with the folder to be created
// quoted on the fifth line. Tests pass "A/B", which is the DestinationFolder and the SourceFolder
// from writeSettings joined by a slash.
QStringList japaneseIntro(const QString &folder)
{
    return {QStringLiteral("Welcome to the QX-7 tools"),
            QStringLiteral(" "),
            QStringLiteral("----- インストールについて -----"),
            QStringLiteral("◇インストーラはお使いのコンピュータのデスクトップに"),
            QStringLiteral("\" ") + folder + QStringLiteral(" \"フォルダを作成します"),
            QStringLiteral("◇インストーラはレジストリーには何も登録しません"),
            QStringLiteral(" "),
            QStringLiteral("----- アンインストールについて -----"),
            QStringLiteral("◇デスクトップに作成されたフォルダを手動で削除して下さい")};
}

// Lists the files below folder, hidden ones included, as sorted paths relative to it, so a source
// tree and its copy compare as plain lists, e.g. "Help/index.html" for both.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Without QDir::System, special files such as the pipe made in one test are left out, so a
    // source-and-copy comparison covers only regular files; directories are not listed either.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

// Returns a marker instead of empty data when the file cannot be opened, so a missing copy never
// compares equal to an empty source file.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &path, const QByteArray &content)
{
    // Parent folders are created first, so callers can name nested paths such as
    // "B/Help/index.html" on a fresh medium.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

} // namespace

// QTest calls init before every slot, so each case starts from a fresh temporary root and sees no
// file another case left behind.
class InstallerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsOnTheIntroductionPage();
    void installsIntoTheDesktopFolderAndOpensIt();
    void europeShowsEnglishAndNeverOpensTheFolder();
    void missingSourceFolderFailsAndCopiesNothing();
    void backShowsTheIntroductionAgain();
    // Supplies the three ways of ending the dialog as numbers, which the switch in
    // cancelEndsWithoutCopying maps back to actions.
    void cancelEndsWithoutCopying_data();
    void cancelEndsWithoutCopying();
    void unknownPlaceLeavesOnlyCancel();
    void titlesAreShownAsWritten();
    void unloadablePictureIsReportedAndTheInstallerCarriesOn();
    void shippedInstallerCopiesTheDistributionFolder();

private:
    // Path inside the fake installer medium. An empty argument gives the medium folder itself.
    QString installer(const QString &relative = {}) const
    {
        return m_root->filePath(QStringLiteral("medium/") + relative);
    }
    // Path inside the desktop that kUserDirs names below the fake HOME set in init.
    QString desktop(const QString &relative = {}) const
    {
        return m_root->filePath(QStringLiteral("home/Arbeitsfläche/") + relative);
    }
    // Writes install.ini beside the installer. The place argument is a whole line such as
    // "Place=Europe", or empty to leave the key out.
    void writeSettings(const QByteArray &place, const QByteArray &image = "logo.png");
    std::unique_ptr<RecordingWindow> start(const QString &executable);
    // Starts the installer as if it were run from the medium, whose folder holds install.ini and
    // logo.png.
    std::unique_ptr<RecordingWindow> start() { return start(installer(QStringLiteral("install"))); }
    static QStringList pageLines(const QWidget &window);
    static QPushButton *button(const QWidget &window, const char *name);
    static void click(const QWidget &window, const char *name);

    // Replaced in init for each case. Resetting the pointer deletes the previous QTemporaryDir,
    // which removes its folder by default.
    std::unique_ptr<QTemporaryDir> m_root;
};

void InstallerWindowTest::init()
{
    // HOME and XDG_CONFIG_HOME are pointed into the temporary root before any window starts. The
    // desktop lookup therefore reads this case's user-dirs.dirs and never the real user's desktop.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    qputenv("HOME", QFile::encodeName(m_root->filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root->filePath(QStringLiteral("config"))));
    writeFile(m_root->filePath(QStringLiteral("config/user-dirs.dirs")), kUserDirs);

    QVERIFY(QDir().mkpath(installer()));
    QImage logo(32, 16, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QVERIFY(logo.save(installer(QStringLiteral("logo.png"))));
    // Source folder B gets a nested file so that the copy has to recurse into subfolders.
    writeFile(installer(QStringLiteral("B/qx7eval")), "program");
    writeFile(installer(QStringLiteral("B/Help/index.html")), "<html>");
    writeFile(installer(QStringLiteral("B/qx7eval.ini")), "[Main]\n");
    // As it comes off a read-only medium.
    QVERIFY(QFile::setPermissions(installer(QStringLiteral("B/qx7eval.ini")),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
}

void InstallerWindowTest::writeSettings(const QByteArray &place, const QByteArray &image)
{
    // Example: "Place=Europe" with image "logo.png" gives an [InstInfo] section with Place=Europe,
    // DestinationFolder=A, SourceFolder=B and Image=logo.png, so the installer targets
    // desktop/A/B.
    writeFile(installer(QStringLiteral("install.ini")),
              "[InstInfo]\n" + place +
                  "\nDestinationFolder=A\nSourceFolder=B\nIniFile=qx7eval.ini\nImage=" + image +
                  "\nTitle1=QX-7 Installer\nTitle4=QX-7 Evaluation Software\n"
                  "Title5=Welcome to the QX-7 tools\nTitle6=Press install\n");
}

std::unique_ptr<RecordingWindow> InstallerWindowTest::start(const QString &executable)
{
    // StartInstaller runs before show, so settings and page texts are in place when the window
    // first appears. The returned owner destroys the window when the case ends.
    auto window = std::make_unique<RecordingWindow>(executable);
    window->StartInstaller();
    window->show();
    return window;
}

QStringList InstallerWindowTest::pageLines(const QWidget &window)
{
    // The widget is looked up by object name and dereferenced at once, so a window without
    // "pageText" crashes the test instead of failing it.
    const QString text =
        window.findChild<QPlainTextEdit *>(QStringLiteral("pageText"))->toPlainText();
    // An empty page gives an empty list rather than one empty string, which is what
    // unknownPlaceLeavesOnlyCancel relies on.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

QPushButton *InstallerWindowTest::button(const QWidget &window, const char *name)
{
    // Returns null when no button has that object name.
    return window.findChild<QPushButton *>(QLatin1StringView(name));
}

void InstallerWindowTest::click(const QWidget &window, const char *name)
{
    QTest::mouseClick(button(window, name), Qt::LeftButton);
}

void InstallerWindowTest::startsOnTheIntroductionPage()
{
    // No "Place" key at all: the installer speaks Japanese.
    writeSettings("");
    const auto window = start();

    QCOMPARE(window->windowTitle(), QStringLiteral("プログラム\u3000インストーラ"));
    QCOMPARE(window->size(), QSize(526, 406));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("titleBar"))->text(),
             QStringLiteral("QX-7 Installer"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("bottomLine"))->text(),
             QStringLiteral("QX-7 Evaluation Software"));
    // The introduction names "A/B", the destination and source folders joined, and not a full
    // desktop path.
    QCOMPARE(pageLines(*window), japaneseIntro(QStringLiteral("A/B")));
    QCOMPARE(button(*window, "backButton")->text(), QStringLiteral("<\u3000戻る"));
    QCOMPARE(button(*window, "nextButton")->text(), QStringLiteral("  次へ\u3000>"));
    QCOMPARE(button(*window, "installButton")->text(), QStringLiteral("インストール"));
    QCOMPARE(button(*window, "cancelButton")->text(), QStringLiteral("キャンセル"));
    // On the first page only Next moves on. Install stays disabled until the folder page is shown.
    QVERIFY(!button(*window, "backButton")->isEnabled());
    QVERIFY(button(*window, "nextButton")->isEnabled());
    QVERIFY(!button(*window, "installButton")->isEnabled());
    const auto *openFolder = window->findChild<QCheckBox *>(QStringLiteral("openFolderCheck"));
    QCOMPARE(openFolder->text(), QStringLiteral("インストール先フォルダを開く"));
    QVERIFY(openFolder->isChecked());
    // The picture is named relative to the working directory, which is not the installer's
    // folder here: it is found beside the installer.
    QCOMPARE(window->findChild<PictureFrame *>()->image().size(), QSize(32, 16));
    QVERIFY(window->messages.isEmpty());
}

void InstallerWindowTest::installsIntoTheDesktopFolderAndOpensIt()
{
    writeSettings("");
    // A pipe cannot be copied; the user is told so, not only the log.
    QVERIFY(::mkfifo(QFile::encodeName(installer(QStringLiteral("B/modem"))).constData(), 0600) ==
            0);
    const auto window = start();
    // The spy is made after start, so it counts only the finishes caused by the clicks that
    // follow.
    QSignalSpy finished(window.get(), &InstallerWindow::finished);

    click(*window, "nextButton");
    // The folder page shows the full destination, desktop plus A/B, and ends with Title6 from the
    // settings.
    QCOMPARE(pageLines(*window),
             QStringList({QStringLiteral("------- インストール先フォルダ名 -------"),
                          desktop(QStringLiteral("A/B")), QStringLiteral(" "), QStringLiteral(" "),
                          QStringLiteral("Press install")}));
    QVERIFY(button(*window, "installButton")->isEnabled());
    QVERIFY(button(*window, "backButton")->isEnabled());
    QVERIFY(!button(*window, "nextButton")->isEnabled());

    click(*window, "installButton");

    // The desktop must hold only A, proving that nothing is written beside the destination folder.
    QCOMPARE(QDir(desktop()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("A")});
    QCOMPARE(filesBelow(desktop(QStringLiteral("A/B"))),
             filesBelow(installer(QStringLiteral("B"))));
    for (const QString &file : filesBelow(installer(QStringLiteral("B")))) {
        QCOMPARE(contentOf(desktop(QStringLiteral("A/B/") + file)),
                 contentOf(installer(QStringLiteral("B/") + file)));
    }
    // Qt's User flags describe access for the current process, which changes when the tests run
    // under another account, so they are masked off. The owner bits that remain show that the
    // read-only source became owner-writable in the copy.
    const QFile::Permissions settings =
        QFile::permissions(desktop(QStringLiteral("A/B/qx7eval.ini"))) &
        ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(settings, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QCOMPARE(window->messages.size(), 1);
    QCOMPARE(window->messages.at(0).icon, QMessageBox::Information);
    QCOMPARE(window->messages.at(0).text, QStringLiteral(" デスクトップにインストールされました "));
    // The only message is the success notice, and its detail must name the pipe that could not be
    // copied.
    QVERIFY2(window->messages.at(0).detail.contains(QStringLiteral("modem")),
             qPrintable(window->messages.at(0).detail));
    // The copied folder is opened once, finished is emitted once and the window hides after
    // installing.
    QCOMPARE(window->openedFolders, QStringList{desktop(QStringLiteral("A/B"))});
    QCOMPARE(finished.size(), 1);
    QVERIFY(!window->isVisible());
}

void InstallerWindowTest::europeShowsEnglishAndNeverOpensTheFolder()
{
    writeSettings("Place=Europe");
    const auto window = start();
    QSignalSpy finished(window.get(), &InstallerWindow::finished);

    QCOMPARE(pageLines(*window),
             QStringList({QStringLiteral("Welcome to the QX-7 tools"), QStringLiteral(" "),
                          QStringLiteral("----- About installation -----"),
                          QStringLiteral("The installer creates the following folder on the "
                                         "desktop of your computer."),
                          QStringLiteral("<A/B>"),
                          QStringLiteral("Nothing is written in the registry during installation."),
                          QStringLiteral(" "), QStringLiteral("----- About uninstallation -----"),
                          QStringLiteral("Remove the folder created at installation manually.")}));
    click(*window, "nextButton");
    QCOMPARE(pageLines(*window).first(), QStringLiteral("------- Install folder name -------"));
    // The box is still ticked in Europe, yet no folder is opened after installing, so the place
    // decides and not the box.
    QVERIFY(window->findChild<QCheckBox *>(QStringLiteral("openFolderCheck"))->isChecked());

    click(*window, "installButton");

    QVERIFY(QFileInfo(desktop(QStringLiteral("A/B/qx7eval"))).isFile());
    QCOMPARE(window->messages.size(), 1);
    QCOMPARE(window->messages.at(0).text, QStringLiteral("  Installation Completed !! "));
    QVERIFY(window->openedFolders.isEmpty());
    QCOMPARE(finished.size(), 1);
}

void InstallerWindowTest::missingSourceFolderFailsAndCopiesNothing()
{
    // Removing B before start leaves the source missing. Not even the desktop folder may be
    // created then.
    QVERIFY(QDir(installer(QStringLiteral("B"))).removeRecursively());
    writeSettings("Place=Japan");
    const auto window = start();
    QSignalSpy finished(window.get(), &InstallerWindow::finished);

    click(*window, "nextButton");
    click(*window, "installButton");

    QVERIFY(!QFileInfo::exists(desktop()));
    QCOMPARE(window->messages.size(), 1);
    QCOMPARE(window->messages.at(0).icon, QMessageBox::Warning);
    QCOMPARE(window->messages.at(0).text,
             QStringLiteral("\u3000失敗しました !! フォルダがありません\u3000"));
    // The warning's detail must carry the full path of the missing source folder.
    QVERIFY(window->messages.at(0).detail.contains(installer(QStringLiteral("B"))));
    QVERIFY(window->openedFolders.isEmpty());
    QCOMPARE(finished.size(), 1);
}

void InstallerWindowTest::backShowsTheIntroductionAgain()
{
    writeSettings("Place=Japan");
    const auto window = start();

    click(*window, "nextButton");
    click(*window, "backButton");

    QCOMPARE(pageLines(*window), japaneseIntro(QStringLiteral("A/B")));
    QVERIFY(!button(*window, "installButton")->isEnabled());
    QVERIFY(!button(*window, "backButton")->isEnabled());
    QVERIFY(button(*window, "nextButton")->isEnabled());
}

void InstallerWindowTest::cancelEndsWithoutCopying_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("window closed") << 1;
    QTest::newRow("escape key") << 2;
}

void InstallerWindowTest::cancelEndsWithoutCopying()
{
    QFETCH(int, way);
    writeSettings("Place=Japan");
    const auto window = start();
    QSignalSpy finished(window.get(), &InstallerWindow::finished);

    click(*window, "nextButton");
    switch (way) {
    case 0:
        click(*window, "cancelButton");
        break;
    case 1:
        window->close();
        break;
    default:
        // Key events reach only an active window, so the case waits for activation before pressing
        // Escape.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_Escape);
        break;
    }

    // Every way ends alike: one finished signal, a hidden window, no desktop folder and no
    // message.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!window->isVisible());
    QVERIFY(!QFileInfo::exists(desktop()));
    QVERIFY(window->messages.isEmpty());
}

void InstallerWindowTest::unknownPlaceLeavesOnlyCancel()
{
    writeSettings("Place=Mars");
    const auto window = start();
    QSignalSpy finished(window.get(), &InstallerWindow::finished);

    // An unrecognised place gives no page text and disables every navigation button.
    QVERIFY(pageLines(*window).isEmpty());
    for (const char *name : {"backButton", "nextButton", "installButton"}) {
        QVERIFY2(!button(*window, name)->isEnabled(), name);
    }
    // Not even a direct call gets past the missing texts.
    window->ShowFolderPage();
    window->InstallFolder();
    QVERIFY(pageLines(*window).isEmpty());
    QVERIFY(!QFileInfo::exists(desktop()));
    // finished stays at zero until Cancel, which is the only way out left.
    QCOMPARE(finished.size(), 0);

    QVERIFY(button(*window, "cancelButton")->isEnabled());
    click(*window, "cancelButton");
    // Cancel alone emits finished once and shows nothing.
    QCOMPARE(finished.size(), 1);
    QVERIFY(window->messages.isEmpty());
}

void InstallerWindowTest::titlesAreShownAsWritten()
{
    // These titles hold markup and entities that a rich text label would render. The test expects
    // them to be shown verbatim.
    const QString title1 = QStringLiteral("<b>QX-7</b> &amp; tools<br>installer");
    const QString title4 = QStringLiteral("<i>(c)</i> QX-7 &lt;lab&gt;");
    // Only Image and two titles are written, with no Place, so the window falls back to the
    // Japanese texts.
    writeFile(installer(QStringLiteral("install.ini")),
              "[InstInfo]\nImage=logo.png\nTitle1=" + title1.toUtf8() +
                  "\nTitle4=" + title4.toUtf8() + "\n");
    const auto window = start();

    for (const auto &[name, text] : {std::pair{"titleBar", title1}, {"bottomLine", title4}}) {
        const auto *label = window->findChild<QLabel *>(QLatin1StringView(name));
        QCOMPARE(label->text(), text);
        // Markup in a title would otherwise change what is shown and the window's layout.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

void InstallerWindowTest::unloadablePictureIsReportedAndTheInstallerCarriesOn()
{
    writeFile(installer(QStringLiteral("broken.png")), "not a picture");
    // Both a missing file and an undecodable one must give one warning naming the file and an
    // empty picture, while titles and page text stay as usual.
    for (const QByteArray &image : {QByteArray("missing.png"), QByteArray("broken.png")}) {
        writeSettings("Place=Japan", image);
        const auto window = start();

        QCOMPARE(window->messages.size(), 1);
        QCOMPARE(window->messages.at(0).icon, QMessageBox::Warning);
        QVERIFY2(window->messages.at(0).text.contains(QString::fromLatin1(image)),
                 qPrintable(window->messages.at(0).text));
        QVERIFY(window->findChild<PictureFrame *>()->image().isNull());
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("titleBar"))->text(),
                 QStringLiteral("QX-7 Installer"));
        QCOMPARE(pageLines(*window), japaneseIntro(QStringLiteral("A/B")));
    }
}

void InstallerWindowTest::shippedInstallerCopiesTheDistributionFolder()
{
    // Needs QX7_BINARY_DIR to point at the build tree. The dist installer reads its own
    // install.ini, so the expected folders are taken from its settings rather than assumed.
    const QString dist = qEnvironmentVariable("QX7_BINARY_DIR") + QStringLiteral("/dist/");
    QVERIFY(QFileInfo(dist + QStringLiteral("install")).isExecutable());
    const auto window = start(dist + QStringLiteral("install"));
    QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.value(0).text));
    QCOMPARE(window->settings().place, QStringLiteral("Japan"));
    QCOMPARE(window->settings().sourceFolder, QStringLiteral("QX7Eval"));

    click(*window, "nextButton");
    click(*window, "installButton");

    QCOMPARE(window->messages.size(), 1);
    QCOMPARE(window->messages.at(0).text, QStringLiteral(" デスクトップにインストールされました "));
    // Destination taken from the shipped settings, with the source folder QX7Eval inside it.
    const QString copied =
        desktop(window->settings().destinationFolder + QStringLiteral("/QX7Eval"));
    QCOMPARE(window->openedFolders, QStringList{copied});
    // Other tests may run the program there and leave working files, so only the program
    // itself is compared.
    QVERIFY(QFileInfo(copied + QStringLiteral("/qx7eval")).isExecutable());
    // A .gitkeep must not appear in the copy.
    QVERIFY(!QFileInfo::exists(copied + QStringLiteral("/.gitkeep")));
    QCOMPARE(contentOf(copied + QStringLiteral("/qx7eval")),
             contentOf(dist + QStringLiteral("QX7Eval/qx7eval")));
}

// Builds the application object that the widgets need, then runs every slot in order.
QTEST_MAIN(InstallerWindowTest)
#include "installerwindow_test.moc"
