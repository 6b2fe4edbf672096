/*
 * Qt Test suite for the chart presentation code. A chart widget holding a text label and a 16 by
 * 16 red square is exported in each image format, and the results are read back through libjpeg,
 * metafile record readers, the SVG renderer, the viewer's metafile renderer and soffice when it is
 * installed. Other cases feed the image viewer cut or handcrafted metafiles, drive the options
 * window's colour store and the version box, and answer their modal dialogs through onNextModal.
 * init builds a fresh chart and ChartExport before each case and cleanup destroys them, while
 * every file goes into one temporary folder shared by all cases.
 */
#include "metafilerecords.h"
#include "picturecompare.h"

#include "presentation/chartclipboard.h"
#include "presentation/chartexport.h"
#include "presentation/chartpicture.h"
#include "presentation/coloroptions.h"
#include "presentation/colorswatch.h"
#include "presentation/imagearea.h"
#include "presentation/imagetypedialog.h"
#include "presentation/imageviewer.h"
#include "presentation/metafilerenderer.h"
#include "presentation/optionswindow.h"
#include "presentation/urllabel.h"
#include "presentation/versionbox.h"

#include "link/sessionsettings.h"

#include "modalanswer.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <jpeglib.h>
#include <limits>
#include <map>

namespace qx7::test {

namespace {

// Mixes kanji, half-width katakana and ASCII, so each format must keep characters beyond Latin-1.
const QString kChartText = QString::fromUtf8("受信ﾚﾍﾞﾙ[dBm]");

// Returns an empty array when the file cannot be opened.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A QVERIFY failure here returns only from this helper; the failure is recorded, but the calling
// test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Width and height of a JPEG file as libjpeg reads it, or (0, 0).
QSize jpegSize(const QByteArray &bytes)
{
    // Zero-initialised libjpeg state with the standard error manager, whose fatal-error handler
    // ends the process. For that reason, input lacking the start marker is kept away from
    // jpeg_read_header below.
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    QSize size;
    // Only data beginning with the FF D8 start-of-image marker is parsed. Otherwise size stays
    // QSize(), which is (-1, -1) and so differs from any real size.
    if (bytes.startsWith("\xFF\xD8") && jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK)
        size = QSize(int(cinfo.image_width), int(cinfo.image_height));
    // Destroyed on both paths, because jpeg_create_decompress always ran.
    jpeg_destroy_decompress(&cinfo);
    return size;
}

// Counts pixels with a gray value below 100 out of 255; on the light chart background, those come
// from the label's text.
int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

// Counts only exact pure red, so a smoothed or lossy copy of the marker can fall short of 16 * 16.
int redPixels(const QImage &image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    return red;
}

// Writes value as four little-endian bytes starting at at; the array must already hold at + 4
// bytes, as every buffer here does.
void putLe(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

/// An enhanced metafile's header record with a frame of the size, in hundredths of a mm.
QByteArray emfHeader(int width, int height)
{
    // Type 1 at offset 0, size 88 at 4, frame right and bottom at 32 and 36, with left and top
    // left at zero. emfHeader(2540, 2540) therefore frames 25.4 mm square, one inch, which renders
    // as 96 by 96 pixels.
    QByteArray header(88, '\0');
    putLe(header, 0, 1);
    putLe(header, 4, 88);
    putLe(header, 32, std::uint32_t(width));
    putLe(header, 36, std::uint32_t(height));
    putLe(header, 40, 0x464D4520); // " EMF"
    return header;
}

QByteArray emfRecord(std::uint32_t type, const QByteArray &payload)
{
    QByteArray record(8, '\0');
    putLe(record, 0, type);
    // The length counts the 8-byte type and length plus the payload, so emfRecord(4, {}) is an
    // 8-byte record with no body.
    putLe(record, 4, std::uint32_t(8 + payload.size()));
    return record + payload;
}

QByteArray emfEnd()
{
    // The fixed closing record appended after the last record of each crafted metafile.
    return QByteArray::fromHex("0e00000014000000000000001000000014000000");
}

/// A colour store over a settings file, as the main window keeps one.
struct ColorMap
{
    // Loads the settings file once and reads every entry of ini::kColorSettings from it, so colors
    // holds a value for each listed key.
    explicit ColorMap(const QString &path)
    {
        SettingsFile file(path);
        file.load();
        for (const ini::ColorSetting &c : ini::kColorSettings)
            colors[QString::fromLatin1(c.key)] = readColorSetting(file, c);
    }
    OptionsWindow::ColorStore store()
    {
        // Reads a key, writes a key, and counts each apply. at throws for a key not in the map.
        // The lambdas capture this, so the ColorMap must outlive any window given its store.
        return {[this](const QString &key) { return colors.at(key); },
                [this](const QString &key, int value) { colors[key] = value; },
                [this] {
                    ++applied;
                }};
    }
    // Values keep red in the low byte: a picked colour of (0x12, 0x34, 0x56) is stored as
    // 0x563412.
    std::map<QString, int> colors;
    // How many times the window asked for colours to be applied.
    int applied = 0;
};

} // namespace

class PresentationTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each case. It builds a new 320 by 200 chart, shown and exposed so grabs hold
    // real pixels, and a new ChartExport.
    void init()
    {
        m_chart = std::make_unique<QWidget>();
        m_chart->resize(320, 200);
        m_chart->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(m_chart.get());
        layout->addWidget(new QLabel(kChartText));
        // A picture in the chart, so bitmaps go through every format as well.
        QPixmap marker(16, 16);
        marker.fill(Qt::red);
        auto *picture = new QLabel;
        picture->setPixmap(marker);
        layout->addWidget(picture);
        m_chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_chart.get()));
        // The type callback reads m_type at each call, so the copy test can change the type
        // without rebuilding the export.
        m_export = std::make_unique<ChartExport>(nullptr, m_dir.path(), [this] { return m_type; });
    }
    void cleanup()
    {
        // The export goes first, then the chart it grabs from.
        m_export.reset();
        m_chart.reset();
    }

    void everyFormatReadsBack_data()
    {
        QTest::addColumn<int>("format");
        // One row per entry of kImageFormats, named by its choice text.
        for (const ImageFormatInfo &info : kImageFormats)
            QTest::newRow(info.choice) << static_cast<int>(info.format);
    }
    void everyFormatReadsBack()
    {
        QFETCH(int, format);
        const ImageFormat f = static_cast<ImageFormat>(format);
        // The file name carries the format's suffix, which convertWithOffice also uses to name its
        // output folder.
        const QString path = m_dir.filePath(defaultImageFileName(f, "chart"));
        QVERIFY(m_export->writeChart(source(), f, path));
        const QByteArray bytes = readFile(path);
        switch (f) {
        case ImageFormat::Emf:
        case ImageFormat::Wmf: {
            const MetafileSummary s = f == ImageFormat::Emf ? readEmf(bytes) : readWmf(bytes);
            QVERIFY2(s.valid, qPrintable(s.error));
            if (f == ImageFormat::Emf) {
                // The EMF frame is in hundredths of a millimetre at 96 dpi: 320 * 2540 / 96 = 8466
                // and 200 * 2540 / 96 = 5291, with integer division.
                QCOMPARE(s.width, 320 * 2540 / 96);
                QCOMPARE(s.height, 200 * 2540 / 96);
            } else {
                // The WMF summary's width and height are compared with the widget's pixel size
                // directly.
                QCOMPARE(QSize(s.width, s.height), QSize(320, 200));
            }
            QVERIFY2(s.texts.contains(kChartText), qPrintable(s.texts.join('|')));
            // The viewer draws it back: the label's text shows as dark pixels.
            const RenderedMetafile drawn = renderMetafileBytes(bytes);
            QVERIFY2(drawn.error.isEmpty(), qPrintable(drawn.error));
            QCOMPARE(drawn.image.size(), QSize(320, 200));
            QVERIFY(darkPixels(drawn.image) > 20);
            // At least three quarters of the 256 marker pixels, that is 192, must come back pure
            // red, which leaves room for smoothed edges.
            QVERIFY(redPixels(drawn.image) >= 16 * 16 * 3 / 4);
            // Does nothing when soffice is not installed.
            convertWithOffice(path);
            break;
        }
        case ImageFormat::Bmp:
        case ImageFormat::Png: {
            const QImage image(path);
            QCOMPARE(image.size(), QSize(320, 200));
            // The label's text left dark pixels on the light background.
            QVERIFY(darkPixels(image) > 20);
            // Lossless formats keep the marker exactly, so all 256 pixels stay pure red.
            QCOMPARE(redPixels(image), 16 * 16);
            break;
        }
        case ImageFormat::Jpg:
            // libjpeg reads the size from the header without Qt's decoder, and Qt must then read
            // the same file.
            QCOMPARE(jpegSize(bytes), QSize(320, 200));
            QCOMPARE(QImage(path).size(), QSize(320, 200));
            // The bitmap the JPEG was made from stays on the clipboard.
            QCOMPARE(QApplication::clipboard()->image().size(), QSize(320, 200));
            break;
        case ImageFormat::Svg:
            // Qt writes each run of one font as its own text element.
            QVERIFY(QSvgRenderer(bytes).isValid());
            QVERIFY(QString::fromUtf8(bytes).contains(QString::fromUtf8("受信")));
            // Hence the text is searched for in two pieces rather than as kChartText whole.
            QVERIFY(bytes.contains("dBm]"));
            break;
        case ImageFormat::Pdf:
            QVERIFY(bytes.startsWith("%PDF-"));
            // Only the PDF's start and end markers are checked; trimmed() lets whitespace after
            // %%EOF pass.
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
            break;
        }
    }

    // What a drawing clips shows clipped in every vector format, as in the bitmap: a bar
    // and a thick line through a clipped rectangle, a fill and a line through a turned clip,
    // text outside the clip, and after the clip ends a line across the whole picture.
    void clippedDrawingLooksAsInTheBitmap_data()
    {
        QTest::addColumn<int>("format");
        // Only the vector formats; each is compared below with renderChartImage of the same paint
        // function.
        QTest::newRow("EMF") << int(ImageFormat::Emf);
        QTest::newRow("WMF") << int(ImageFormat::Wmf);
        QTest::newRow("SVG") << int(ImageFormat::Svg);
    }
    void clippedDrawingLooksAsInTheBitmap()
    {
        QFETCH(int, format);
        const auto f = ImageFormat(format);
        const QSize size(240, 140);
        // The clip at (20, 20, 100, 60) keeps only x 60 to 90 and y 20 to 80 of the red bar, which
        // runs from y -40 to 160. The "hidden" text at x 150 lies right of the clip's edge at 120.
        const PaintFunction paint = [](QPainter &p) {
            p.fillRect(0, 0, 240, 140, Qt::white);
            p.save();
            p.setClipRect(QRect(20, 20, 100, 60));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::red);
            p.drawRect(60, -40, 30, 200);
            p.setPen(QPen(Qt::blue, 4));
            p.drawLine(0, 50, 240, 50);
            p.setPen(Qt::black);
            p.drawText(150, 30, QStringLiteral("hidden"));
            p.restore();
            p.save();
            // The second clip is a 50 by 50 square turned 30 degrees about (180, 60), so the
            // magenta band and the cyan line show only inside that rotated square.
            p.translate(180, 60);
            p.rotate(30);
            p.setClipRect(QRectF(-25, -25, 50, 50));
            p.fillRect(QRectF(-60, -8, 120, 16), Qt::magenta);
            p.setPen(QPen(Qt::darkCyan, 4));
            p.drawLine(QPointF(12, -60), QPointF(12, 60));
            p.restore();
            p.setPen(QPen(Qt::darkGreen, 2));
            // Drawn after restore, so no clip applies and the green line spans all 240 pixels.
            p.drawLine(0, 120, 240, 120);
        };
        const QString path = m_dir.filePath(defaultImageFileName(f, "clipped"));
        QVERIFY(writeChartPicture(f, path, size, paint));
        const QByteArray bytes = readFile(path);
        QImage drawn;
        if (f == ImageFormat::Svg) {
            // Text that the clip removes must not be written at all, rather than merely be clipped
            // when drawn.
            QVERIFY(!bytes.contains("hidden"));
            drawn = QImage(size, QImage::Format_RGB32);
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            // With no bounds given, QSvgRenderer::render fits the drawing to the painter's
            // viewport, here the whole 240 by 140 image.
            QSvgRenderer(bytes).render(&painter);
        } else {
            const MetafileSummary s = f == ImageFormat::Emf ? readEmf(bytes) : readWmf(bytes);
            QVERIFY2(s.valid, qPrintable(s.error));
            QVERIFY2(!s.texts.contains(QStringLiteral("hidden")), qPrintable(s.texts.join('|')));
            // Every point must lie within the picture plus one pixel. The red bar written whole
            // would reach y -40 and fail this.
            QVERIFY(QRect(QPoint(0, 0), size + QSize(1, 1)).contains(s.pointBounds));
            drawn = renderMetafileBytes(bytes).image;
        }
        // The reference: the same paint function drawn into a plain bitmap.
        const QImage bitmap = renderChartImage(size, paint);
        QCOMPARE(drawn.size(), size);
        for (const QColor &color :
             {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::magenta), QColor(Qt::darkGreen)}) {
            // A tolerance of 60 per channel also counts smoothed edges. Each colour needs over 50
            // reference pixels, and the vector result must be within a sixth of that count: 1800
            // expected accepts 1501 to 2099.
            const int expected = pixelsOf(bitmap, bitmap.rect(), color, 60);
            const int got = pixelsOf(drawn, drawn.rect(), color, 60);
            QVERIFY2(
                expected > 50 && std::abs(got - expected) < expected / 6,
                qPrintable(QStringLiteral("%1: %2, %3").arg(color.name()).arg(got).arg(expected)));
        }
        // Nothing red or blue outside the clipped rectangle.
        QImage outside = drawn.copy();
        // Blanking the clip rectangle leaves only what lies outside it.
        QPainter(&outside).fillRect(20, 20, 100, 60, Qt::white);
        QCOMPARE(pixelsOf(outside, outside.rect(), Qt::red, 60) +
                     pixelsOf(outside, outside.rect(), Qt::blue, 60),
                 0);
    }

    void copyOffersTheChosenTypeAndPngOnlyOnChartScreens()
    {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // With 0 as its second argument, CopyChart returns false and leaves the text put there
        // before.
        QVERIFY(!m_export->CopyChart(source(), 0));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

        struct Case
        {
            int type;
            const char *mime;
        };
        // Types 0 and 1 must also carry an EMF or WMF that reads back as valid; for type 2, only
        // the bitmap is checked.
        for (const Case &c : {Case{0, kEmfMimeType}, Case{1, kWmfMimeType}, Case{2, nullptr}}) {
            m_type = c.type;
            // Type 1 is copied with 5 and the others with 4, so both values are exercised.
            QVERIFY(m_export->CopyChart(source(), c.type == 1 ? 5 : 4));
            const QMimeData *data = QApplication::clipboard()->mimeData();
            QVERIFY(data->hasImage());
            QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), QSize(320, 200));
            if (c.mime) {
                const QByteArray bytes = data->data(QString::fromLatin1(c.mime));
                const MetafileSummary s = c.type == 0 ? readEmf(bytes) : readWmf(bytes);
                QVERIFY2(s.valid, qPrintable(s.error));
            }
        }
    }

    void printedPageHoldsTheChart()
    {
        // Prints to a PDF file, so no printer is needed; only the PDF's header is checked
        // afterwards.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath("printed.pdf"));
        QVERIFY(ChartExport::printChart(printer, source(), QStringLiteral("Frequency")));
        QVERIFY(readFile(m_dir.filePath("printed.pdf")).startsWith("%PDF-"));
    }

    void imageTypeCloseBoxCountsAsChoiceAndChoiceStays()
    {
        ImageTypeDialog dialog;
        dialog.select(ImageFormat::Bmp);
        // Closing by the close box still returns Accepted and keeps the selection.
        onNextModal([](QWidget *modal) { modal->close(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.selected(), ImageFormat::Bmp);
        // Escape, which rejects a plain QDialog, also counts as a choice here.
        onNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.selected(), ImageFormat::Bmp);
    }

    void saveOffersTheDefaultNameInTheChosenFormat()
    {
        m_export->imageTypeDialog()->select(ImageFormat::Bmp);
        QString offered;
        onNextModal([](QWidget *modal) { modal->close(); }); // the image type dialog
        // The file-dialog handler is registered later from the event loop. It ignores any modal
        // that is not a QFileDialog.
        QTimer::singleShot(0, [&offered] {
            onNextModal([&offered](QWidget *modal) {
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                if (!dialog)
                    return;
                // The name pre-filled in the file dialog is the one SaveChartImage offers;
                // accepting it writes the file there.
                offered = dialog->selectedFiles().value(0);
                QMetaObject::invokeMethod(dialog, &QDialog::accept);
            });
        });
        QVERIFY(m_export->SaveChartImage(source(), QStringLiteral("test1")));
        // Base name test1 plus the suffix of BMP, the type selected above.
        QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("test1.bmp"));
        QCOMPARE(QImage(offered).size(), QSize(320, 200));
    }

    void viewerShowsAFileAndIsEmptyAfterClose()
    {
        const QString path = m_dir.filePath("shown.bmp");
        QVERIFY(m_export->writeChart(source(), ImageFormat::Bmp, path));
        ImageViewer viewer(m_dir.path());
        viewer.ShowImageViewer();
        QVERIFY(viewer.openFile(path));
        QCOMPARE(viewer.windowTitle(), QStringLiteral("shown.bmp"));
        QVERIFY(!viewer.area()->isEmpty());
        // This size must not survive closing: reopening restores 892 by 525, empties the area and
        // resets the title.
        viewer.resize(400, 300);
        viewer.close();
        viewer.ShowImageViewer();
        QVERIFY(viewer.area()->isEmpty());
        QCOMPARE(viewer.size(), QSize(892, 525));
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Air monitor image viewer"));
    }

    void viewerReportsABrokenMetafileAndStaysUsable()
    {
        const QString good = m_dir.filePath("good.wmf");
        QVERIFY(m_export->writeChart(source(), ImageFormat::Wmf, good));
        QByteArray bytes = readFile(good);
        const QString cut = m_dir.filePath("cut.wmf");
        // Dropping the last 40 bytes gives a truncated copy of a valid WMF.
        writeFile(cut, bytes.left(bytes.size() - 40));
        const QString odd = m_dir.filePath("odd.emf");
        QVERIFY(m_export->writeChart(source(), ImageFormat::Emf, odd));
        bytes = readFile(odd);
        // The index is the header record's length at offset 4, so this overwrites the low byte of
        // the next record's type.
        bytes[qsizetype(u32(bytes, 4))] = char(0x7F); // the record after the header: unknown
        writeFile(odd, bytes);

        ImageViewer viewer(m_dir.path());
        viewer.ShowImageViewer();
        QVERIFY(!viewer.openFile(cut));
        // A failed open leaves the area non-empty, with its message shown, and a good file still
        // opens afterwards.
        QVERIFY(!viewer.area()->isEmpty());
        QVERIFY(!viewer.openFile(odd));
        QVERIFY(viewer.openFile(good));
        QCOMPARE(viewer.area()->image().size(), QSize(320, 200));
    }

    // The frame in an enhanced metafile's header may hold any numbers; the picture drawn from
    // it stays within the viewer's limit, as wide as the limit for the widest frame.
    void metafileFrameOfAnySizeDrawsWithinTheLimit()
    {
        QByteArray emf(88, '\0');
        auto put = [&emf](qsizetype at, std::uint32_t value) {
            for (int i = 0; i < 4; ++i)
                emf[at + i] = char((value >> (8 * i)) & 0xFF);
        };
        put(0, 1); // header record
        put(4, 88);
        // INT32_MAX minus INT32_MIN overflows 32 bits. A height of 1323 hundredths of a millimetre
        // is 50 pixels at 96 dpi.
        put(24, std::uint32_t(INT32_MIN)); // frame: left, top, right, bottom
        put(28, 0);
        put(32, std::uint32_t(INT32_MAX));
        put(36, 1323);
        put(40, 0x464D4520);                                                    // " EMF"
        put(48, 88 + 20);                                                       // bytes
        put(52, 2);                                                             // records
        emf += QByteArray::fromHex("0e00000014000000000000001000000014000000"); // end of file
        const RenderedMetafile drawn = renderMetafileBytes(emf);
        QVERIFY2(drawn.error.isEmpty(), qPrintable(drawn.error));
        // 8000 is the width limit the picture is clamped to; the height keeps its 50 pixels.
        QCOMPARE(drawn.image.size(), QSize(8000, 50));
    }

    // A bitmap's place and size in a metafile may be any 32-bit numbers: one far off the
    // picture, or one whose height is the most negative number, draws nothing and no harm.
    void bitmapAtAnyPlaceDrawsWithoutHarm_data()
    {
        QTest::addColumn<std::int32_t>("x");
        QTest::addColumn<std::int32_t>("width");
        QTest::addColumn<std::int32_t>("rows");
        // 1627411200 + 892810099 = 2520221299, which is beyond INT32_MAX (2147483647), so a right
        // edge computed in 32 bits overflows.
        QTest::newRow("place and width overflow") << 1627411200 << 892810099 << 2;
        QTest::newRow("most negative height")
            << 0 << 10 << std::numeric_limits<std::int32_t>::min();
    }
    void bitmapAtAnyPlaceDrawsWithoutHarm()
    {
        QFETCH(std::int32_t, x);
        QFETCH(std::int32_t, width);
        QFETCH(std::int32_t, rows);
        // The offsets below are those in the whole record minus its 8-byte type and length. 8 +
        // 128 = 136 bytes holds the 40-byte bitmap header at 80 and the 16 bytes of rows at 120.
        QByteArray record(128, '\0'); // the record after its type and length
        putLe(record, 24 - 8, std::uint32_t(x));
        putLe(record, 48 - 8, 80); // header, from the record's start
        putLe(record, 52 - 8, 40);
        putLe(record, 56 - 8, 120); // rows
        putLe(record, 60 - 8, 16);
        putLe(record, 72 - 8, std::uint32_t(width));
        putLe(record, 76 - 8, 10);
        putLe(record, 80 - 8, 40); // the bitmap: 2 pixels wide, 24 bits
        putLe(record, 84 - 8, 2);
        putLe(record, 88 - 8, std::uint32_t(rows));
        // One plane in the low half and 24 bits per pixel in the high half of one little-endian
        // word.
        putLe(record, 92 - 8, 1 | (24 << 16));
        const RenderedMetafile drawn =
            renderMetafileBytes(emfHeader(2540, 2540) + emfRecord(81, record) + emfEnd());
        QVERIFY2(drawn.error.isEmpty(), qPrintable(drawn.error));
        QCOMPARE(drawn.image.size(), QSize(96, 96));
    }

    // Crafted metafiles get the viewer's "cannot draw" message instead of the memory a
    // count or a size in them asks for: counts are believed only as far as their record
    // holds, the picture has a limit, and a file larger than any chart's is not read.
    void viewerRefusesCraftedMetafiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("suffix");
        // A polyline record of eight bytes, whose point count is read from the next record.
        QByteArray comment(232, '\0');
        // This lies 24 bytes after the start of the empty 8-byte record, so reading past it finds
        // a count of 268435456 points.
        putLe(comment, 8, 0x10000000);
        QTest::newRow("point count beyond its record")
            << emfHeader(2540, 2540) + emfRecord(4, {}) + emfRecord(70, comment) + emfEnd()
            << qint64(0) << "emf";
        QTest::newRow("picture of 8000 x 8000 pixels")
            << emfHeader(8000 * 2540 / 96, 8000 * 2540 / 96) + emfEnd() << qint64(0) << "emf";
        // A bitmap whose header and rows the record points to in the record after it.
        QByteArray bitmap(76, '\0');
        putLe(bitmap, 40, 200);   // header offset, from the record's start
        putLe(bitmap, 44, 40);    // header size
        putLe(bitmap, 48, 240);   // rows offset
        putLe(bitmap, 52, 16);    // rows size
        QByteArray dib(60, '\0'); // the bitmap: 2 x 2 pixels, 24 bits
        putLe(dib, 0, 40);
        putLe(dib, 4, 2);
        putLe(dib, 8, 2);
        putLe(dib, 12, 1 | (24 << 16));
        // Both offsets lie beyond the bitmap record's own 8 + 76 = 84 bytes.
        QTest::newRow("bitmap outside its record")
            << emfHeader(2540, 2540) + emfRecord(81, bitmap) + emfRecord(70, dib) + emfEnd()
            << qint64(0) << "emf";
        QByteArray wmf = QByteArray::fromHex("d7cdc69a000000000000401f401f600000000000");
        // XORs the first ten 16-bit little-endian words and appends the result low byte first.
        std::uint16_t sum = 0;
        for (int i = 0; i < 20; i += 2)
            sum ^= std::uint16_t(std::uint8_t(wmf[i]) | (std::uint8_t(wmf[i + 1]) << 8));
        wmf += char(sum & 0xFF);
        wmf += char(sum >> 8);
        wmf += QByteArray::fromHex("0100090000030c0000000000030000000000") +
               QByteArray::fromHex("030000000000");
        QTest::newRow("WMF box of 8000 x 8000 pixels") << wmf << qint64(0) << "wmf";
        QTest::newRow("file larger than any chart's")
            << emfHeader(2540, 2540) + emfEnd() << qint64(65 * 1024 * 1024) << "emf";
    }
    void viewerRefusesCraftedMetafiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, suffix);
        const QString path = m_dir.filePath("crafted." + suffix);
        writeFile(path, bytes);
        // Only the oversized row resizes the file.
        if (size > 0)
            QVERIFY(QFile::resize(path, size));
        ImageViewer viewer(m_dir.path());
        viewer.ShowImageViewer();
        QVERIFY(!viewer.openFile(path));
        // A refusal leaves no image but a non-empty area, which shows the message, and the title
        // still names the file.
        QVERIFY(viewer.area()->image().isNull());
        QVERIFY(!viewer.area()->isEmpty());
        QCOMPARE(viewer.windowTitle(), "crafted." + suffix);
    }

    void resetButtonsRestoreSilverPeaksAndCyanPoints()
    {
        const QString path = m_dir.filePath("reset.ini");
        // Only an unrelated key, so every colour starts from its default.
        writeFile(path, "[Application]\nFormCaption=x\n");
        ColorMap map(path);
        // 8421504 is 0x808080, the grey the swatch shows.
        QCOMPARE(map.colors.at("c1Peak"), 8421504);
        OptionsWindow window(path, map.store());
        QCOMPARE(window.swatch("c1Peak")->color(), QColor(0x80, 0x80, 0x80));
        window.findChild<QPushButton *>("FrequencyResetButton")->click();
        // The frequency reset sets c1Peak to 0xC0C0C0 and c2Point to 16711680 (0xFF0000), without
        // writing the settings file.
        QCOMPARE(map.colors.at("c1Peak"), 12632256);
        QCOMPARE(map.colors.at("c2Point"), 16711680);
        QCOMPARE(window.swatch("c1Peak")->color(), QColor(0xC0, 0xC0, 0xC0));
        window.findChild<QPushButton *>("TimeResetButton")->click();
        // 16776960 is 0xFFFF00; with red in the low byte, that is cyan.
        QCOMPARE(map.colors.at("c2Point"), 16776960);
        QCOMPARE(window.swatch("c2Point")->color(), QColor(Qt::cyan));
        // Each reset applies once: two clicks, two applies.
        QCOMPARE(map.applied, 2);
        QCOMPARE(readFile(path), QByteArray("[Application]\nFormCaption=x\n"));
    }

    void pickedColourLastsUntilTheEndUnlessSaved()
    {
        const QString path = m_dir.filePath("pick.ini");
        const QByteArray ini = "[ContWin color]\nFont=16777215\nBack=8388608\n";
        writeFile(path, ini);
        ColorMap map(path);
        OptionsWindow window(path, map.store());
        window.show();
        onNextModal([](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        });
        // The picked 0x123456 is stored as 0x563412 and applied at once, but not yet written to
        // the file.
        window.PickColour("Back");
        QCOMPARE(map.colors.at("Back"), 0x563412);
        QCOMPARE(map.applied, 1);
        // A cancelled dialog changes nothing but still re-applies.
        onNextModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        window.PickColour("Back");
        QCOMPARE(map.colors.at("Back"), 0x563412);
        QCOMPARE(map.applied, 2);

        // Escape hides the window without saving: the file keeps its bytes, and a fresh ColorMap
        // reads the old 8388608.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(readFile(path), ini);
        QCOMPARE(ColorMap(path).colors.at("Back"), 8388608);

        window.show();
        // Save writes the picked colour and hides the window, and a fresh ColorMap reads it back.
        window.findChild<QPushButton *>("SaveButton")->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(ColorMap(path).colors.at("Back"), 0x563412);
    }

    // Whatever keeps the picture from showing, the box shows without it, filled as usual, and
    // says why in the log.
    void versionBoxFillsFromSettingsWithoutItsPicture_data()
    {
        QTest::addColumn<QByteArray>("pictureLine");
        QTest::addColumn<QByteArray>("pictureBytes");
        QTest::newRow("no key") << QByteArray() << QByteArray();
        QTest::newRow("no file") << QByteArray("HelpImage1=missing.png\n") << QByteArray();
        QTest::newRow("not a picture")
            << QByteArray("HelpImage1=broken.png\n") << QByteArray("\x89PNG\r\n\x1a\nbroken");
    }
    void versionBoxFillsFromSettingsWithoutItsPicture()
    {
        QFETCH(QByteArray, pictureLine);
        QFETCH(QByteArray, pictureBytes);
        const QString path = m_dir.filePath("version.ini");
        // No HelpLabel2 is given, so label 2 shows its fallback text; label 7 takes the version
        // passed in.
        writeFile(path, "[HelpResource]\nURL=https://example.org/\n" + pictureLine +
                            "HelpLabel1=QX-7\nHelpLabel8=(c)\n");
        if (!pictureBytes.isEmpty())
            writeFile(m_dir.filePath("broken.png"), pictureBytes);
        // Each row must log a warning that matches this pattern, or the test fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^version box picture .* not shown"));
        VersionBox box(path, m_dir.path() + '/', TVersion::fromString("3.5.1.1"));
        QCOMPARE(box.label(1)->text(), QStringLiteral("QX-7"));
        QCOMPARE(box.label(2)->text(), QStringLiteral("Error !!"));
        QCOMPARE(box.label(7)->text(), QStringLiteral("3.5.1.1"));
        QCOMPARE(box.label(8)->text(), QStringLiteral("(c)"));
        QCOMPARE(box.urlLabel()->text(), QStringLiteral("https://example.org/"));
        QVERIFY(box.picture()->pixmap().isNull());

        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPointF inside(2, 2);
        // Enter and Leave are sent directly instead of moving the mouse. The link turns magenta on
        // entry and blue again on leaving.
        QEnterEvent enter(inside, inside, box.urlLabel()->mapToGlobal(inside));
        QApplication::sendEvent(box.urlLabel(), &enter);
        QCOMPARE(box.urlLabel()->textColor(), QColor(Qt::magenta));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box.urlLabel(), &leave);
        QCOMPARE(box.urlLabel()->textColor(), QColor(Qt::blue));

        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(!box.isVisible());
    }

private:
    // Asks ChartExport for a source over the current chart widget at each call.
    ChartSource source() const { return ChartExport::widgetSource(m_chart.get()); }

    void convertWithOffice(const QString &path)
    {
        // Without soffice, this check is skipped silently.
        const QString office = QStandardPaths::findExecutable("soffice");
        if (office.isEmpty())
            return;
        // A folder of each file's own, so one file's picture cannot stand for another's.
        const QString outDir = m_dir.filePath("office-" + QFileInfo(path).suffix());
        QProcess convert;
        convert.start(office, {"--headless", "--convert-to", "png", "--outdir", outDir, path});
        QVERIFY(convert.waitForFinished(120000));
        QCOMPARE(convert.exitStatus(), QProcess::NormalExit);
        QCOMPARE(convert.exitCode(), 0);
        // soffice names its output after the input's base name, with a .png suffix.
        const QImage rendered(outDir + '/' + QFileInfo(path).completeBaseName() + ".png");
        QVERIFY(!rendered.isNull());
    }

    // One folder for every file of every case, removed along with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_chart;
    std::unique_ptr<ChartExport> m_export;
    // Kept on the test object rather than reset in init, so a value set by one case carries into
    // the next.
    int m_type = 0;
};

} // namespace qx7::test

// Creates the QApplication that the widgets and clipboard need, then runs each private slot as a
// test.
QTEST_MAIN(qx7::test::PresentationTest)
#include "presentation_test.moc"
