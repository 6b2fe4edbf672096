#pragma once

#include <qcustomplot.h>

#include <functional>
#include <optional>

namespace qx7 {

/// What both air-monitor charts draw over their data after every redraw: the threshold line,
/// the centre line (or its two V marks) and the analysis cross-hair.
class ChartOverlay : public QCPLayerable
{
    Q_OBJECT
public:
    /// Through the point of a series at a key; its level is read anew at every redraw, so the
    /// cross-hair follows the bar or sample it was put on.
    struct CrossHair
    {
        double key = 0;
        int series = 0;
        QColor color;
    };
    /// The level a series shows at a key.
    using LevelAt = std::function<double(int series, double key)>;

    explicit ChartOverlay(QCustomPlot *plot);

    void setLevelSource(LevelAt levelAt) { m_levelAt = std::move(levelAt); }
    void setThreshold(int wholeDbm, const QColor &color);
    void setCentreLine(bool full, const QColor &color);
    void setCrossHair(std::optional<CrossHair> crossHair) { m_crossHair = crossHair; }
    const std::optional<CrossHair> &crossHair() const { return m_crossHair; }
    /// The analysis line option: off, no cross-hair is drawn (the selection stays).
    void setCrossHairShown(bool shown) { m_crossHairShown = shown; }
    bool crossHairShown() const { return m_crossHairShown; }
    /// The level the cross-hair is drawn through; none while it is not drawn (none selected,
    /// the analysis line off, or nothing at the selected point).
    std::optional<double> crossHairLevel() const;
    bool fullCentreLine() const { return m_fullCentreLine; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;

private:
    int m_threshold = -100;
    QColor m_thresholdColor = Qt::blue;
    bool m_fullCentreLine = true;
    QColor m_centreColor = Qt::gray;
    std::optional<CrossHair> m_crossHair;
    bool m_crossHairShown = true;
    LevelAt m_levelAt;
};

/// The floor and the left wall of a chart drawn in 3D, under the grid and the data.
class ChartWalls : public QCPLayerable
{
    Q_OBJECT
public:
    explicit ChartWalls(QCustomPlot *plot);

    void setDepthPercent(int percent) { m_depthPercent = percent; }
    int depthPercent() const { return m_depthPercent; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;

private:
    int m_depthPercent = 0;
};

} // namespace qx7
