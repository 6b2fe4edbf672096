/*
 * Draws a round gauge whose needle angle follows the value's place within the range, with fixed
 * ticks, two limit marks, a caption, the value text and a peak marker. Each setter stores its
 * value and asks for a repaint. setValue also raises the peak, which only clearMaximum lowers
 * again.
 */
#include "dialmeter.h"

#include <QPainter>
#include <QtMath>

namespace qx7 {

namespace {

// Angles are in degrees counter-clockwise from the positive x axis, so the scale runs clockwise
// from 225 through 270 degrees to -45.
constexpr double kStartAngle = 225; // the scale's lowest value, degrees counter-clockwise
constexpr double kSweep = 270;
constexpr int kTicks = 10;

// y is subtracted because screen y grows downwards, which makes a larger angle turn
// counter-clockwise on screen.
QPointF onCircle(QPointF centre, double radius, double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return {centre.x() + radius * std::cos(r), centre.y() - radius * std::sin(r)};
}

} // namespace

DialMeter::DialMeter(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
    setMinimumSize(90, 90);
}

void DialMeter::setRange(double minimum, double maximum)
{
    m_min = minimum;
    // The maximum is kept at least one above the minimum, so angleOf never divides by zero;
    // setRange(10, 5) gives a range of 10 to 11.
    m_max = qMax(minimum + 1, maximum);
    update();
}

void DialMeter::setUnit(const QString &unit)
{
    m_unit = unit;
    update();
}

void DialMeter::setDecimals(int decimals)
{
    // A negative count becomes 0, so the value text has no decimals.
    m_decimals = qMax(0, decimals);
    update();
}

void DialMeter::setLimits(double lower, double upper)
{
    m_lower = lower;
    m_upper = upper;
    update();
}

void DialMeter::setNeedleColor(const QColor &color)
{
    if (m_needle == color)
        return;
    m_needle = color;
    update();
}

void DialMeter::setValue(double value)
{
    // The value is clamped to the range before it is kept, so the needle and text stay on the
    // scale. Example: range 0 to 255, setValue(300) shows 255 and raises the peak to 255.
    const double shown = qBound(m_min, value, m_max);
    const double highest = qMax(m_maximum, shown);
    // Nothing is repainted when neither the shown value nor the peak changes.
    if (shown == m_value && highest == m_maximum)
        return;
    m_value = shown;
    m_maximum = highest;
    update();
}

void DialMeter::clearMaximum()
{
    if (m_maximum == kNoMaximum)
        return;
    m_maximum = kNoMaximum;
    update();
}

QString DialMeter::valueText() const
{
    return QString::number(m_value, 'f', m_decimals);
}

QSize DialMeter::sizeHint() const
{
    return {110, 110};
}

double DialMeter::angleOf(double value) const
{
    // Example: range 0 to 255, value 127.5 gives 225 - 270 * 0.5 = 90 degrees, straight up; the
    // minimum gives 225 and the maximum gives -45.
    return kStartAngle - kSweep * (qBound(m_min, value, m_max) - m_min) / (m_max - m_min);
}

void DialMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0);
    // The dial fits the widget's smaller side, 3 pixels in from the edge, and is centred in the
    // widget.
    const double radius = side / 2.0 - 3;
    const QColor text = palette().color(QPalette::WindowText);

    p.setPen(QPen(Qt::darkGray, 1.5));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(centre, radius, radius);

    p.setPen(QPen(text, 1));
    for (int i = 0; i <= kTicks; ++i) {
        const double a = kStartAngle - kSweep * i / kTicks;
        p.drawLine(onCircle(centre, radius * 0.78, a), onCircle(centre, radius * 0.9, a));
    }
    p.setPen(QPen(Qt::blue, 2.5));
    for (const double limit : {m_lower, m_upper})
        p.drawLine(onCircle(centre, radius * 0.9, angleOf(limit)),
                   onCircle(centre, radius * 0.98, angleOf(limit)));

    QFont small = font();
    // The text size follows the dial, with 8 pixels as the smallest.
    small.setPixelSize(qMax(8, side / 11));
    p.setFont(small);
    p.setPen(text);
    const QRectF upperText(centre.x() - radius, centre.y() - radius * 0.55, 2 * radius,
                           radius * 0.3);
    p.drawText(upperText, Qt::AlignCenter, m_caption.trimmed());
    const QRectF lowerText(centre.x() - radius, centre.y() + radius * 0.3, 2 * radius,
                           radius * 0.5);
    p.drawText(lowerText, Qt::AlignCenter, valueText() + QLatin1Char(' ') + m_unit);

    // The peak marker is hidden while it holds kNoMaximum.
    if (m_maximum != kNoMaximum) {
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(onCircle(centre, radius * 0.7, angleOf(m_maximum)),
                   onCircle(centre, radius * 0.95, angleOf(m_maximum)));
    }

    // The needle and hub are drawn last, so they lie over the marks and the text.
    p.setPen(QPen(m_needle, 2.5));
    p.drawLine(centre, onCircle(centre, radius * 0.85, angleOf(m_value)));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::darkGray);
    p.drawEllipse(centre, 4, 4);
}

} // namespace qx7
