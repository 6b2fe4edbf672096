#pragma once

#include <QFrame>
#include <QImage>

namespace qx7::install {

/// A framed picture, centred and scaled to fit without changing its proportions.
class PictureFrame : public QFrame
{
    Q_OBJECT

public:
    explicit PictureFrame(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace qx7::install
