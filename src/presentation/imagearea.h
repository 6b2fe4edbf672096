#pragma once

#include <QImage>
#include <QWidget>

namespace qx7 {

/// Shows one picture centred and scaled to fit without changing its shape, or a line of
/// text in its place; a click asks for a picture.
class ImageArea : public QWidget
{
    Q_OBJECT
public:
    explicit ImageArea(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    void setMessage(const QString &message);
    void clear();
    bool isEmpty() const { return m_image.isNull() && m_message.isEmpty(); }
    QImage image() const { return m_image; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    QString m_message;
};

} // namespace qx7
