/*
 * Paints a lamp strip along the bottom of a standard push button: bright red when lit, dark red
 * when not, grey while the button is disabled. setLit repaints only when the state changes.
 */
#include "latchbutton.h"

#include <QPainter>

namespace qx7 {

namespace {
constexpr int kLampHeight = 4;
constexpr int kLampMargin = 5;
} // namespace

LatchButton::LatchButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setMinimumHeight(30);
}

void LatchButton::setLit(bool lit)
{
    if (m_lit == lit)
        return;
    m_lit = lit;
    update();
}

void LatchButton::paintEvent(QPaintEvent *event)
{
    // The button is painted first so the lamp lies over it.
    QPushButton::paintEvent(event);
    QPainter p(this);
    const QColor lamp = !isEnabled() ? QColor(Qt::gray)
                        : m_lit      ? QColor(255, 40, 40)
                                     : QColor(90, 0, 0);
    p.fillRect(QRect(kLampMargin, height() - kLampMargin - kLampHeight, width() - 2 * kLampMargin,
                     kLampHeight),
               lamp);
}

} // namespace qx7
