#pragma once

#include <QString>
#include <QStringList>

namespace qx7::install {

/// How a copy ended; on failure, the path it stopped at and why.
struct CopyOutcome
{
    bool ok = false;
    QString failedPath;
    QString reason;
    /// What a successful copy left out (pipes, sockets, devices, links leading round in a
    /// circle), relative to the copied folder.
    QStringList skipped;
};

/// Copies everything in the folder `from` into the folder `to`, creating `to` and its missing
/// parents. Existing files are replaced, even read-only ones; a file is only ever replaced by
/// a complete copy. Files keep their modes and modification times, folders their modes with
/// the owner's write permission added.
/// A link that stays inside `from` is copied as a link to the same place in the copy; what a
/// link leading outside shows is copied instead. Stops at the first failure; `to` must neither
/// lie inside `from` nor hold it.
CopyOutcome copyFolder(const QString &from, const QString &to);

} // namespace qx7::install
