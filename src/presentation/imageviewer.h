#pragma once

#include <QByteArray>
#include <QWidget>

class QMenu;

namespace qx7 {

class ImageArea;

/// A small window that shows a saved chart picture. Every close empties it.
class ImageViewer : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize kStartSize{892, 525};

    ImageViewer(QString programFolder, QWidget *parent = nullptr);

    ImageArea *area() const { return m_area; }

    /// Sizes the viewer to its start size, centres it on its parent and shows it.
    void ShowImageViewer();
    /// Asks for a picture file and shows it.
    void ViewerOpen();
    /// Shows the file; false (with the reason shown) when it is not a picture.
    bool openFile(const QString &path);
    /// Puts the shown picture on the clipboard in its own format.
    void ViewerCopy();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString m_programFolder;
    ImageArea *m_area = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_copyItem = nullptr;
    QByteArray m_metafile;
    QString m_metafileMime;
};

} // namespace qx7
