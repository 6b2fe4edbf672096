#pragma once

#include <QColor>
#include <QWidget>

namespace qx7 {

/// A round indicator lamp with an optional caption beside it.
class Led : public QWidget
{
    Q_OBJECT
public:
    explicit Led(const QString &caption = {}, QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setOnColor(const QColor &color);
    /// In switch mode a click toggles the lamp (and reports it as toggled).
    void setSwitchMode(bool on) { m_switchMode = on; }
    bool switchMode() const { return m_switchMode; }

    QSize sizeHint() const override;

signals:
    void toggled(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    QColor m_onColor{Qt::green};
    bool m_on = false;
    bool m_switchMode = false;
};

} // namespace qx7
