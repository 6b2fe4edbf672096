#include "airchart.h"

#include "airlevels.h"
#include "texts.h"

namespace qx7 {

namespace {
constexpr int kLevelStep = 10;
} // namespace

AirChart::AirChart(QWidget *parent)
    : QCustomPlot(parent)
{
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
    yAxis->setLabel(QString::fromUtf8(airtexts::kLevelAxis));

    m_overlay = new ChartOverlay(this);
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

void AirChart::refresh()
{
    replot(QCustomPlot::rpQueuedReplot);
}

} // namespace qx7
