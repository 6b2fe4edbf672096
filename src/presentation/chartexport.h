#pragma once

#include "chartpicture.h"

#include <QObject>

#include <functional>

class QPrinter;
class QWidget;

namespace qx7 {

class ImageTypeDialog;

/// A chart to export: its size and how it draws itself. A widget can be taken as it is
/// painted (widgetSource); a chart that paints through buffers of its own hands in its own
/// drawing instead, so metafiles, SVG and PDF keep its lines and text as vectors.
struct ChartSource
{
    QSize size;
    PaintFunction paint;
};

/// Saving, printing and copying a chart: it is drawn the same way into bitmaps, metafiles,
/// SVG, PDF, the printer and the clipboard.
class ChartExport : public QObject
{
    Q_OBJECT
public:
    /// `clipboardImageType` gives the options window's current choice.
    ChartExport(QWidget *dialogParent, QString programFolder,
                std::function<int()> clipboardImageType);
    ~ChartExport() override;

    ImageTypeDialog *imageTypeDialog() const { return m_typeDialog; }

    /// Asks the format and the file, then writes the chart; false when nothing was written.
    bool SaveChartImage(const ChartSource &chart, const QString &fileNameBox);
    /// Writes the chart in the format; JPEG goes by way of the clipboard's bitmap, which the
    /// clipboard keeps.
    bool writeChart(const ChartSource &chart, ImageFormat format, const QString &path);
    /// Copies the chart when the screen mode is a chart's (4 or 5); false otherwise.
    bool CopyChart(const ChartSource &chart, int screenMode);
    /// Asks for a printer, then prints the chart on it.
    void PrintChart(const ChartSource &chart, const QString &header);
    /// One page: a header line with the name and the time, under it the chart as large as
    /// the page allows without changing its shape. False when the printer cannot start.
    static bool printChart(QPrinter &printer, const ChartSource &chart, const QString &header);

    static ChartSource widgetSource(QWidget *chart);

private:
    QWidget *m_dialogParent;
    QString m_programFolder;
    std::function<int()> m_clipboardImageType;
    ImageTypeDialog *m_typeDialog;
};

} // namespace qx7
