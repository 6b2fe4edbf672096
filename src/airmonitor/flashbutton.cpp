/*
 * While flashing, a QTimer flips the lit state every kFlashInterval ms; lit paints the button
 * yellow, unlit restores the default button colour.
 */
#include "flashbutton.h"

namespace qx7 {

FlashButton::FlashButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    m_timer.setInterval(kFlashInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { showLit(!m_lit); });
}

void FlashButton::setFlashing(bool on)
{
    if (on)
        m_timer.start();
    else
        m_timer.stop();
    // Turning on lights the button at once; turning off leaves it unlit.
    showLit(on);
}

void FlashButton::showLit(bool lit)
{
    m_lit = lit;
    QPalette pal = palette();
    pal.setColor(QPalette::Button, lit ? QColor(Qt::yellow) : QPalette().color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(lit);
}

} // namespace qx7
