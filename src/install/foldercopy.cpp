#include "foldercopy.h"

#include "installlog.h"
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>
#include <utility>

namespace qx7::install {

namespace {

constexpr qint64 kChunkBytes = 256 * 1024;
constexpr QFile::Permissions kOwnerAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

CopyOutcome failure(const QString &path, const QString &reason)
{
    qCWarning(lcInstall) << "copy failed at" << path << reason;
    return {false, QDir::toNativeSeparators(path), reason, {}};
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString fromNative(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

QString systemReason(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

// Where path will really be once created: the part that exists with its links resolved first,
// and only then any "..", so that "link/.." means the folder above the link's target, as it
// does to the system; the parts still to be made follow.
QString resolvedPath(const QString &path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(nativePath(path), error);
    if (error) {
        return QDir::cleanPath(QDir(path).absolutePath());
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return QDir::cleanPath(fromNative(error ? absolute.lexically_normal() : resolved));
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// The "User" flags tell what this process may do (everything, for root), not the file's mode;
// handed back to setPermissions they would add the owner's write permission.
QFile::Permissions modeOf(const QString &path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

CopyOutcome copied()
{
    return {true, {}, {}, {}};
}

CopyOutcome copyLink(const QString &target, const QString &to)
{
    if (QFileInfo(to).isDir() && !QFileInfo(to).isSymLink()) {
        return failure(to, installtexts::kCannotCopyLink.toString());
    }
    if ((QFileInfo(to).isSymLink() || QFileInfo::exists(to)) && !QFile::remove(to)) {
        return failure(to, installtexts::kCannotCopyLink.toString());
    }
    std::error_code error;
    std::filesystem::create_symlink(nativePath(target), nativePath(to), error);
    if (error) {
        return failure(to, systemReason(error));
    }
    return copied();
}

// The new file is written beside the old one under another name and renamed over it, so a
// failed copy leaves the old file whole, and a read-only one is replaced like any other (what
// may be replaced is decided by the folder, not by the file).
CopyOutcome copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        return failure(from, in.errorString());
    }
    const QFileInfo place(to);
    QTemporaryFile out(place.path() + QStringLiteral("/.") + place.fileName() +
                       QStringLiteral(".XXXXXX"));
    if (!out.open()) {
        return failure(to, out.errorString());
    }
    QByteArray buffer(kChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            return failure(from, in.errorString());
        }
        if (got == 0) {
            break;
        }
        // A short write carries no reason; only the next attempt tells why (a full disk).
        for (qint64 written = 0; written < got;) {
            const qint64 put = out.write(buffer.constData() + written, got - written);
            if (put <= 0) {
                return failure(to, out.errorString());
            }
            written += put;
        }
    }
    if (!out.flush()) {
        return failure(to, out.errorString());
    }
    if (!out.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime)) {
        qCWarning(lcInstall) << "cannot keep the time of" << to;
    }
    if (!out.setPermissions(modeOf(from))) {
        return failure(to, out.errorString());
    }
    std::error_code error;
    std::filesystem::rename(nativePath(out.fileName()), nativePath(to), error);
    if (error) {
        return failure(to, systemReason(error));
    }
    out.setAutoRemove(false);
    return copied();
}

// Copies one folder tree. Links that stay inside the folder stay links, pointing at the same
// place in the copy; what a link outside shows is copied, since the copy may end up on another
// machine or the place it points at may go away with the medium.
class TreeCopy
{
public:
    TreeCopy(const QString &sourceRoot, const QString &targetRoot)
        : m_sourceRoot(sourceRoot)
        , m_targetRoot(targetRoot)
    {}

    CopyOutcome run()
    {
        m_pending.append({m_sourceRoot, m_targetRoot, {}});
        CopyOutcome outcome = copied();
        while (outcome.ok && !m_pending.isEmpty()) {
            outcome = copyFolder(m_pending.takeLast());
        }
        // Folders were kept open while they were filled; they get their modes at the end, also
        // after a failure, so none is left wider open than it should be.
        for (auto it = m_folderModes.crbegin(); it != m_folderModes.crend(); ++it) {
            if (!QFile::setPermissions(it->first, it->second)) {
                qCWarning(lcInstall) << "cannot set the mode of" << it->first;
            }
        }
        if (outcome.ok) {
            m_skipped.sort();
            outcome.skipped = m_skipped;
        }
        return outcome;
    }

private:
    struct Folder
    {
        QString from; // always a real folder, links resolved
        QString to;
        QStringList linkedFolders; // folders outside reached through links on the way here
    };

    CopyOutcome prepare(const Folder &folder)
    {
        const QFileInfo there(folder.to);
        // A link standing where a folder goes is replaced, never written through.
        if (there.isSymLink() && !QFile::remove(folder.to)) {
            return failure(folder.to, installtexts::kCannotCreateFolder.toString());
        }
        if (!QFileInfo::exists(folder.to) && !QDir().mkpath(folder.to)) {
            return failure(folder.to, installtexts::kCannotCreateFolder.toString());
        }
        if (!QFileInfo(folder.to).isDir()) {
            return failure(folder.to, installtexts::kCannotCreateFolder.toString());
        }
        const QFile::Permissions mode = modeOf(folder.to);
        if ((mode & kOwnerAll) != kOwnerAll &&
            !QFile::setPermissions(folder.to, mode | kOwnerAll)) {
            return failure(folder.to, installtexts::kCannotCreateFolder.toString());
        }
        // The owner may always write: the program keeps its settings and received files in its
        // folder, and a medium that was read-only does not make the installed copy so.
        m_folderModes.append({folder.to, modeOf(folder.from) | QFile::WriteOwner});
        return copied();
    }

    CopyOutcome copyFolder(const Folder &folder)
    {
        const CopyOutcome made = prepare(folder);
        if (!made.ok) {
            return made;
        }
        const QFileInfo folderInfo(folder.from);
        if (!folderInfo.isReadable() || !folderInfo.isExecutable()) {
            return failure(folder.from, installtexts::kCannotReadFolder.toString());
        }
        const QFileInfoList entries = QDir(folder.from)
                                          .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                             QDir::Hidden | QDir::System,
                                                         QDir::Name);
        for (const QFileInfo &entry : entries) {
            const QString target = folder.to + u'/' + entry.fileName();
            CopyOutcome outcome = copied();
            if (entry.isSymLink()) {
                outcome = copyLinked(entry, target, folder);
            } else if (entry.isDir()) {
                m_pending.append({entry.filePath(), target, folder.linkedFolders});
            } else if (entry.isFile()) {
                outcome = copyFile(entry.filePath(), target);
            } else {
                // Pipes, sockets and devices are no part of a program folder; reading a pipe
                // would wait for ever.
                skip(target);
            }
            if (!outcome.ok) {
                return outcome;
            }
        }
        return copied();
    }

    CopyOutcome copyLinked(const QFileInfo &link, const QString &target, const Folder &folder)
    {
        const QString resolved = link.canonicalFilePath();
        if (resolved.isEmpty()) {
            // Dangling on the medium already: it is copied as it is written.
            std::error_code error;
            const std::filesystem::path written =
                std::filesystem::read_symlink(nativePath(link.filePath()), error);
            if (error) {
                return failure(link.filePath(), systemReason(error));
            }
            return copyLink(fromNative(written), target);
        }
        if (isSameOrInside(resolved, m_sourceRoot)) {
            const QString inCopy = m_targetRoot + resolved.mid(m_sourceRoot.size());
            const QString relative = QDir(QFileInfo(target).path()).relativeFilePath(inCopy);
            return copyLink(relative.isEmpty() ? QStringLiteral(".") : relative, target);
        }
        const QFileInfo shown(resolved);
        if (shown.isFile()) {
            return copyFile(resolved, target);
        }
        if (shown.isDir() && !leadsRound(resolved, folder)) {
            QStringList linked = folder.linkedFolders;
            linked << resolved;
            m_pending.append({resolved, target, linked});
            return copied();
        }
        skip(target);
        return copied();
    }

    // A folder that holds the copy, or a folder already on the way here, would be copied into
    // itself without end.
    bool leadsRound(const QString &linked, const Folder &folder) const
    {
        if (isSameOrInside(m_targetRoot, linked) || isSameOrInside(folder.from, linked)) {
            return true;
        }
        for (const QString &passed : folder.linkedFolders) {
            if (isSameOrInside(passed, linked)) {
                return true;
            }
        }
        return false;
    }

    void skip(const QString &target)
    {
        qCWarning(lcInstall) << "not copied:" << target;
        m_skipped << QDir::toNativeSeparators(QDir(m_targetRoot).relativeFilePath(target));
    }

    QString m_sourceRoot;
    QString m_targetRoot;
    QList<Folder> m_pending;
    QList<std::pair<QString, QFile::Permissions>> m_folderModes;
    QStringList m_skipped;
};

} // namespace

CopyOutcome copyFolder(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    if (!source.isDir()) {
        return failure(from, installtexts::kNoSuchFolder.toString());
    }
    const QString sourceRoot = source.canonicalFilePath();
    const QString targetRoot = resolvedPath(to);
    if (isSameOrInside(targetRoot, sourceRoot)) {
        return failure(to, installtexts::kInsideSource.toString());
    }
    if (isSameOrInside(sourceRoot, targetRoot)) {
        return failure(to, installtexts::kHoldsSource.toString());
    }
    return TreeCopy(sourceRoot, targetRoot).run();
}

} // namespace qx7::install
