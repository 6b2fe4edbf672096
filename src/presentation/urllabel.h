#pragma once

#include <QLabel>

namespace qx7 {

/// A web address that turns magenta under the mouse, blue again when the mouse leaves, and
/// opens in the desktop's browser when clicked.
class UrlLabel : public QLabel
{
    Q_OBJECT
public:
    explicit UrlLabel(QWidget *parent = nullptr);

    void setAddress(const QString &address);
    QString address() const { return m_address; }
    QColor textColor() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setTextColor(const QColor &color);

    QString m_address;
};

} // namespace qx7
