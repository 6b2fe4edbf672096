/*
 * Draws the time-domain chart as one ColouredArea with a point for every sample slot, each with
 * its own level and colour. setSample, sample and blank read and write those points directly
 * through the area's data. The x range shown becomes the home range that undoing a zoom returns
 * to. A left press and release that barely moves becomes pointClicked for the sample under the
 * click, while drags are left to AirChart.
 */
#include "timechart.h"

#include "airmonitor/objectnames.h"

#include "airlevels.h"
#include "colouredarea.h"
#include "texts.h"

namespace qx7 {

namespace {
// How many pixels above a sample's top a click may land and still pick that sample.
constexpr int kPickDistance = 6;
// Movement below this many pixels, measured as a Manhattan length, counts as a click rather than a
// drag.
constexpr int kClickDistance = 4;
} // namespace

TimeChart::TimeChart(QWidget *parent)
    : AirChart(parent)
{
    setObjectName(airmonitornames::kTimeChart);
    m_area = new ColouredArea(xAxis, yAxis);
    QList<double> keys;
    QList<double> values;
    // Every slot gets a point up front, keyed by its index. A sample's point is therefore at
    // data()->begin() + sample, and setSample never adds or moves points.
    for (int i = 0; i < airlevel::kSampleSlots; ++i) {
        keys << i;
        values << airlevel::EmptyLevel;
    }
    m_area->setData(keys, values, true);
    xAxis->setLabel(QString::fromUtf8(airmonitortexts::kSampleAxis));
    setSampleRange(airlevel::kDefaultSamples);
}

void TimeChart::setSampleRange(int first, int last)
{
    setHomeKeyRange(QCPRange(first, last));
}

void TimeChart::setSample(int sample, double level, const QColor &color)
{
    // Samples outside the data are ignored, so callers may loop up to sampleCount inclusive
    // without checking.
    if (sample < 0 || sample >= m_area->data()->size())
        return;
    (m_area->data()->begin() + sample)->value = level;
    m_area->setPointColor(sample, color);
}

double TimeChart::sample(int sample) const
{
    // Outside the data, a sample reads as empty rather than failing.
    if (sample < 0 || sample >= m_area->data()->size())
        return airlevel::EmptyLevel;
    return (m_area->data()->constBegin() + sample)->value;
}

QColor TimeChart::sampleColor(int sample) const
{
    return m_area->pointColor(sample);
}

void TimeChart::blank(const QColor &color)
{
    for (auto it = m_area->data()->begin(); it != m_area->data()->end(); ++it)
        it->value = airlevel::EmptyLevel;
    m_area->setAllColors(color, airlevel::kSampleSlots);
}

void TimeChart::setBorderLines(bool on, const QColor &color)
{
    m_area->setBorderLines(on, color);
}

void TimeChart::setMarkers(bool on, const QColor &fill)
{
    m_area->setMarkers(on, fill);
}

double TimeChart::seriesLevel(int, double key) const
{
    // The key is rounded to the nearest sample. The series argument is ignored because the chart
    // has a single series.
    return sample(qRound(key));
}

void TimeChart::mousePressEvent(QMouseEvent *event)
{
    AirChart::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->position().toPoint();
}

void TimeChart::mouseReleaseEvent(QMouseEvent *event)
{
    AirChart::mouseReleaseEvent(event);
    // Only a release paired with a left press recorded here goes on.
    if (event->button() != Qt::LeftButton || !m_pressAt)
        return;
    const QPoint from = *m_pressAt;
    // Cleared before any return below, so the next release needs a new press.
    m_pressAt.reset();
    // A drag zooms; only a click picks.
    if ((event->position().toPoint() - from).manhattanLength() >= kClickDistance ||
        !axisRect()->rect().contains(from))
        return;
    const int sample = qRound(xAxis->pixelToCoord(from.x()));
    // y is the sample's top in pixels, and pixel y grows downward. The test below therefore
    // accepts any point beneath the top and up to kPickDistance above it: a top at 120 takes
    // clicks from 114 down. Sample 0 is never picked, matching the shown range, which starts at 1.
    const double y = yAxis->coordToPixel(this->sample(sample));
    // A click on the area under a sample or close above it picks that sample.
    if (sample >= 1 && sample < airlevel::kSampleSlots && from.y() >= y - kPickDistance)
        emit pointClicked(sample);
}

} // namespace qx7
