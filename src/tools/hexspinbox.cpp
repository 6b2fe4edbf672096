/*
 * Shows values as upper-case hex padded to two digits (10 as "0A") and parses typed text in base
 * 16.
 */
#include "hexspinbox.h"

namespace qx7 {

HexSpinBox::HexSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setDisplayIntegerBase(16);
}

QString HexSpinBox::textFromValue(int value) const
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace qx7
