#pragma once

#include "chartpicture.h"

#include <QObject>

#include <functional>

class QWidget;

namespace qx7 {

class ImageTypeDialog;

/// Saving, printing and copying a chart, which is any widget: it is rendered the same way
/// into bitmaps, metafiles, SVG, PDF and the printer.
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
    bool SaveChartImage(QWidget *chart, const QString &fileNameBox);
    /// Writes the chart in the format; JPEG goes by way of the clipboard's bitmap, which the
    /// clipboard keeps.
    bool writeChart(QWidget *chart, ImageFormat format, const QString &path);
    /// Copies the chart when the screen mode is a chart's (4 or 5); false otherwise.
    bool CopyChart(QWidget *chart, int screenMode);
    void PrintChart(QWidget *chart, const QString &header);

    static PaintFunction widgetPainter(QWidget *chart);

private:
    QWidget *m_dialogParent;
    QString m_programFolder;
    std::function<int()> m_clipboardImageType;
    ImageTypeDialog *m_typeDialog;
};

} // namespace qx7
