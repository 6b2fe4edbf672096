#pragma once

#include <QString>

namespace qx7 {

/// The digit entry shared by the hex number input panel and the binary-code form:
/// typed digits build a value that both displays show, held at 255 at most.
class KeypadEntry
{
public:
    enum class Mode { Hex, Decimal };

    static constexpr int kMaxValue = 255;

    Mode mode() const { return m_mode; }
    /// Empties the entry and zeroes the displays.
    void setMode(Mode mode);
    /// Appends one key ('0'..'9', 'A'..'F'); keys the mode does not offer are ignored.
    /// Returns whether the key was taken.
    bool pressKey(QChar key);
    /// Empties the entry and zeroes the displays.
    void clear();
    /// Empties the entry only: the displays keep their value until the next key.
    void restartEntry() { m_entry.clear(); }

    int value() const { return m_value; }
    const QString &entry() const { return m_entry; }
    /// The hexadecimal display: two upper-case digits.
    QString hexText() const;
    QString decimalText() const { return QString::number(m_value); }

private:
    Mode m_mode = Mode::Hex;
    QString m_entry;
    int m_value = 0;
};

} // namespace qx7
