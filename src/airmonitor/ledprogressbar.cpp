/*
 * Throttles and draws a QProgressBar as a row of green segments. setValue shows a change at once
 * and starts the single-shot timer; later changes while it runs only replace m_pending, and
 * showPending shows the latest one on time-out and restarts the timer, so repaints come at most
 * every kRefreshMs. paintEvent takes the segment count from the width and the lit count from
 * value, minimum and maximum.
 */
#include "ledprogressbar.h"

#include <QPainter>

#include <utility>

namespace qx7 {

namespace {
constexpr int kSegmentWidth = 6;
constexpr int kSegmentGap = 2;
constexpr int kFrame = 2;
const QColor kLit(0, 200, 0);
const QColor kDark(0, 60, 0);
} // namespace

LedProgressBar::LedProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(kRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &LedProgressBar::showPending);
}

void LedProgressBar::setValue(int value)
{
    if (m_refreshTimer.isActive()) {
        m_pending = value;
        m_hasPending = true;
        return;
    }
    QProgressBar::setValue(value);
    m_refreshTimer.start();
}

void LedProgressBar::reset()
{
    m_hasPending = false;
    m_refreshTimer.stop();
    QProgressBar::reset();
}

void LedProgressBar::showPending()
{
    // With no pending change the timer stays stopped, so the next setValue is shown at once.
    if (!std::exchange(m_hasPending, false))
        return;
    QProgressBar::setValue(m_pending);
    m_refreshTimer.start();
}

void LedProgressBar::setStyle(Style style)
{
    if (m_style == style)
        return;
    m_style = style;
    update();
}

int LedProgressBar::segmentCount() const
{
    // Width 100 gives (100 - 4 + 2) / 8 = 12; the added gap covers the last segment, which has
    // none after it.
    return std::max(1, (width() - 2 * kFrame + kSegmentGap) / (kSegmentWidth + kSegmentGap));
}

int LedProgressBar::doneSegments() const
{
    const qint64 span = qint64(maximum()) - minimum();
    if (span <= 0 || value() < minimum())
        return -1;
    return static_cast<int>((qint64(value()) - minimum()) * segmentCount() / span);
}

void LedProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const int count = segmentCount();
    const int done = doneSegments();
    const int point = std::min(done, count - 1);
    const int height = this->height() - 2 * kFrame;
    for (int i = 0; i < count; ++i) {
        const bool on = m_style == Style::Led ? i < done : done >= 0 && i == point;
        painter.fillRect(kFrame + i * (kSegmentWidth + kSegmentGap), kFrame, kSegmentWidth, height,
                         on ? kLit : kDark);
    }
}

} // namespace qx7
