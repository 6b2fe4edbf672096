/*
 * Converts between numbers and upper-case hexadecimal text, encodes received levels for the wire,
 * and renders raw bytes readable for the trace.
 */
#include "hex.h"

#include <algorithm>

namespace qx7::sim {

namespace {
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

QByteArray toHex(unsigned value, int digits)
{
    // Values wider than `digits` are not cut: toHex(0x1FF) gives "1FF".
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

std::optional<unsigned> parseHex(QByteArrayView text, int digits)
{
    // The length must match exactly, and eight digits at most, so that the value fits in 32 bits.
    if (text.size() != digits || digits <= 0 || digits > 8)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        const int d = digitValue(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + unsigned(d);
    }
    return value;
}

QByteArray levelToHex(int dbm)
{
    // Magnitude of the level: -62 gives 62, written "3E". Positive levels give "00", and -200 is
    // clamped to 140, written "8C".
    return toHex(unsigned(std::clamp(-dbm, 0, 140)));
}

QByteArray printable(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // '<' is escaped as well, so a "<XX>" in the trace always stands for one escaped byte.
        if (u >= 0x20 && u < 0x7F && c != '<')
            out.append(c);
        else
            out.append('<').append(toHex(u)).append('>');
    }
    return out;
}

} // namespace qx7::sim
