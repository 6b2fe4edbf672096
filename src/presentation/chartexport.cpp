/*
 * Saves, copies and prints a chart given as a ChartSource, a size plus a paint function. Saving
 * asks the image type in a reused ImageTypeDialog, then the file, and hands off to writeChart.
 * Copying builds clipboard data with the type the stored callback gives at that moment. Printing
 * lays out a header line and the scaled chart on one landscape page.
 */
#include "chartexport.h"

#include "chartclipboard.h"
#include "imagetypedialog.h"
#include "jpegencoder.h"
#include "texts.h"
#include "windowplacement.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QWidget>

namespace qx7 {

namespace {
// Screen modes that show a chart; CopyChart refuses any other mode.
constexpr int kScreenFrequency = 4;
constexpr int kScreenTime = 5;
} // namespace

ChartExport::ChartExport(QWidget *dialogParent, QString programFolder,
                         std::function<int()> clipboardImageType)
    : m_dialogParent(dialogParent)
    , m_programFolder(std::move(programFolder))
    , m_clipboardImageType(std::move(clipboardImageType))
    , m_typeDialog(new ImageTypeDialog(dialogParent))
{}

ChartExport::~ChartExport() = default;

ChartSource ChartExport::widgetSource(QWidget *chart)
{
    // The lambda keeps the raw widget pointer, so the source may be used only while the widget
    // exists.
    return {chart->size(), [chart](QPainter &painter) {
                chart->render(&painter, QPoint(), QRegion(),
                              QWidget::DrawWindowBackground | QWidget::DrawChildren);
            }};
}

bool ChartExport::SaveChartImage(const ChartSource &chart, const QString &fileNameBox)
{
    m_typeDialog->adjustSize();
    centreOn(m_typeDialog, m_dialogParent);
    // The type dialog's result is not checked; whatever type it holds after closing is used.
    m_typeDialog->exec();
    const ImageFormat format = m_typeDialog->selected();
    const ImageFormatInfo &info = imageFormatInfo(format);
    QFileDialog dialog(m_dialogParent, QString::fromLatin1(info.title), m_programFolder,
                       QString::fromLatin1(info.filter));
    dialog.setObjectName(QStringLiteral("GraphSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The extension is stored with its leading dot, which mid(1) drops, as setDefaultSuffix takes
    // it without one: ".png" gives "png".
    dialog.setDefaultSuffix(QString::fromLatin1(info.extension).mid(1));
    dialog.selectFile(defaultImageFileName(format, fileNameBox));
    // A cancelled dialog or an empty selection returns false with no message; only a failed write
    // shows a warning.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    if (writeChart(chart, format, path))
        return true;
    QMessageBox::warning(m_dialogParent, QString::fromLatin1(info.title),
                         QString::fromUtf8(presentationtexts::kNotWritten).arg(path));
    return false;
}

bool ChartExport::writeChart(const ChartSource &chart, ImageFormat format, const QString &path)
{
    if (format != ImageFormat::Jpg)
        return writeChartPicture(format, path, chart.size, chart.paint);
    // The rendered image is put on the clipboard and read back from there before encoding, so it
    // stays on the clipboard afterwards.
    QApplication::clipboard()->setImage(renderChartImage(chart.size, chart.paint));
    const QByteArray jpeg = encodeJpeg(QApplication::clipboard()->image());
    QSaveFile file(path);
    // An empty encoding or an unopenable file fails before anything is written; commit() reports
    // whether the file was actually replaced.
    if (jpeg.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    file.write(jpeg);
    return file.commit();
}

bool ChartExport::CopyChart(const ChartSource &chart, int screenMode)
{
    if (screenMode != kScreenFrequency && screenMode != kScreenTime)
        return false;
    QApplication::clipboard()->setMimeData(
        chartMimeData(m_clipboardImageType(), chart.size, chart.paint));
    return true;
}

void ChartExport::PrintChart(const ChartSource &chart, const QString &header)
{
    QPrinter printer(QPrinter::HighResolution);
    // Landscape is only the default; the print dialog can change it.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, m_dialogParent);
    dialog.setObjectName(QStringLiteral("GraphPrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printChart(printer, chart, header);
}

bool ChartExport::printChart(QPrinter &printer, const ChartSource &chart, const QString &header)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QString line = header + QStringLiteral("    ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    // The header band is two lines of 10-point text high, with the line centred vertically in it.
    const int headerHeight = painter.fontMetrics().height() * 2;
    painter.drawText(QRect(page.left(), page.top(), page.width(), headerHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, line);
    const QRect area(page.left(), page.top() + headerHeight, page.width(),
                     page.height() - headerHeight);
    // Fits the chart to the area below the header: an 800×400 chart in a 4000×2500 area becomes
    // 4000×2000, so the scale is 5.
    const QSize fitted = chart.size.scaled(area.size(), Qt::KeepAspectRatio);
    // max(1, …) keeps a zero-width chart from dividing by zero.
    const double scale = double(fitted.width()) / std::max(1, chart.size.width());
    painter.translate(area.left(), area.top());
    painter.scale(scale, scale);
    chart.paint(painter);
    return painter.end();
}

} // namespace qx7
