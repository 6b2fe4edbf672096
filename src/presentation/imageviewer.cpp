/*
 * A tool window that shows one picture file. EMF and WMF files are drawn through
 * renderMetafileBytes, and their raw bytes and MIME type are kept for copying; any other file is
 * read with QImageReader. The toolbar's Open action and a click on the area both run ViewerOpen,
 * which shows the window if it is hidden and then calls openFile. Copy from the toolbar, the popup
 * or Ctrl+C hands on the kept metafile bytes if there are any, and otherwise the shown image.
 * Closing clears the area, the kept bytes and the title.
 */
#include "imageviewer.h"

#include "chartclipboard.h"
#include "imagearea.h"
#include "metafilerenderer.h"
#include "texts.h"
#include "windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QToolBar>
#include <QVBoxLayout>

namespace qx7 {

namespace pt = presentationtexts;

namespace {
// 64 MiB is 67,108,864 bytes. A larger metafile is not read, and the message shown gives its size
// instead.
constexpr qint64 kMaxMetafileBytes = 64 * 1024 * 1024;
}

ImageViewer::ImageViewer(QString programFolder, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("ImageViewer"));
    setWindowTitle(QString::fromUtf8(pt::kViewerCaption));

    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *exit = bar->addAction(QString::fromUtf8(pt::kViewerExit));
    exit->setObjectName(QStringLiteral("ExitAction"));
    exit->setToolTip(QString::fromUtf8(pt::kViewerExitHint));
    // Closing the window also empties it, through closeEvent.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QAction *open = bar->addAction(QString::fromUtf8(pt::kViewerOpen));
    open->setObjectName(QStringLiteral("OpenAction"));
    open->setToolTip(QString::fromUtf8(pt::kViewerOpenHint));
    connect(open, &QAction::triggered, this, &ImageViewer::ViewerOpen);
    QAction *copy = bar->addAction(QString::fromUtf8(pt::kViewerCopy));
    copy->setObjectName(QStringLiteral("CopyAction"));
    copy->setToolTip(QString::fromUtf8(pt::kViewerCopyHint));
    connect(copy, &QAction::triggered, this, &ImageViewer::ViewerCopy);

    m_popup = new QMenu(this);
    m_copyItem = m_popup->addAction(QString::fromUtf8(pt::kViewerCopyMenu));
    m_copyItem->setObjectName(QStringLiteral("CopyMenuItem"));
    m_copyItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_copyItem->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the widget makes Ctrl+C work anywhere in the window, not only while the
    // popup is open.
    addAction(m_copyItem);
    connect(m_copyItem, &QAction::triggered, this, &ImageViewer::ViewerCopy);

    m_area = new ImageArea;
    m_area->setObjectName(QStringLiteral("PictureArea"));
    m_area->setToolTip(QString::fromUtf8(pt::kViewerAreaHint));
    connect(m_area, &ImageArea::clicked, this, &ImageViewer::ViewerOpen);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_area, 1);
}

void ImageViewer::ShowImageViewer()
{
    // Every show restores the 892×525 start size and centres the window again, whatever size it
    // had last time.
    resize(kStartSize);
    centreOn(this, parentWidget());
    show();
    raise();
}

void ImageViewer::ViewerOpen()
{
    QFileDialog dialog(this, QString(), m_programFolder, QString::fromUtf8(pt::kViewerFilter));
    dialog.setObjectName(QStringLiteral("PictureOpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The window is shown before the file is opened, so a picture chosen while the viewer was
    // hidden appears in a visible window.
    if (!isVisible())
        ShowImageViewer();
    openFile(dialog.selectedFiles().constFirst());
}

bool ImageViewer::openFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Clearing these first means bytes from an earlier metafile are never copied after another
    // file has been chosen.
    m_metafile.clear();
    m_metafileMime.clear();
    if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            QMessageBox::warning(this, windowTitle(), file.errorString());
            return false;
        }
        // The title is set before reading, so a metafile that is too large or cannot be drawn
        // still names the window.
        setWindowTitle(QFileInfo(path).fileName());
        // Larger than any chart's metafile: not read in, so no file can fill the memory.
        RenderedMetafile rendered{
            {}, QStringLiteral("the file of %1 bytes is too large").arg(file.size())};
        if (file.size() <= kMaxMetafileBytes) {
            m_metafile = file.readAll();
            m_metafileMime =
                QString::fromLatin1(suffix == QLatin1String("emf") ? kEmfMimeType : kWmfMimeType);
            // The metafile itself is what a copy hands on; the drawing is only for the eye.
            rendered = renderMetafileBytes(m_metafile);
        }
        // A metafile that cannot be drawn shows its error in the area itself, in place of the
        // earlier picture.
        if (rendered.image.isNull()) {
            m_area->setMessage(QString::fromUtf8(pt::kViewerMetafileError)
                                   .arg(QFileInfo(path).fileName(), rendered.error));
            return false;
        }
        m_area->setImage(rendered.image);
        return true;
    }
    // QImageReader finds the format from the file. On failure, the earlier picture and title stay
    // as they were.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromUtf8(pt::kViewerUnreadable).arg(path) +
                                 QLatin1Char('\n') + reader.errorString());
        return false;
    }
    setWindowTitle(QFileInfo(path).fileName());
    m_area->setImage(image);
    return true;
}

void ImageViewer::ViewerCopy()
{
    // The metafile bytes come first, so the clipboard gets the vector picture under its MIME type.
    // The clipboard takes ownership of the QMimeData.
    if (!m_metafile.isEmpty()) {
        auto *mime = new QMimeData;
        mime->setData(m_metafileMime, m_metafile);
        QApplication::clipboard()->setMimeData(mime);
    } else if (!m_area->image().isNull()) {
        QApplication::clipboard()->setImage(m_area->image());
    }
}

bool ImageViewer::event(QEvent *event)
{
    // The window the viewer belongs to may hold the same key in its own popup (the graph
    // popup's copy): the two would cancel each other out as an ambiguous shortcut. While
    // the viewer is the active window the key is its own, taken as a plain key press.
    if (event->type() == QEvent::ShortcutOverride &&
        QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination()) == m_copyItem->shortcut()) {
        // Accepting ShortcutOverride makes Qt deliver the key to this widget as a key press
        // instead of matching shortcuts; keyPressEvent then does the copy.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ImageViewer::keyPressEvent(QKeyEvent *event)
{
    // This is the key the override above turned into a plain key press.
    if (QKeySequence(event->keyCombination()) == m_copyItem->shortcut()) {
        ViewerCopy();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ImageViewer::closeEvent(QCloseEvent *event)
{
    // Every close drops the picture, the metafile bytes and the file-name title, so the next show
    // starts empty.
    m_area->clear();
    m_metafile.clear();
    m_metafileMime.clear();
    setWindowTitle(QString::fromUtf8(pt::kViewerCaption));
    QWidget::closeEvent(event);
}

void ImageViewer::contextMenuEvent(QContextMenuEvent *event)
{
    // exec blocks until an item is chosen or the menu is dismissed.
    m_popup->exec(event->globalPos());
}

} // namespace qx7
