/*
 * A widget that holds either one image or one message, never both: each setter clears the other
 * one and asks for a repaint. Painting gives the message priority; otherwise it draws the image
 * centred and scaled to keep its aspect ratio. Releasing the left button emits clicked.
 */
#include "imagearea.h"

#include <QMouseEvent>
#include <QPainter>

namespace qx7 {

ImageArea::ImageArea(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ImageArea::setImage(const QImage &image)
{
    m_image = image;
    m_message.clear();
    update();
}

void ImageArea::setMessage(const QString &message)
{
    m_image = QImage();
    m_message = message;
    update();
}

void ImageArea::clear()
{
    m_image = QImage();
    m_message.clear();
    update();
}

void ImageArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_message.isEmpty()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
        return;
    }
    if (m_image.isNull())
        return;
    // Example: a 400×200 image in a 300×300 widget scales to 300×150, so the next line places it
    // at (0, 75).
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    // The image is almost always drawn larger or smaller than its own size, so filtering is turned
    // on.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}

void ImageArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

} // namespace qx7
