/*
 * A focusable colour patch that paints itself and emits clicked() on a left click released over
 * it, or on Space.
 */
#include "colorswatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qx7 {

ColorSwatch::ColorSwatch(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Fixed at the 40 by 18 hint.
    setFixedSize(sizeHint());
}

void ColorSwatch::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(Qt::darkGray));
    // Shrunk by one pixel so the one-pixel outline stays inside the widget; it is highlighted
    // while focused.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the patch cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ColorSwatch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        emit clicked();
    else
        QWidget::keyPressEvent(event);
}

} // namespace qx7
