/*
 * FrequencyChart sets up the frequency-domain plot on AirChart. It holds two ColouredBars series:
 * the peak bars, made first so they are drawn behind, and the level bars. Each holds one point per
 * channel slot, and data index equals channel. An average graph and an occupancy graph on the
 * right axis keep NaN for channels without a value, which leaves gaps. Both graphs refuse hit
 * tests, so a click reaches the bars below and comes back as barClicked with the series constant.
 * seriesLevel answers per series and key from the same bar data.
 */
#include "frequencychart.h"

#include "airmonitor/objectnames.h"

#include "airlevels.h"
#include "channelticker.h"
#include "colouredbars.h"
#include "texts.h"

namespace qx7 {

namespace {
// Keys are channel numbers, and each bar fills ±0.5 around its key.
constexpr double kHalfSlot = 0.5;
constexpr double kFullOccupancy = 100;
const QColor kOccupancyColor(0, 128, 0);

// Bars stand on the bottom of the level axis and the series stacks its values on that base:
// a bar holds its height above the bottom.
void setValue(QCPBars *bars, int channel, double level)
{
    // A channel outside the data is ignored. The stored value is the height above kAxisMin, so a
    // level at the axis bottom is stored as 0.
    if (channel < 0 || channel >= bars->data()->size())
        return;
    (bars->data()->begin() + channel)->value = level - airlevel::kAxisMin;
}

// The inverse of setValue; a channel outside the data reads as EmptyLevel.
double value(const QCPBars *bars, int channel)
{
    if (channel < 0 || channel >= bars->data()->size())
        return airlevel::EmptyLevel;
    return (bars->data()->constBegin() + channel)->value + airlevel::kAxisMin;
}
// The average line lies over the bars but lets their clicks through.
class AverageTrace : public QCPGraph
{
public:
    using QCPGraph::QCPGraph;
    // -1 means "not hit", so QCustomPlot hands the click to a bar underneath instead.
    double selectTest(const QPointF &, bool, QVariant *) const override { return -1; }
};
} // namespace

FrequencyChart::FrequencyChart(QWidget *parent)
    : AirChart(parent)
{
    setObjectName(airmonitornames::kFrequencyChart);
    // Made before the level bars, so the peaks are drawn first and stand behind. They have no
    // outline; the level bars have a black one.
    m_peaks = new ColouredBars(xAxis, yAxis);
    m_peaks->setPen(Qt::NoPen);
    m_levels = new ColouredBars(xAxis, yAxis);
    m_levels->setPen(QPen(Qt::black, 1));
    QList<double> keys;
    QList<double> values;
    for (int ch = 0; ch < airlevel::kChannelSlots; ++ch) {
        keys << ch;
        values << 0;
    }
    for (QCPBars *bars : {static_cast<QCPBars *>(m_peaks), static_cast<QCPBars *>(m_levels)}) {
        // Keys 0..kChannelSlots-1 are already in order, so the sorted flag is true.
        bars->setData(keys, values, true);
        // Bars grow from the axis bottom by their stored height, which matches how setValue stores
        // it.
        bars->setBaseValue(airlevel::kAxisMin);
        // Width in key units: 100 % later gives width 1.0, so neighbouring bars touch.
        bars->setWidthType(QCPBars::wtPlotCoords);
    }
    setBarWidthPercent(100);

    xAxis->setTicker(QSharedPointer<ChannelTicker>::create(xAxis));
    xAxis->setLabel(QString::fromUtf8(airmonitortexts::kChannelAxis));
    // Channels 0..79 give the key range -0.5..79.5.
    setChannelRange(0, airlevel::kChannelSlots - 1);
    addAverageTrace();
    addOccupancyTrace();

    connect(this, &QCustomPlot::plottableClick, this,
            [this](QCPAbstractPlottable *plottable, int index, QMouseEvent *) {
                // The index QCustomPlot reports is the data index, which equals the channel.
                if (plottable == m_levels)
                    emit barClicked(kLevelSeries, index);
                else if (plottable == m_peaks)
                    emit barClicked(kPeakSeries, index);
            });
}

void FrequencyChart::setChannelRange(int minCh, int maxCh)
{
    // Whole bars: each channel owns the slot around its number.
    setHomeKeyRange(QCPRange(minCh - kHalfSlot, maxCh + kHalfSlot));
}

QCPRange FrequencyChart::channelRange() const
{
    const QCPRange r = xAxis->range();
    // Undoes the half-slot padding; after a zoom the result can be fractional.
    return QCPRange(r.lower + kHalfSlot, r.upper - kHalfSlot);
}

void FrequencyChart::setLevel(int channel, double level, const QColor &color)
{
    setValue(m_levels, channel, level);
    m_levels->setBarColor(channel, color);
}

void FrequencyChart::setPeak(int channel, double level)
{
    setValue(m_peaks, channel, level);
}

double FrequencyChart::level(int channel) const
{
    return value(m_levels, channel);
}

double FrequencyChart::peak(int channel) const
{
    return value(m_peaks, channel);
}

QColor FrequencyChart::levelColor(int channel) const
{
    return m_levels->barColor(channel);
}

double FrequencyChart::seriesLevel(int series, double key) const
{
    // The key is rounded to the nearest channel (12.4 reads channel 12). Any series other than
    // kPeakSeries reads the level bars.
    const int channel = qRound(key);
    return series == kPeakSeries ? peak(channel) : level(channel);
}

void FrequencyChart::setPeakColor(const QColor &color)
{
    m_peaks->setBrush(color);
}

void FrequencyChart::setBarWidthPercent(int percent)
{
    // For example, 50 % gives 0.5 key units, half a channel slot.
    m_levels->setWidth(percent / 100.0);
    m_peaks->setWidth(percent / 100.0);
}

void FrequencyChart::addAverageTrace()
{
    m_average = new AverageTrace(xAxis, yAxis);
    m_average->setName(QStringLiteral("AverageTrace"));
    m_average->setLineStyle(QCPGraph::lsLine);
    m_average->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
    m_average->setSelectable(QCP::stNone);
    QList<double> keys;
    QList<double> values;
    for (int ch = 0; ch < airlevel::kChannelSlots; ++ch) {
        keys << ch;
        // NaN leaves a gap until a channel gets an average.
        values << qQNaN();
    }
    m_average->setData(keys, values, true);
    // The trace starts hidden.
    setAverageShown(false, QColor(255, 165, 0));
}

void FrequencyChart::setAverage(int channel, std::optional<double> level)
{
    if (channel < 0 || channel >= m_average->data()->size())
        return;
    (m_average->data()->begin() + channel)->value = level.value_or(qQNaN());
}

std::optional<double> FrequencyChart::average(int channel) const
{
    if (channel < 0 || channel >= m_average->data()->size())
        return std::nullopt;
    const double v = (m_average->data()->constBegin() + channel)->value;
    return qIsNaN(v) ? std::nullopt : std::optional<double>(v);
}

void FrequencyChart::setAverageShown(bool shown, const QColor &color)
{
    m_average->setPen(QPen(color, 2));
    m_average->setVisible(shown);
}

bool FrequencyChart::averageShown() const
{
    return m_average->visible();
}

void FrequencyChart::addOccupancyTrace()
{
    // On the right value axis, which is fixed to 0..100 below, apart from the dBm scale of the
    // bars.
    m_occupancy = new AverageTrace(xAxis, yAxis2);
    m_occupancy->setName(QStringLiteral("OccupancyTrace"));
    m_occupancy->setLineStyle(QCPGraph::lsLine);
    m_occupancy->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, 4));
    m_occupancy->setSelectable(QCP::stNone);
    m_occupancy->setPen(QPen(kOccupancyColor, 2));
    QList<double> keys;
    QList<double> values;
    for (int ch = 0; ch < airlevel::kChannelSlots; ++ch) {
        keys << ch;
        values << qQNaN();
    }
    m_occupancy->setData(keys, values, true);
    m_occupancy->setVisible(false);
    yAxis2->setRange(0, kFullOccupancy);
    yAxis2->setLabel(QString::fromUtf8(airmonitortexts::kOccupancyAxis));
    yAxis2->setLabelColor(kOccupancyColor);
    yAxis2->setTickLabelColor(kOccupancyColor);
}

void FrequencyChart::setOccupancy(int channel, std::optional<double> percent)
{
    if (channel < 0 || channel >= m_occupancy->data()->size())
        return;
    (m_occupancy->data()->begin() + channel)->value = percent.value_or(qQNaN());
}

std::optional<double> FrequencyChart::occupancy(int channel) const
{
    if (channel < 0 || channel >= m_occupancy->data()->size())
        return std::nullopt;
    const double v = (m_occupancy->data()->constBegin() + channel)->value;
    return qIsNaN(v) ? std::nullopt : std::optional<double>(v);
}

void FrequencyChart::setOccupancyShown(bool shown)
{
    m_occupancy->setVisible(shown);
    // The right axis is shown and hidden with the trace.
    yAxis2->setVisible(shown);
}

bool FrequencyChart::occupancyShown() const
{
    return m_occupancy->visible();
}

} // namespace qx7
