#pragma once

#include <QString>

namespace qx7::install {

/// How a copy ended; on failure, the path it stopped at and why.
struct CopyOutcome
{
    bool ok = false;
    QString failedPath;
    QString reason;
};

/// Copies everything in the folder `from` into the folder `to`, creating `to` and its missing
/// parents. Existing files are replaced, even read-only ones; a file is only ever replaced by
/// a complete copy. Permissions and modification times of files come along; links are copied
/// as links, never followed. Stops at the first failure; `to` must not lie inside `from`.
CopyOutcome copyFolder(const QString &from, const QString &to);

} // namespace qx7::install
