/*
 * Checks each character against wireByte; one without a byte, or below 0x20 in printable-only
 * mode, makes the whole text Invalid, else Acceptable.
 */
#include "onebytevalidator.h"

#include "link/protocol.h"

namespace qx7 {

QValidator::State OneByteValidator::validate(QString &input, int &) const
{
    for (const QChar c : std::as_const(input)) {
        const std::optional<char> byte = wireByte(c);
        if (!byte || (m_printableOnly && static_cast<unsigned char>(*byte) < 0x20))
            return Invalid;
    }
    return Acceptable;
}

} // namespace qx7
