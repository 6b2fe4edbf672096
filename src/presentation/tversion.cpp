/*
 * Turns dotted version text into four numbers and keeps the program's own version once it has been
 * parsed.
 */
#include "tversion.h"

#include <QStringList>

namespace qx7 {

TVersion TVersion::fromString(const QString &text)
{
    TVersion version;
    if (text.isEmpty())
        return version;
    const QStringList parts = text.split(QLatin1Char('.'));
    // The pointers let one loop fill the fields in order. Parts after the fourth are ignored and
    // missing parts stay 0, so "3.5" gives 3, 5, 0, 0.
    std::uint32_t *fields[] = {&version.Major, &version.Minor, &version.Revision, &version.Build};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *fields[i] = parts.at(i).toUInt();
    version.StringVersion = text;
    return version;
}

const TVersion &TVersion::program()
{
    // This is built on the first call only; QX7_VERSION is supplied by the build.
    static const TVersion version = fromString(QStringLiteral(QX7_VERSION));
    return version;
}

} // namespace qx7
