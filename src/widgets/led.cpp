/*
 * A round lamp with an optional caption to its right, sized to fit both. setOn repaints and emits
 * toggled only on a real change. In switch mode a left click released inside the widget flips the
 * lamp through the same path.
 */
#include "led.h"

#include <QMouseEvent>
#include <QPainter>

namespace qx7 {

namespace {
constexpr int kLampSize = 12;
constexpr int kGap = 4;
} // namespace

Led::Led(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Led::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    update();
    emit toggled(on);
}

void Led::setCaption(const QString &caption)
{
    m_caption = caption;
    updateGeometry();
    update();
}

void Led::setOnColor(const QColor &color)
{
    m_onColor = color;
    update();
}

QSize Led::sizeHint() const
{
    const QFontMetrics fm(font());
    // Example: with no caption the hint is 12 + 0 + 2 = 14 pixels wide; a caption adds the gap and
    // its text width.
    const int textWidth = m_caption.isEmpty() ? 0 : kGap + fm.horizontalAdvance(m_caption);
    return {kLampSize + textWidth + 2, qMax(kLampSize, fm.height()) + 2};
}

void Led::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int y = (height() - kLampSize) / 2;
    // The off lamp is the on colour darkened to a quarter of its brightness.
    const QColor lamp = m_on ? m_onColor : m_onColor.darker(400);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(lamp);
    p.drawEllipse(QRect(1, y, kLampSize, kLampSize));
    if (!m_caption.isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        p.drawText(QRect(kLampSize + kGap + 1, 0, width(), height()), Qt::AlignVCenter, m_caption);
    }
}

void Led::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the widget, or while it is disabled, does not flip the lamp and goes to
    // the base class.
    if (m_switchMode && isEnabled() && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        setOn(!m_on);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace qx7
