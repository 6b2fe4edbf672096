/*
 * Shows an address as label text whose colour is set through the palette's WindowText role. The
 * colour switches between two 0x00BBGGRR values on mouse enter and leave. A left-button release
 * opens the stored address.
 */
#include "urllabel.h"

#include "coloroptions.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace qx7 {

namespace {
constexpr int kHoverColor = 16711935; // magenta
constexpr int kRestColor = 16711680;  // blue
} // namespace

UrlLabel::UrlLabel(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setTextColor(colorFromBgrValue(kRestColor));
}

void UrlLabel::setAddress(const QString &address)
{
    // The address is kept separately from the label text, so a click opens m_address even if the
    // text is later changed.
    m_address = address;
    setText(address);
}

QColor UrlLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void UrlLabel::setTextColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

void UrlLabel::enterEvent(QEnterEvent *event)
{
    setTextColor(colorFromBgrValue(kHoverColor));
    QLabel::enterEvent(event);
}

void UrlLabel::leaveEvent(QEvent *event)
{
    setTextColor(colorFromBgrValue(kRestColor));
    QLabel::leaveEvent(event);
}

void UrlLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QDesktopServices::openUrl(QUrl::fromUserInput(m_address));
    // The base handler still runs after the check, so QLabel's own release handling is kept.
    QLabel::mouseReleaseEvent(event);
}

} // namespace qx7
