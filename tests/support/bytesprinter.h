#pragma once

#include <QByteArray>

#include <ostream>

// Lets GoogleTest show wire bytes readably: printable ASCII as is, the rest as <XX>.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    *os << '"';
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '<')
            *os << c;
        else
            *os << '<' << kDigits[u >> 4] << kDigits[u & 0x0F] << '>';
    }
    *os << '"';
}
