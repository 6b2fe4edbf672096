#pragma once

#include "installersettings.h"
#include "installpaths.h"

#include <QMessageBox>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qx7::install {

class PictureFrame;

/// The installer's only window: an introduction page, a folder page and one install attempt.
/// Everything it reads comes from the settings file beside the program at executablePath.
class InstallerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit InstallerWindow(const QString &executablePath, QWidget *parent = nullptr);

    const InstallerSettings &settings() const { return m_settings; }
    const InstallPaths &paths() const { return m_paths; }

public slots:
    void StartInstaller();
    void ShowIntroPage();
    void ShowFolderPage();
    void InstallFolder();
    void CancelInstall();

signals:
    /// The program's work is over: after its one install attempt, or when it was cancelled.
    void finished();

protected:
    /// Both are the window's only ways out to the user's desktop, so they can be replaced.
    virtual void showMessage(QMessageBox::Icon icon, const QString &text, const QString &detail);
    virtual void openFolder(const QString &folder);

    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void loadPicture();
    void showLines(const QStringList &lines);
    void endProgram();

    QString m_executablePath;
    InstallerSettings m_settings;
    InstallPaths m_paths;
    bool m_ended = false;

    QLabel *m_titleBar = nullptr;
    QPlainTextEdit *m_pageText = nullptr;
    PictureFrame *m_picture = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_installButton = nullptr;
    QCheckBox *m_openFolderCheck = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLabel *m_bottomLine = nullptr;
};

} // namespace qx7::install
