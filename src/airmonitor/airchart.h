#pragma once

#include "chartoverlay.h"

#include <qcustomplot.h>

#include <array>

namespace qx7 {

/// What both air-monitor charts share: three title lines above the plot, the level axis
/// fixed at -140..-60 dBm, a background gradient and the overlay. Push-only: the page sets
/// what is shown; the chart reports clicks by signals. Repaints are coalesced.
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
    /// Schedules one repaint for everything pushed since the last.
    void refresh();

protected:
    QCPAxis *keyAxis() const { return xAxis; }
    QCPAxis *levelAxis() const { return yAxis; }

private:
    std::array<QCPTextElement *, kTitleLines> m_titles{};
    ChartOverlay *m_overlay = nullptr;
};

} // namespace qx7
