#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QCPAxisRect;
class QCPColorMap;
class QCPColorScale;
class QCPItemLine;
class QCPMarginGroup;
class QCPTextElement;
class QMouseEvent;

namespace qx7 {

class FrequencyChart;
class SweepHistory;

/// The waterfall under the frequency chart, in the chart itself so that it shares the
/// channel axis, its zoom and pan, and is drawn wherever the chart is (screen, pictures,
/// printer): a readout line, the last sweeps as rows of colour (newest on top), and a colour
/// scale over the level axis's range with the threshold marked. It lives while it is shown;
/// taken away, the chart is laid out as it was before.
class WaterfallView : public QObject
{
    Q_OBJECT
public:
    /// The frequency text of a channel, as the page's readout shows it.
    using FrequencyText = std::function<QString(int channel)>;

    WaterfallView(FrequencyChart &chart, const SweepHistory &history, FrequencyText frequency);
    ~WaterfallView() override;

    /// Every row drawn again from the history (a new sweep, a new number of rows).
    void update();
    void setThreshold(double threshold, const QColor &color);

    /// What the readout line says; pointing at a row shows its time, channel, frequency and
    /// level in the readout style of the chart's header.
    QString readout() const;
    /// The readout of the row and channel under a point of the chart, if a sweep is there.
    std::optional<QString> readoutAt(const QPointF &pos) const;

    QCPAxisRect *axisRect() const { return m_rect; }
    QCPColorMap *colorMap() const { return m_map; }
    QCPColorScale *colorScale() const { return m_scale; }

private:
    void pointed(QMouseEvent *event);

    FrequencyChart &m_chart;
    const SweepHistory &m_history;
    FrequencyText m_frequency;
    int m_mainRowStretch = 1;
    QPointer<QCPTextElement> m_readout;
    QPointer<QCPAxisRect> m_rect;
    QPointer<QCPColorMap> m_map;
    QPointer<QCPColorScale> m_scale;
    QPointer<QCPItemLine> m_thresholdMark;
    QPointer<QCPMarginGroup> m_margins;
};

} // namespace qx7
