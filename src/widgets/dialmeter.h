#pragma once

#include <QColor>
#include <QWidget>

namespace qx7 {

/// A round meter whose scale spans 270 degrees, with a caption, a needle, a red marker at
/// the highest value shown since the marker was last cleared, and limit marks.
class DialMeter : public QWidget
{
    Q_OBJECT
public:
    /// The maximum marker's value while it is cleared.
    static constexpr double kNoMaximum = -9999999;

    explicit DialMeter(const QString &caption = {}, QWidget *parent = nullptr);

    void setRange(double minimum, double maximum);
    void setUnit(const QString &unit);
    /// Decimals of the value text ("##0.0" is one).
    void setDecimals(int decimals);
    void setLimits(double lower, double upper);
    void setNeedleColor(const QColor &color);
    QColor needleColor() const { return m_needle; }

    double value() const { return m_value; }
    void setValue(double value);
    double maximum() const { return m_maximum; }
    void clearMaximum();
    QString valueText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double angleOf(double value) const;

    QString m_caption;
    QString m_unit;
    double m_min = 0;
    double m_max = 255;
    double m_lower = 0;
    double m_upper = 255;
    int m_decimals = 1;
    double m_value = 0;
    double m_maximum = kNoMaximum;
    QColor m_needle{Qt::cyan};
};

} // namespace qx7
