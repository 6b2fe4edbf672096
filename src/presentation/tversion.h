#pragma once

#include <QString>

#include <cstdint>

namespace qx7 {

/// The program's own four-part version ("3.5.1.1"); zero and empty until read.
struct TVersion
{
    std::uint32_t Major = 0;
    std::uint32_t Minor = 0;
    std::uint32_t Revision = 0;
    std::uint32_t Build = 0;
    QString StringVersion;

    /// Splits a version text at every "."; the first four parts become the numbers (a part
    /// that is not a number counts as 0) and the whole text is kept. An empty text gives an
    /// empty version.
    static TVersion fromString(const QString &text);
    /// The version the build gave this program.
    static const TVersion &program();
};

} // namespace qx7
