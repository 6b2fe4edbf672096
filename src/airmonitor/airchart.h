#pragma once

#include "chartoverlay.h"

#include <qcustomplot.h>

#include <QTimer>

#include <array>

class QRubberBand;

namespace qx7 {

/// What both air-monitor charts share: three title lines above the plot, the level axis
/// fixed at -140..-60 dBm, a background gradient, the overlay, the flat or 3D view and the
/// horizontal zoom. Push-only: the page sets what is shown; the chart reports clicks by
/// signals. Repaints are coalesced.
///
/// Mouse: dragging a rectangle to the right with the left button zooms to its width,
/// dragging to the left undoes the zoom; the middle button pans along the keys; the right
/// button asks the window around for its popup menu.
class AirChart : public QCustomPlot
{
    Q_OBJECT
public:
    static constexpr int kTitleLines = 3;

    explicit AirChart(QWidget *parent = nullptr);

    void setTitleLine(int line, const QString &text);
    QString titleLine(int line) const;
    void setBackgroundGradient(const QColor &start, const QColor &end);
    /// The threshold line at the level truncated toward zero.
    void setThresholdLine(int wholeDbm, const QColor &color);
    void setCentreLine(bool full, const QColor &color);
    void setCrossHair(std::optional<ChartOverlay::CrossHair> crossHair);
    const std::optional<ChartOverlay::CrossHair> &crossHair() const;
    void setCrossHairShown(bool shown);
    /// A cross-hair is selected, the analysis line option lets it be drawn and its point
    /// holds a level.
    bool drawsCrossHair() const;
    /// The level the cross-hair is drawn through at the next redraw, if it is drawn.
    std::optional<double> crossHairLevel() const;
    bool fullCentreLine() const;

    /// Flat, or 3D with a depth of a tenth of the plot area.
    void setView3D(bool on);
    bool view3D() const { return m_view3D; }

    /// Each end of the key range moves inward by (percent - 100) % of its width: 125 halves
    /// the width, 75 widens it by half.
    void zoomPercent(int percent);
    /// The keys between two pixel columns, in either order.
    void zoomToPixels(double fromX, double toX);
    /// The key range the graph was last set to.
    void undoZoom();
    QCPRange homeKeyRange() const { return m_home; }
    /// Schedules one repaint for everything pushed since the last; a sweep pushes hundreds
    /// of levels a second, and the chart is drawn at most every kRefreshMs.
    void refresh();
    static constexpr int kRefreshMs = 33;
    /// Draws the chart as it stands, at its size from (0, 0), on the painter's device: lines,
    /// areas and text stay drawing calls, so metafiles, SVG, PDF and the printer get the
    /// chart's vectors rather than the screen's bitmap.
    void paintChart(QPainter &painter);

protected:
    QCPAxis *keyAxis() const { return xAxis; }
    QCPAxis *levelAxis() const { return yAxis; }
    /// A new key range for the graph, which undoing a zoom returns to.
    void setHomeKeyRange(const QCPRange &range);
    /// What a series shows at a key, for the cross-hair.
    virtual double seriesLevel(int series, double key) const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    /// Zooming is along the keys only: the level axis always shows the whole scale.
    void resetLevelAxis();

    std::array<QCPTextElement *, kTitleLines> m_titles{};
    ChartOverlay *m_overlay = nullptr;
    ChartWalls *m_walls = nullptr;
    QRubberBand *m_rubberBand = nullptr;
    QCPRange m_home;
    std::optional<QPoint> m_zoomStart;
    std::optional<double> m_panFrom;
    bool m_view3D = false;
    QTimer m_refreshTimer;
    bool m_refreshPending = false;
};

} // namespace qx7
