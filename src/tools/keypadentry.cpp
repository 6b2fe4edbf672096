#include "keypadentry.h"

#include "link/protocol.h"

#include <algorithm>

namespace qx7 {

void KeypadEntry::setMode(Mode mode)
{
    m_mode = mode;
    clear();
}

void KeypadEntry::clear()
{
    m_entry.clear();
    m_value = 0;
}

bool KeypadEntry::pressKey(QChar key)
{
    const int base = m_mode == Mode::Hex ? 16 : 10;
    // The pads have upper-case keys only.
    const int digit = key.isLower() ? -1 : hexDigitValue(key.toLatin1());
    if (digit < 0 || digit >= base)
        return false;

    // Once the value is past the limit further digits change nothing, and a lone
    // leading zero is replaced, so the entry never grows beyond a few characters.
    bool ok = false;
    const int current = m_entry.isEmpty() ? 0 : m_entry.toInt(&ok, base);
    if (current > kMaxValue)
        return true;
    if (m_entry == QLatin1String("0"))
        m_entry.clear();
    m_entry += key;
    m_value = std::min(m_entry.toInt(&ok, base), kMaxValue);
    return true;
}

QString KeypadEntry::hexText() const
{
    return QStringLiteral("%1").arg(m_value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace qx7
