/*
 * Builds the installer's single fixed-size window and drives it through an introduction page, a
 * folder page and one copy attempt. The constructor only lays out the controls. StartInstaller
 * must be called afterwards to read the settings file, derive the paths, load the picture and show
 * the first page, because every page slot reads m_settings and m_paths. Back and Next switch
 * between ShowIntroPage and ShowFolderPage, and each of those sets which buttons are enabled.
 * InstallFolder runs copyToDesktop in one blocking call and reports the outcome. Install, Cancel,
 * the cancel shortcut and closing the window all pass through endProgram, which emits finished at
 * most once.
 */
#include "installerwindow.h"

#include "desktopinstall.h"
#include "installlog.h"
#include "installpages.h"
#include "pictureframe.h"
#include "texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace qx7::install {

namespace {

// Client area of the window; the constructor passes it to setFixedSize, so the user cannot resize
// the window and the layout below always has this space.
constexpr QSize kClientSize(526, 406);
constexpr int kTitleBarHeight = 40;
constexpr QColor kTitleBarColour(0x1f, 0x3f, 0x7f);
constexpr QColor kTitleTextColour(0xff, 0xff, 0xff);
// The classic desktop background, which the page text has always been shown on.
constexpr QColor kPageColour(0x3a, 0x6e, 0xa5);
constexpr QColor kPageTextColour(0xff, 0xff, 0xff);
// Multiplies the Install button's point size; for example, a 9-point font becomes 12.6 points.
constexpr qreal kInstallFontScale = 1.4;

// Auto-default is turned off, so a button that gets focus does not also become the default button
// for Enter.
QPushButton *makeButton(QStringView text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text.toString(), parent);
    button->setObjectName(QLatin1StringView(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// CustomizeWindowHint drops the default decorations, so only the title and the close button are
// added back.
InstallerWindow::InstallerWindow(const QString &executablePath, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_executablePath(executablePath)
{
    setWindowTitle(installtexts::kWindowCaption.toString());
    setFixedSize(kClientSize);
    buildControls();
    // Centres the window on its screen's available area. screen() can be null, and then the window
    // keeps its default position.
    if (const QScreen *display = screen()) {
        move(display->availableGeometry().center() - rect().center());
    }
    // The platform's Cancel key sequence ends the program in the same way as the Cancel button.
    new QShortcut(QKeySequence::Cancel, this, this, &InstallerWindow::CancelInstall);
}

void InstallerWindow::buildControls()
{
    m_titleBar = new QLabel(this);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    // Plain text, so markup in Title1 from the settings file is shown as typed.
    m_titleBar->setTextFormat(Qt::PlainText);
    m_titleBar->setAlignment(Qt::AlignCenter);
    m_titleBar->setFixedHeight(kTitleBarHeight);
    // Without auto-fill the label would not paint the Window colour set in its palette.
    m_titleBar->setAutoFillBackground(true);
    QPalette titlePalette = m_titleBar->palette();
    titlePalette.setColor(QPalette::Window, kTitleBarColour);
    titlePalette.setColor(QPalette::WindowText, kTitleTextColour);
    m_titleBar->setPalette(titlePalette);
    QFont titleFont = m_titleBar->font();
    titleFont.setBold(true);
    m_titleBar->setFont(titleFont);

    m_pageText = new QPlainTextEdit(this);
    m_pageText->setObjectName(QStringLiteral("pageText"));
    m_pageText->setReadOnly(true);
    // The page text never takes focus, so the keyboard stays on the buttons.
    m_pageText->setFocusPolicy(Qt::NoFocus);
    QPalette pagePalette = m_pageText->palette();
    pagePalette.setColor(QPalette::Base, kPageColour);
    pagePalette.setColor(QPalette::Text, kPageTextColour);
    m_pageText->setPalette(pagePalette);

    m_picture = new PictureFrame(this);
    m_picture->setObjectName(QStringLiteral("picture"));

    m_backButton = makeButton(installtexts::kBackButton, "backButton", this);
    m_nextButton = makeButton(installtexts::kNextButton, "nextButton", this);
    m_installButton = makeButton(installtexts::kInstallButton, "installButton", this);
    QFont installFont = m_installButton->font();
    installFont.setBold(true);
    installFont.setPointSizeF(installFont.pointSizeF() * kInstallFontScale);
    m_installButton->setFont(installFont);
    // Sets the minimum height after the font is enlarged, at one and a half times the new hint;
    // for example, a hint of 30 gives 45.
    m_installButton->setMinimumHeight(m_installButton->sizeHint().height() * 3 / 2);
    m_openFolderCheck = new QCheckBox(installtexts::kOpenFolderCheck.toString(), this);
    m_openFolderCheck->setObjectName(QStringLiteral("openFolderCheck"));
    // Starts checked. InstallFolder reads it only for Place::Japan.
    m_openFolderCheck->setChecked(true);
    m_cancelButton = makeButton(installtexts::kCancelButton, "cancelButton", this);

    m_bottomLine = new QLabel(this);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    m_bottomLine->setTextFormat(Qt::PlainText);
    m_bottomLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *pageButtons = new QHBoxLayout;
    pageButtons->addWidget(m_backButton);
    pageButtons->addWidget(m_nextButton);
    auto *buttons = new QVBoxLayout;
    buttons->addLayout(pageButtons);
    buttons->addWidget(m_installButton);
    buttons->addWidget(m_openFolderCheck);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto *lower = new QHBoxLayout;
    lower->addWidget(m_picture, 1);
    lower->addLayout(buttons);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 4);
    body->setSpacing(6);
    body->addWidget(m_pageText, 1);
    body->addLayout(lower, 1);
    body->addWidget(m_bottomLine);
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(m_titleBar);
    window->addLayout(body);

    // Back and Install stay disabled until the folder page is shown. StartInstaller's call to
    // ShowIntroPage sets these states again.
    m_backButton->setEnabled(false);
    m_installButton->setEnabled(false);
    m_nextButton->setFocus();

    connect(m_backButton, &QPushButton::clicked, this, &InstallerWindow::ShowIntroPage);
    connect(m_nextButton, &QPushButton::clicked, this, &InstallerWindow::ShowFolderPage);
    connect(m_installButton, &QPushButton::clicked, this, &InstallerWindow::InstallFolder);
    connect(m_cancelButton, &QPushButton::clicked, this, &InstallerWindow::CancelInstall);
}

void InstallerWindow::StartInstaller()
{
    const QString settingsPath = settingsPathFor(m_executablePath);
    m_settings = InstallerSettings::load(settingsPath);
    // The paths depend on the settings, the folder holding the program and the user's desktop, so
    // the settings must be loaded first.
    m_paths =
        InstallPaths::derive(m_settings, installerFolderOf(m_executablePath), userDesktopFolder());
    qCDebug(lcInstall) << "settings" << settingsPath << "source" << m_paths.sourcePath << "target"
                       << m_paths.copiedFolder;
    // Loads the picture before the first page appears, so its modal warning, if any, comes before
    // the page text.
    loadPicture();
    m_titleBar->setText(m_settings.title1);
    m_bottomLine->setText(m_settings.title4);
    ShowIntroPage();
}

void InstallerWindow::loadPicture()
{
    const QString path = resolvePicturePath(m_settings.image, m_paths.installerFolder);
    QImageReader reader(path);
    // Applies the orientation stored in the image file, so photos are not shown rotated.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Without its picture the installer still does its work; the user only learns why the
        // frame stays empty.
        showMessage(
            QMessageBox::Warning,
            installtexts::kPictureError.toString().arg(m_settings.image, reader.errorString()), {});
    }
    m_picture->setImage(image);
}

void InstallerWindow::showLines(const QStringList &lines)
{
    m_pageText->setPlainText(lines.join(u'\n'));
}

void InstallerWindow::ShowIntroPage()
{
    showLines(introPageLines(m_settings));
    // For an unknown place the page is blank, because introPageLines returns no lines. Next stays
    // disabled, so the user can only cancel.
    const bool known = m_settings.placeKind() != Place::Unknown;
    if (!known) {
        qCWarning(lcInstall) << "unknown Place" << m_settings.place << "- nothing to show";
    }
    m_installButton->setEnabled(false);
    m_backButton->setEnabled(false);
    m_nextButton->setEnabled(known);
}

void InstallerWindow::ShowFolderPage()
{
    // The slot is public and can be reached without Next, so it checks the place again.
    if (m_settings.placeKind() == Place::Unknown) {
        return;
    }
    showLines(folderPageLines(m_settings, m_paths));
    m_installButton->setEnabled(true);
    m_backButton->setEnabled(true);
    m_nextButton->setEnabled(false);
}

void InstallerWindow::InstallFolder()
{
    const Place place = m_settings.placeKind();
    // m_ended blocks a second attempt once the program has ended.
    if (place == Place::Unknown || m_ended) {
        return;
    }
    // The buttons are never enabled again, because endProgram follows whatever the outcome.
    for (QPushButton *button : {m_backButton, m_nextButton, m_installButton, m_cancelButton}) {
        button->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Blocks until the copy ends; the wait cursor covers exactly this call.
    const CopyOutcome outcome = copyToDesktop(m_settings, m_paths);
    QApplication::restoreOverrideCursor();

    if (outcome.ok) {
        // A detail appears only when entries were skipped. For example, skipped {"a/pipe",
        // "b/loop"} fills kNotCopied's placeholder with "a/pipe, b/loop".
        const QString detail = outcome.skipped.isEmpty()
                                   ? QString()
                                   : installtexts::kNotCopied.toString().arg(
                                         outcome.skipped.join(QStringLiteral(", ")));
        showMessage(QMessageBox::Information, installedMessage(place), detail);
        // Only the Japanese flow offers to open the copied folder.
        if (place == Place::Japan && m_openFolderCheck->isChecked()) {
            openFolder(m_paths.copiedFolder);
        }
    } else {
        // The detail names where the copy stopped, such as "path: reason".
        showMessage(QMessageBox::Warning, failedMessage(place),
                    outcome.failedPath + QStringLiteral(": ") + outcome.reason);
    }
    endProgram();
}

void InstallerWindow::CancelInstall()
{
    endProgram();
}

void InstallerWindow::showMessage(QMessageBox::Icon icon, const QString &text,
                                  const QString &detail)
{
    // Modal box parented to the window; exec returns only after the user presses OK.
    QMessageBox box(icon, installtexts::kApplicationTitle.toString(), text, QMessageBox::Ok, this);
    box.setInformativeText(detail);
    box.exec();
}

void InstallerWindow::openFolder(const QString &folder)
{
    // openUrl returns false when no handler opens the folder. This is only logged, because the
    // install has already succeeded.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        qCWarning(lcInstall) << "no file manager opened" << folder;
    }
}

void InstallerWindow::endProgram()
{
    // close() calls closeEvent, which calls endProgram again. Setting m_ended before close() ends
    // that recursion and keeps finished from being emitted twice.
    if (m_ended) {
        return;
    }
    m_ended = true;
    emit finished();
    close();
}

void InstallerWindow::closeEvent(QCloseEvent *event)
{
    endProgram();
    // The close is always accepted, so the window cannot stay open after finished.
    event->accept();
}

} // namespace qx7::install
