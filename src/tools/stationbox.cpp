/*
 * Shows a station number as a coloured, framed, centred label and turns a left click into
 * clicked(). setValue keeps the number to one byte and shows it as hex text. colourByValue and
 * setColours set the Window and WindowText palette roles, which background() and foreground() read
 * back.
 */
#include "stationbox.h"

#include "link/protocol.h"

#include <QMouseEvent>
#include <QPalette>

namespace qx7 {

StationBox::StationBox(const QColor &background, QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setMinimumWidth(28);
    setCursor(Qt::PointingHandCursor);
    // The box shows "00" from construction on.
    setValue(0);
    setColours(background, Qt::black);
}

void StationBox::setValue(int value)
{
    // Keeps the low byte only. 0x1A5 is stored as 0xA5, and -1 as 0xFF.
    m_value = value & 0xFF;
    setText(QString::fromLatin1(hexByte(m_value)));
}

void StationBox::colourByValue()
{
    // A non-zero number takes the station colours. 0 takes the default palette's button colour.
    if (m_value != 0)
        setColours(QColor(0xA6, 0xCA, 0xF0), Qt::blue);
    else
        setColours(QPalette().color(QPalette::Button), Qt::black);
}

QColor StationBox::background() const
{
    // Window is the role that autoFillBackground paints and that setColours writes.
    return palette().color(QPalette::Window);
}

QColor StationBox::foreground() const
{
    return palette().color(QPalette::WindowText);
}

void StationBox::setColours(const QColor &background, const QColor &text)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    setPalette(p);
}

void StationBox::mousePressEvent(QMouseEvent *event)
{
    // Only the left button emits; every press still goes on to QLabel.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

} // namespace qx7
