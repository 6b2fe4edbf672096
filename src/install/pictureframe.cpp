/*
 * Shows one image inside a sunken frame: setImage stores it and schedules a repaint, and
 * paintEvent draws it scaled to the frame's contents.
 */
#include "pictureframe.h"

#include <QPainter>

namespace qx7::install {

PictureFrame::PictureFrame(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void PictureFrame::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PictureFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_image.isNull()) {
        return;
    }
    const QRect area = contentsRect();
    // Fitting keeps the proportions: a 400×200 image in a 300×300 area becomes 300×150, then is
    // centred vertically.
    const QSize fitted = m_image.size().scaled(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), fitted);
    target.moveCenter(area.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}

} // namespace qx7::install
