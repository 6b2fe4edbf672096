#include "foldercopy.h"

#include "installlog.h"
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace qx7::install {

namespace {

constexpr qint64 kChunkBytes = 256 * 1024;

CopyOutcome failure(const QString &path, const QString &reason)
{
    qCWarning(lcInstall) << "copy failed at" << path << reason;
    return {false, QDir::toNativeSeparators(path), reason};
}

// Where path will really be once created: the longest part that exists, with links
// resolved, followed by the parts still to be made.
QString resolvedPath(const QString &path)
{
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.path() == existing) {
            break;
        }
        missing.prepend(info.fileName());
        existing = info.path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    missing.prepend(canonical.isEmpty() ? existing : canonical);
    return QDir::cleanPath(missing.join(u'/'));
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A link that stood where the copy goes is replaced, never written through.
bool clearLink(const QString &to)
{
    return !QFileInfo(to).isSymLink() || QFile::remove(to);
}

CopyOutcome copyLink(const QString &from, const QString &to)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(nativePath(from), error);
    if (error) {
        return failure(from, QString::fromLocal8Bit(error.message()));
    }
    if (QFileInfo(to).isDir() && !QFileInfo(to).isSymLink()) {
        return failure(to, texts::kCannotCopyLink.toString());
    }
    if (QFileInfo(to).isSymLink() || QFileInfo::exists(to)) {
        if (!QFile::remove(to)) {
            return failure(to, texts::kCannotCopyLink.toString());
        }
    }
    std::filesystem::create_symlink(target, nativePath(to), error);
    if (error) {
        return failure(to, QString::fromLocal8Bit(error.message()));
    }
    return {true, {}, {}};
}

// The "User" flags tell what this process may do (everything, for root), not the file's mode;
// handed back to setPermissions they would add the owner's write permission.
QFile::Permissions modeOf(const QFileInfo &file)
{
    return file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

CopyOutcome copyFile(const QFileInfo &from, const QString &to)
{
    QFile in(from.filePath());
    if (!in.open(QIODevice::ReadOnly)) {
        return failure(from.filePath(), in.errorString());
    }
    if (!clearLink(to)) {
        return failure(to, texts::kCannotCopyLink.toString());
    }
    // Written beside the old file and renamed over it, so a failed copy leaves the old file
    // whole, and a read-only one is replaced like any other.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        return failure(to, out.errorString());
    }
    QByteArray buffer(kChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            return failure(from.filePath(), in.errorString());
        }
        if (got == 0) {
            break;
        }
        if (out.write(buffer.constData(), got) != got) {
            return failure(to, out.errorString());
        }
    }
    if (!out.commit()) {
        return failure(to, out.errorString());
    }
    // Only the file in its place keeps these; the time first, while it can still be opened.
    QFile copied(to);
    if (!copied.open(QIODevice::ReadOnly) ||
        !copied.setFileTime(from.lastModified(), QFileDevice::FileModificationTime)) {
        qCWarning(lcInstall) << "cannot keep the time of" << to;
    }
    copied.close();
    if (!copied.setPermissions(modeOf(from))) {
        return failure(to, copied.errorString());
    }
    return {true, {}, {}};
}

} // namespace

CopyOutcome copyFolder(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    if (!source.isDir()) {
        return failure(from, texts::kNoSuchFolder.toString());
    }
    if (isSameOrInside(resolvedPath(to), source.canonicalFilePath())) {
        return failure(to, texts::kInsideSource.toString());
    }

    struct Pending
    {
        QString from;
        QString to;
    };
    QList<Pending> pending{{from, to}};
    while (!pending.isEmpty()) {
        const Pending folder = pending.takeLast();
        if (!QDir().mkpath(folder.to)) {
            return failure(folder.to, texts::kCannotCreateFolder.toString());
        }
        const QFileInfo folderInfo(folder.from);
        if (!folderInfo.isReadable() || !folderInfo.isExecutable()) {
            return failure(folder.from, texts::kCannotReadFolder.toString());
        }
        const QFileInfoList entries = QDir(folder.from)
                                          .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                             QDir::Hidden | QDir::System,
                                                         QDir::Name);
        for (const QFileInfo &entry : entries) {
            const QString target = folder.to + u'/' + entry.fileName();
            CopyOutcome copied{true, {}, {}};
            if (entry.isSymLink()) {
                copied = copyLink(entry.filePath(), target);
            } else if (entry.isDir()) {
                pending.append({entry.filePath(), target});
            } else if (entry.isFile()) {
                copied = copyFile(entry, target);
            } else {
                // Pipes, sockets and devices are no part of a program folder; reading a pipe
                // would wait for ever.
                qCWarning(lcInstall) << "skipped special file" << entry.filePath();
            }
            if (!copied.ok) {
                return copied;
            }
        }
    }
    return {true, {}, {}};
}

} // namespace qx7::install
