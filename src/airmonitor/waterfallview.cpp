/*
 * Builds a waterfall inside an existing chart. The constructor inserts three rows under the main
 * axis rect: a readout text, a colour-map axis rect and a colour scale. It ties their margins and
 * the channel axis range to the chart, so each column lies under its bar, and it places a
 * threshold mark on the scale. update() repaints every row from the sweep history, setThreshold()
 * moves the mark, and mouse moves over the map rewrite the readout. The destructor removes what
 * the constructor added and restores the main row's stretch factor.
 */
#include "waterfallview.h"

#include "link/uitext.h"

#include "airlevels.h"
#include "frequencychart.h"
#include "sweephistory.h"
#include "texts.h"

#include <qcustomplot.h>

#include <cmath>

namespace qx7 {

namespace {
// Of the height the bars and the waterfall share, the bars keep three fifths.
constexpr int kChartStretch = 3;
constexpr int kWaterfallStretch = 2;
constexpr int kScaleBarWidth = 8;
// The colour scale gets a tick every 10 level units.
constexpr int kLevelStep = 10;
// Cells are centred on whole coordinates, so an axis from -0.5 to rows-0.5 shows every row whole.
constexpr double kHalfCell = 0.5;
// The threshold mark reaches a little above and below the colour bar.
constexpr double kMarkOverhang = 0.5;

// Linear search of the grid; -1 when the element is not in it.
int rowOf(const QCPLayoutGrid *grid, const QCPLayoutElement *element)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            if (grid->element(row, column) == element)
                return row;
        }
    }
    return -1;
}
} // namespace

WaterfallView::WaterfallView(FrequencyChart &chart, const SweepHistory &history,
                             FrequencyText frequency)
    : QObject(&chart)
    , m_chart(chart)
    , m_history(history)
    , m_frequency(std::move(frequency))
{
    QCPLayoutGrid *layout = chart.plotLayout();
    QCPAxisRect *main = chart.axisRect();
    const int mainRow = rowOf(layout, main);
    // If the main rect is not found, the row is -1 and value() falls back to 1.
    m_mainRowStretch = int(layout->rowStretchFactors().value(mainRow, 1));

    m_readout = new QCPTextElement(&chart, airlevel::waterfallLine({}, {}, {}, {}),
                                   QFont(chart.font().family(), 9));
    m_rect = new QCPAxisRect(&chart);
    m_scale = new QCPColorScale(&chart);
    // Three empty rows are opened directly under the main rect before the elements are placed into
    // them.
    for (int row = mainRow + 1; row <= mainRow + 3; ++row)
        layout->insertRow(row);
    layout->addElement(mainRow + 1, 0, m_readout);
    layout->addElement(mainRow + 2, 0, m_rect);
    layout->addElement(mainRow + 3, 0, m_scale);
    layout->setRowStretchFactor(mainRow, kChartStretch);
    layout->setRowStretchFactor(mainRow + 2, kWaterfallStretch);

    // The same left and right margins: a channel's column is where its bar is.
    m_margins = new QCPMarginGroup(&chart);
    for (QCPLayoutElement *e : std::initializer_list<QCPLayoutElement *>{main, m_rect, m_scale})
        e->setMarginGroup(QCP::msLeft | QCP::msRight, m_margins);

    QCPAxis *channels = m_rect->axis(QCPAxis::atBottom);
    QCPAxis *rows = m_rect->axis(QCPAxis::atLeft);
    // The same ticker as the chart keeps the column ticks aligned; labels are hidden because the
    // chart above already shows them.
    channels->setTicker(chart.xAxis->ticker());
    channels->setTickLabels(false);
    channels->setRange(chart.xAxis->range());
    // Zooming or panning the chart moves the waterfall's channel axis with it.
    connect(chart.xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), channels,
            qOverload<const QCPRange &>(&QCPAxis::setRange));
    // Reversed so that age 0, the newest sweep, is drawn at the top.
    rows->setRangeReversed(true);
    rows->setLabel(uiText(airmonitortexts::kWaterfallAxis));
    rows->setLabelFont(chart.yAxis->labelFont());
    rows->setTickLabelFont(chart.yAxis->tickLabelFont());
    for (QCPAxis *axis : {channels, rows})
        axis->grid()->setVisible(false);

    m_map = new QCPColorMap(channels, rows);
    m_map->removeFromLegend();
    m_map->setSelectable(QCP::stNone);
    m_map->setInterpolate(false);
    QCPColorGradient gradient(QCPColorGradient::gpJet);
    // Cells left as NaN are drawn transparent, so channels and rows without data show the
    // background.
    gradient.setNanHandling(QCPColorGradient::nhTransparent);
    m_map->setGradient(gradient);
    m_map->setColorScale(m_scale);

    m_scale->setType(QCPAxis::atBottom);
    m_scale->setBarWidth(kScaleBarWidth);
    m_scale->setRangeDrag(false);
    m_scale->setRangeZoom(false);
    m_scale->setGradient(gradient);
    m_scale->setDataRange(QCPRange(airlevel::kAxisMin, airlevel::kAxisMax));
    auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
    ticker->setTickStep(kLevelStep);
    // With ssNone the step stays at 10 however dense the ticks become.
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    m_scale->axis()->setTicker(ticker);
    m_scale->axis()->setTickLabelFont(chart.yAxis->tickLabelFont());

    m_thresholdMark = new QCPItemLine(&chart);
    // Unclipped, so the overhang above and below the scale's rect is still drawn.
    m_thresholdMark->setClipToAxisRect(false);
    m_thresholdMark->setSelectable(false);
    // Along the scale in dBm, across it as a share of the bar's height. Typed before the axes
    // are given, so that there is no old position to carry over.
    for (QCPItemPosition *end : {m_thresholdMark->start, m_thresholdMark->end}) {
        end->setTypeX(QCPItemPosition::ptPlotCoords);
        // In ratio coordinates 0 is the top of the scale's rect and 1 its bottom; -0.5..1.5
        // reaches half the bar's height past each side.
        end->setTypeY(QCPItemPosition::ptAxisRectRatio);
        end->setAxes(m_scale->axis(), m_scale->axis());
        end->setAxisRect(m_scale->axis()->axisRect());
    }
    m_thresholdMark->setHead(QCPLineEnding(QCPLineEnding::esFlatArrow, 6, 6));

    connect(&chart, &QCustomPlot::mouseMove, this, &WaterfallView::pointed);
    // Sizes the map and draws whatever history already exists.
    update();
}

WaterfallView::~WaterfallView()
{
    QCPLayoutGrid *layout = m_chart.plotLayout();
    QCPAxisRect *main = m_chart.axisRect();
    // The QPointer members are null if QCustomPlot has already deleted the object, so each is
    // checked first.
    if (m_thresholdMark)
        m_chart.removeItem(m_thresholdMark);
    if (m_map)
        m_chart.removePlottable(m_map);
    for (QCPLayoutElement *e :
         std::initializer_list<QCPLayoutElement *>{m_readout, m_rect, m_scale}) {
        if (e)
            layout->remove(e);
    }
    // Drops the rows the constructor inserted, which are empty now.
    layout->simplify();
    if (main) {
        main->setMarginGroup(QCP::msLeft | QCP::msRight, nullptr);
        // The main rect's row is looked up again because removing rows may have shifted it.
        layout->setRowStretchFactor(rowOf(layout, main), m_mainRowStretch);
    }
    delete m_margins;
}

void WaterfallView::update()
{
    const int rows = m_history.capacity();
    QCPColorMapData *data = m_map->data();
    // The map is resized only when the history's capacity changes. The ranges are then set so that
    // cell (channel, age) sits at coordinates (channel, age).
    if (data->valueSize() != rows || data->keySize() != airlevel::kChannelSlots) {
        data->setSize(airlevel::kChannelSlots, rows);
        data->setRange(QCPRange(0, airlevel::kChannelSlots - 1), QCPRange(0, rows - 1));
        m_rect->axis(QCPAxis::atLeft)->setRange(-kHalfCell, rows - kHalfCell);
    }
    // Every cell is cleared to NaN so that rows and channels without data stay transparent.
    data->fill(qQNaN());
    for (int age = 0; age < m_history.size(); ++age) {
        const SweepRow &row = m_history.row(age);
        // Only the span each sweep covered is filled in.
        for (int ch = row.firstCh; ch <= row.lastCh; ++ch)
            data->setCell(ch, age, row.levels[ch]);
    }
    // A fixed data range keeps colours tied to levels instead of rescaling to each sweep's spread.
    m_map->setDataRange(QCPRange(airlevel::kAxisMin, airlevel::kAxisMax));
    m_chart.refresh();
}

void WaterfallView::setThreshold(double threshold, const QColor &color)
{
    m_thresholdMark->start->setCoords(threshold, -kMarkOverhang);
    m_thresholdMark->end->setCoords(threshold, 1 + kMarkOverhang);
    m_thresholdMark->setPen(QPen(color, 2));
    m_chart.refresh();
}

QString WaterfallView::readout() const
{
    return m_readout->text();
}

std::optional<QString> WaterfallView::readoutAt(const QPointF &pos) const
{
    if (!m_rect->rect().contains(pos.toPoint()))
        return std::nullopt;
    // Pixel positions are rounded to the nearest cell; for example, coordinate 12.4 is channel 12
    // and row 2.6 is age 3.
    const int channel = int(std::lround(m_rect->axis(QCPAxis::atBottom)->pixelToCoord(pos.x())));
    const int age = int(std::lround(m_rect->axis(QCPAxis::atLeft)->pixelToCoord(pos.y())));
    // Rows the history has not filled yet have no readout.
    if (age < 0 || age >= m_history.size())
        return std::nullopt;
    const SweepRow &row = m_history.row(age);
    const std::optional<int> level = row.level(channel);
    // The row holds no level for that channel.
    if (!level)
        return std::nullopt;
    return airlevel::waterfallLine(
        row.time.toString(uiText(airmonitortexts::kWaterfallTimeFormat)), QString::number(channel),
        m_frequency ? m_frequency(channel) : QString(), airlevel::levelText(*level));
}

void WaterfallView::pointed(QMouseEvent *event)
{
    const std::optional<QString> line = readoutAt(event->position());
    // Pointing outside the map keeps the last readout, and an unchanged text skips the replot.
    if (!line || *line == m_readout->text())
        return;
    m_readout->setText(*line);
    m_chart.refresh();
}

} // namespace qx7
