#include "airchart.h"

#include "airlevels.h"
#include "chartdepth.h"
#include "colouredarea.h"
#include "colouredbars.h"
#include "texts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPicture>
#include <QRubberBand>

#include <algorithm>
#include <utility>

namespace qx7 {

namespace {
constexpr int kLevelStep = 10;
// A press and release closer than this is a click, not a rectangle.
constexpr int kDragDistance = 4;
} // namespace

AirChart::AirChart(QWidget *parent)
    : QCustomPlot(parent)
{
    // A drawing is slow enough to hold up the next exchange of a sweep: what is pushed
    // meanwhile is drawn together once the interval is over.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(kRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        if (std::exchange(m_refreshPending, false))
            refresh();
    });
    for (int line = 0; line < kTitleLines; ++line) {
        plotLayout()->insertRow(line);
        m_titles[line] = new QCPTextElement(this, QString(), QFont(font().family(), 9));
        plotLayout()->addElement(line, 0, m_titles[line]);
    }
    plotLayout()->setRowSpacing(0);
    legend->setVisible(false);

    auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
    ticker->setTickStep(kLevelStep);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    yAxis->setTicker(ticker);
    yAxis->setSubTicks(true);
    yAxis->setRange(airlevel::kAxisMin, airlevel::kAxisMax);
    yAxis->setLabel(QString::fromUtf8(airmonitortexts::kLevelAxis));

    m_overlay = new ChartOverlay(this);
    m_overlay->setLevelSource([this](int series, double key) { return seriesLevel(series, key); });
    m_walls = new ChartWalls(this);
    m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    setFocusPolicy(Qt::ClickFocus);
}

void AirChart::setTitleLine(int line, const QString &text)
{
    if (line >= 0 && line < kTitleLines)
        m_titles[line]->setText(text);
}

QString AirChart::titleLine(int line) const
{
    return line >= 0 && line < kTitleLines ? m_titles[line]->text() : QString();
}

void AirChart::setBackgroundGradient(const QColor &start, const QColor &end)
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    setBackground(QBrush(gradient));
    axisRect()->setBackground(Qt::NoBrush);
}

void AirChart::setThresholdLine(int wholeDbm, const QColor &color)
{
    m_overlay->setThreshold(wholeDbm, color);
}

void AirChart::setCentreLine(bool full, const QColor &color)
{
    m_overlay->setCentreLine(full, color);
}

void AirChart::setCrossHair(std::optional<ChartOverlay::CrossHair> crossHair)
{
    m_overlay->setCrossHair(crossHair);
}

const std::optional<ChartOverlay::CrossHair> &AirChart::crossHair() const
{
    return m_overlay->crossHair();
}

void AirChart::setCrossHairShown(bool shown)
{
    m_overlay->setCrossHairShown(shown);
}

bool AirChart::drawsCrossHair() const
{
    return m_overlay->crossHairLevel().has_value();
}

std::optional<double> AirChart::crossHairLevel() const
{
    return m_overlay->crossHairLevel();
}

double AirChart::seriesLevel(int, double) const
{
    return airlevel::EmptyLevel;
}

bool AirChart::fullCentreLine() const
{
    return m_overlay->fullCentreLine();
}

void AirChart::setView3D(bool on)
{
    m_view3D = on;
    const int percent = on ? chartdepth::kViewPercent : 0;
    m_walls->setDepthPercent(percent);
    for (int i = 0; i < plottableCount(); ++i) {
        if (auto *bars = qobject_cast<ColouredBars *>(plottable(i)))
            bars->setDepthPercent(percent);
        else if (auto *area = qobject_cast<ColouredArea *>(plottable(i)))
            area->setDepthPercent(percent);
    }
    refresh();
}

void AirChart::setHomeKeyRange(const QCPRange &range)
{
    m_home = range;
    xAxis->setRange(range);
    resetLevelAxis();
}

void AirChart::zoomPercent(int percent)
{
    const QCPRange r = xAxis->range();
    const double shift = (percent - 100) / 100.0 * r.size();
    xAxis->setRange(r.lower + shift, r.upper - shift);
    resetLevelAxis();
    refresh();
}

void AirChart::zoomToPixels(double fromX, double toX)
{
    xAxis->setRange(xAxis->pixelToCoord(std::min(fromX, toX)),
                    xAxis->pixelToCoord(std::max(fromX, toX)));
    resetLevelAxis();
    refresh();
}

void AirChart::undoZoom()
{
    xAxis->setRange(m_home);
    resetLevelAxis();
    refresh();
}

void AirChart::resetLevelAxis()
{
    // Both ends at once: setting one end alone can pass the other, which the axis would
    // answer by swapping them.
    yAxis->setRange(airlevel::kAxisMin, airlevel::kAxisMax);
}

void AirChart::mousePressEvent(QMouseEvent *event)
{
    QCustomPlot::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    // Any plot area on the keys: a waterfall under the bars zooms them alike.
    const QList<QCPAxisRect *> areas = axisRects();
    if (std::none_of(areas.begin(), areas.end(),
                     [at](const QCPAxisRect *area) { return area->rect().contains(at); }))
        return;
    if (event->button() == Qt::LeftButton) {
        m_zoomStart = at;
        m_rubberBand->setGeometry(QRect(at, QSize()));
    } else if (event->button() == Qt::MiddleButton) {
        m_panFrom = event->position().x();
    }
}

void AirChart::mouseMoveEvent(QMouseEvent *event)
{
    QCustomPlot::mouseMoveEvent(event);
    const QPointF at = event->position();
    if (m_zoomStart && (event->buttons() & Qt::LeftButton)) {
        if ((at.toPoint() - *m_zoomStart).manhattanLength() >= kDragDistance) {
            m_rubberBand->setGeometry(QRect(*m_zoomStart, at.toPoint()).normalized());
            m_rubberBand->show();
        }
    } else if (m_panFrom && (event->buttons() & Qt::MiddleButton)) {
        xAxis->moveRange(xAxis->pixelToCoord(*m_panFrom) - xAxis->pixelToCoord(at.x()));
        m_panFrom = at.x();
        refresh();
    }
}

void AirChart::mouseReleaseEvent(QMouseEvent *event)
{
    QCustomPlot::mouseReleaseEvent(event);
    if (event->button() == Qt::MiddleButton)
        m_panFrom.reset();
    if (event->button() != Qt::LeftButton || !m_zoomStart)
        return;
    const QPoint from = *m_zoomStart;
    const QPoint to = event->position().toPoint();
    m_zoomStart.reset();
    m_rubberBand->hide();
    if ((to - from).manhattanLength() < kDragDistance || std::abs(to.x() - from.x()) < 2)
        return;
    if (to.x() < from.x())
        undoZoom();
    else
        zoomToPixels(from.x(), to.x());
}

void AirChart::contextMenuEvent(QContextMenuEvent *event)
{
    // The plot keeps mouse events from reaching its parents, so the request is handed on by
    // hand: the popup belongs to the window the chart sits in.
    QWidget *parent = parentWidget();
    if (!parent) {
        event->ignore();
        return;
    }
    QContextMenuEvent forwarded(event->reason(), mapToParent(event->pos()), event->globalPos(),
                                event->modifiers());
    QApplication::sendEvent(parent, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void AirChart::refresh()
{
    if (m_refreshTimer.isActive()) {
        m_refreshPending = true;
        return;
    }
    replot(QCustomPlot::rpQueuedReplot);
    m_refreshTimer.start();
}

void AirChart::paintChart(QPainter &painter)
{
    // The plot draws its layers through its own painter class, which only starts on a device
    // of its own; a picture records that drawing call by call, and the caller's painter
    // replays it on whatever device it is on.
    QPicture picture;
    {
        QCPPainter recorder(&picture);
        toPainter(&recorder, width(), height());
    }
    // A picture plays back enlarged by the device's resolution over the screen's (12.5 times
    // on a 1200 dpi printer); the chart is measured in its own pixels on every device.
    const QPaintDevice *device = painter.device();
    painter.save();
    painter.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                  double(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

} // namespace qx7
