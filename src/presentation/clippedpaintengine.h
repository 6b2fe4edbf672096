#pragma once

#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <optional>

class QPainter;

namespace qx7 {

/// Hands drawing on to another painter with the clip applied to the shapes themselves:
/// fills are cut to the clip, lines end where they leave it, text and pictures lying wholly
/// outside are left out and pictures are cropped. Nothing reaches the target outside the
/// device's own rectangle either. For targets that keep no clip of their own (metafiles,
/// Qt's SVG writer), so a picture shows what the clipped screen shows.
class ClippedPaintEngine : public QPaintEngine
{
public:
    /// `bounds`: the device's rectangle in the target's coordinates.
    ClippedPaintEngine(QPainter &target, const QRectF &bounds);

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
    /// The painter's clip (device coordinates) combined as the operation says.
    void applyClip(const QPainterPath &deviceClip, std::optional<QRectF> deviceRect,
                   Qt::ClipOperation operation);
    /// The area drawing may reach: the device's rectangle within the painter's clip.
    void updateEffectiveClip();
    void stroke(const QPainterPath &path);
    void fill(const QPainterPath &path);
    double deviceHalfPenWidth() const;

    QPainter &m_target;
    QRectF m_bounds;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    bool m_clipEnabled = false;
    std::optional<QPainterPath> m_clip;
    std::optional<QRectF> m_clipRect; ///< set while the painter's clip is one rectangle
    QPainterPath m_effective;
    std::optional<QRectF> m_effectiveRect;
};

} // namespace qx7
