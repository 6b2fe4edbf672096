/*
 * Drives the real main window on its air monitor page through keyboard shortcuts and checks the
 * image viewer, the clipboard picture type dialog and printing to PDF. init creates a
 * pseudo-terminal, a FormFixture whose INI points at that terminal, chooses a model, opens the
 * port with a ModuleEnd and clicks the air monitor tab. Each test presses a shortcut with key()
 * and, before that, registers an onNextModal handler that fills in or dismisses whatever modal
 * dialog the shortcut opens. cleanup destroys the fixture before the terminal it was given.
 */
#include "formfixture.h"

#include "mainwindow/objectnames.h"
#include "pdfreader.h"
#include "picturecompare.h"

#include "airmonitor/airmonitormenu.h"
#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/presentationintegration.h"
#include "mainwindow/toolsintegration.h"
#include "presentation/imageviewer.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

using namespace qx7;
using namespace qx7::test;

/// Chart pictures, the printer and the image viewer as the user meets them in the main
/// window showing the air monitor, on a display whose windows have no frames (as under an
/// X server without a window manager; the test's platform is set up so).
class PresentationWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The terminal is created first because the fixture's INI is built from its slave path.
        m_pty = std::make_unique<Pty>();
        m_fixture = std::make_unique<FormFixture>(FormFixture::iniFor(m_pty->slavePath()));
        m_form = &m_fixture->create();
        m_fixture->chooseModel(QStringLiteral("QX7-KTA    429MHz"));
        ModuleEnd module(*m_pty);
        m_fixture->openAndCapture(module);
        // The form must be the active window, or the later shortcut key presses reach nothing.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        auto *tabs = m_form->findChild<QTabWidget *>(mainwindownames::kPages);
        QTabBar *bar = tabs->tabBar();
        // Clicking the tab's centre switches pages the way a user does, through the tab bar's own
        // handling, not through setCurrentIndex.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->tabRect(TMainForm::AirMonitorPage).center());
        QCOMPARE(tabs->currentIndex(), int(TMainForm::AirMonitorPage));
    }

    void cleanup()
    {
        // The fixture goes first, in reverse order of creation, so the form it made is gone before
        // its terminal closes.
        m_fixture.reset();
        m_pty.reset();
    }

    // The viewer beside the air monitor: its tool buttons' hints, a picture opened through
    // "Open folder", and Ctrl+C copying that picture while the viewer is the active window
    // (the graph popup holds Ctrl+C as well).
    void viewerCopiesItsPictureWithItsOwnKey()
    {
        // A single solid colour makes the exact image comparison after the clipboard round trip
        // meaningful.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 40));
        const QString path = QDir(m_form->programFolder()).filePath(QStringLiteral("seen.bmp"));
        QVERIFY(picture.save(path));

        key(Qt::Key_I, Qt::ControlModifier);
        ImageViewer *viewer = m_fixture->window->presentation().imageViewer();
        QVERIFY(viewer->isVisible());
        auto *bar = viewer->findChild<QToolBar *>();
        QVERIFY(bar);
        QStringList hints;
        for (QAction *a : bar->actions())
            hints << bar->widgetForAction(a)->toolTip();
        // The hints come out in toolbar order, which is why action 1 below is "Open folder".
        QCOMPARE(hints, QStringList({"Exit", "Open folder", "Copy to clipboard  Ctrl+C"}));

        // The handler has to be in place before the click that opens the dialog. Modals other than
        // a file dialog are left alone.
        onNextModal([&path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return;
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, &QDialog::accept);
        });
        QTest::mouseClick(bar->widgetForAction(bar->actions().at(1)), Qt::LeftButton);
        // The title changes only once the picture has loaded after the dialog has been accepted,
        // so the check is retried.
        QTRY_COMPARE(viewer->windowTitle(), QStringLiteral("seen.bmp"));

        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        // An empty clipboard keeps an image left from earlier from passing the comparison.
        QApplication::clipboard()->clear();
        // The spy shows that Ctrl+C went to the viewer: the graph popup also binds Ctrl+C and must
        // not fire.
        QSignalSpy chartCopy(m_fixture->window->airMonitor().popupMenu(),
                             &AirMonitorMenu::copyRequested);
        key(Qt::Key_C, Qt::ControlModifier);
        // The clipboard may return another pixel format, so both sides are compared as RGB32.
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
        QCOMPARE(chartCopy.size(), 0);
        viewer->close();
    }

    // The dialog's own placement guesses a title bar where no window has a frame.
    void imageTypeDialogOpensCentredOnTheWindow()
    {
        // The point stays null until the handler has run, and QTRY_VERIFY waits on that.
        QPoint centre;
        onNextModal([&centre](QWidget *typeDialog) {
            centre = typeDialog->geometry().center();
            typeDialog->close();
            // The file dialog that follows the type dialog is rejected. Its handler is registered
            // from a zero-delay timer, after this handler has returned.
            QTimer::singleShot(0, [] {
                onNextModal([](QWidget *modal) {
                    if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                        QMetaObject::invokeMethod(dialog, &QDialog::reject);
                });
            });
        });
        key(Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(!centre.isNull());
        const QPoint off = centre - m_form->geometry().center();
        // Allows two pixels in total of rounding between the dialog's centre and the form's
        // centre.
        QVERIFY2(off.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
    }

    // Ctrl+P printed to a PDF file, as the print dialog offers it: the header line, then the
    // chart as large as the page allows below it, looking as it does on screen.
    void printedPageHoldsTheChart()
    {
        FrequencyChart *chart = m_fixture->window->airMonitor().frequencyPage()->chart();
        // A title line and two coloured level bars give the chart content that a blank page could
        // not match.
        chart->setTitleLine(1, QStringLiteral("User Memo: printed"));
        chart->setLevel(20, -80, Qt::blue);
        chart->setLevel(12, -45, QColor(255, 0, 255));
        // The immediate replot makes the grab below show the new title and levels.
        chart->replot(QCustomPlot::rpImmediateRefresh);
        const QImage screen = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);

        const QString path = QDir(m_form->programFolder()).filePath(QStringLiteral("graph.pdf"));
        bool printed = false;
        // Modals that are not a print dialog, or whose file name field is missing or disabled
        // (printing not to a file), are skipped. The Print button is found by its text with the
        // mnemonic '&' removed.
        onNextModal([&path, &printed](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            auto *file = modal->findChild<QLineEdit *>(QStringLiteral("filename"));
            if (!dialog || !file || !file->isEnabled())
                return;
            file->setText(path);
            for (QPushButton *button : modal->findChildren<QPushButton *>()) {
                if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Print")) {
                    printed = true;
                    button->click();
                    return;
                }
            }
        });
        key(Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(printed);
        // The file is written after the dialog closes, so the test waits until it is non-empty.
        QTRY_VERIFY(QFileInfo(path).size() > 0);

        // The page is rendered at 72 dpi, so image pixels are page points.
        const PdfPage page = readPdf(path, 72);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        // The reader gives runs of spaces as one.
        for (const QString &text : {m_form->windowTitle(), QStringLiteral("< Air monitor >"),
                                    QStringLiteral("User Memo: printed"), QStringLiteral("Freq.:")})
            QVERIFY2(page.text.simplified().contains(text.simplified()),
                     qPrintable(text + QStringLiteral(" in ") + page.text));

        // The chart's top edge is the first row its background fills mostly; from there it
        // keeps the screen's shape.
        const QImage &image = page.image;
        int top = -1;
        int left = 0;
        int right = 0;
        // Scans rows from the top and stops at the first row where more than half the pixels are
        // darker than grey 245. Its first and last dark pixels give the chart's left and right
        // edges.
        for (int y = 0; y < image.height() && top < 0; ++y) {
            QList<int> filled;
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 245)
                    filled << x;
            }
            if (filled.size() > image.width() / 2) {
                top = y;
                left = filled.first();
                right = filled.last();
            }
        }
        // A top edge above row 1 would leave no room for the header line above the chart.
        QVERIFY(top > 0);
        // The height follows the screen's aspect ratio. For example, a 600×400 screen grab printed
        // 450 pixels wide expects a height of 300.
        const QSize printedSize(right - left + 1, qRound((right - left + 1) *
                                                         double(screen.height()) / screen.width()));
        // The chart must fill more than three quarters of the page width.
        QVERIFY2(
            printedSize.width() > image.width() * 3 / 4,
            qPrintable(QStringLiteral("%1 of %2").arg(printedSize.width()).arg(image.width())));
        const QRect area(QPoint(left, top), printedSize);
        QVERIFY2(image.rect().contains(area), qPrintable(QDebug::toString(area)));
        const QImage expected =
            screen.scaled(printedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int differing = differingPixels(image.copy(area), expected);
        // Fewer than one pixel in twenty may differ from the scaled screen grab.
        QVERIFY2(differing < printedSize.width() * printedSize.height() / 20,
                 qPrintable(QString::number(differing)));
    }

private:
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        // Keys go to the focus widget, else to the active window, else to the form, so shortcuts
        // reach the viewer when it is on top.
        QWidget *target = QApplication::focusWidget()    ? QApplication::focusWidget()
                          : QApplication::activeWindow() ? QApplication::activeWindow()
                                                         : m_form;
        QTest::keyClick(target, k, modifiers);
    }

    std::unique_ptr<Pty> m_pty;
    std::unique_ptr<FormFixture> m_fixture;
    // Taken from the fixture's create() in init and used only until cleanup resets the fixture.
    TMainForm *m_form = nullptr;
};

QTEST_MAIN(PresentationWindowTest)
#include "presentationwindow_test.moc"
