#pragma once

#include "gdisink.h"

#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>

#include <optional>

namespace qx7 {

/// Turns Qt's drawing into GDI-style calls. Gradients become bands of solid colour; clipping
/// is not kept here: charts reach it through a ClippedDevice, which has applied it already.
class MetafilePaintEngine : public QPaintEngine
{
public:
    explicit MetafilePaintEngine(GdiSink &sink);

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;
    Type type() const override { return QPaintEngine::User; }

private:
    void fill(const QPainterPath &devicePath, const QBrush &brush);
    void stroke(const QPainterPath &devicePath);
    void usePen(const GdiPen &pen);
    void useBrush(const GdiBrush &brush);
    GdiPen currentPen() const;
    /// Writes the text held back, if any.
    void flushText();

    GdiSink &m_sink;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QTransform m_transform;
    std::optional<GdiPen> m_selectedPen;
    std::optional<GdiBrush> m_selectedBrush;
    std::optional<std::uint32_t> m_textColor;
    QString m_fontKey;

    /// Qt hands over one run of text per font and script; runs that continue each other on
    /// one baseline are joined so a label stays one text record.
    struct PendingText
    {
        QPointF start;
        QPointF end;
        std::u16string text;
        GdiFont font;
        QString fontKey;
        std::uint32_t color = 0;
    };
    std::optional<PendingText> m_pendingText;
};

} // namespace qx7
