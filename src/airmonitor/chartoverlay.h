#pragma once

#include <qcustomplot.h>

#include <optional>

namespace qx7 {

/// What both air-monitor charts draw over their data after every redraw: the threshold line,
/// the centre line (or its two V marks) and the analysis cross-hair.
class ChartOverlay : public QCPLayerable
{
    Q_OBJECT
public:
    struct CrossHair
    {
        double key = 0;
        double value = 0;
        QColor color;
    };

    explicit ChartOverlay(QCustomPlot *plot);

    void setThreshold(int wholeDbm, const QColor &color);
    void setCentreLine(bool full, const QColor &color);
    void setCrossHair(std::optional<CrossHair> crossHair) { m_crossHair = crossHair; }
    const std::optional<CrossHair> &crossHair() const { return m_crossHair; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;

private:
    int m_threshold = -100;
    QColor m_thresholdColor = Qt::blue;
    bool m_fullCentreLine = true;
    QColor m_centreColor = Qt::gray;
    std::optional<CrossHair> m_crossHair;
};

} // namespace qx7
