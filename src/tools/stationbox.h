#pragma once

#include <QLabel>

namespace qx7 {

/// A read-only two-digit station number of the route panel that reports clicks.
class StationBox : public QLabel
{
    Q_OBJECT
public:
    StationBox(const QColor &background, QWidget *parent = nullptr);

    int value() const { return m_value; }
    /// Shows the number as two upper-case hex digits.
    void setValue(int value);
    /// Sky blue with blue text for a station, button face for an empty position.
    void colourByValue();
    QColor background() const;
    QColor foreground() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setColours(const QColor &background, const QColor &text);

    int m_value = 0;
};

} // namespace qx7
