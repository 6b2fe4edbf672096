/*
 * Checks copyFolder and copyToDesktop against real files under one QTemporaryDir, with source()
 * under medium/QX7Eval and target() under desk/QX-7/QX7Eval. Each test builds a source tree with
 * writeFile and randomBytes, calls the copy once, then inspects the CopyOutcome fields ok,
 * failedPath, reason and skipped, and walks the result with entriesBelow, contentOf and modeOf.
 * TearDown gives every folder owner write back, because several tests leave folders read-only. The
 * full-disk test mounts its own tmpfs and skips itself unless the process runs as root.
 */
#include "desktopinstall.h"
#include "foldercopy.h"
#include "installersettings.h"
#include "installpaths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

using namespace qx7::install;

namespace {

// Parent folders are made first, and permissions are set only after writing, so a read-only mode
// never blocks the helper's own write. An ASSERT here returns from this helper only, not from the
// calling test.
void writeFile(const QString &path, const QByteArray &content,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives a marker instead of an empty array, so it cannot pass for
    // the empty content of empty.txt.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every entry below a folder, relative to it; links are listed, not followed.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    // Hidden and System widen the listing, so dot files and special entries such as dangling links
    // count too. Without FollowSymlinks, a link to a folder is listed but not entered.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries << QDir(folder).relativeFilePath(it.next());
    }
    // Sorting makes the comparisons independent of the order the file system returns entries in.
    entries.sort();
    return entries;
}

// The mode bits only; the "User" flags say what this process may do, not what the file allows.
QFile::Permissions modeOf(const QString &path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed makes every run write the same bytes, so a failing content comparison can be
    // repeated.
    QRandomGenerator generator(7);
    for (char &byte : bytes) {
        byte = static_cast<char>(generator.bounded(256));
    }
    return bytes;
}

class FolderCopy : public ::testing::Test
{
protected:
    QString source(const QString &relative = {}) const { return path(u"medium/QX7Eval", relative); }
    QString target(const QString &relative = {}) const
    {
        return path(u"desk/QX-7/QX7Eval", relative);
    }

    QString path(QStringView base, const QString &relative) const
    {
        const QString folder = m_root.filePath(base.toString());
        // An empty relative part yields the folder itself, which is how target() names the copy's
        // root. For example, source("Help/ja") gives <root>/medium/QX7Eval/Help/ja.
        return relative.isEmpty() ? folder : folder + u'/' + relative;
    }

    // Read-only folders would keep an ordinary user from removing the temporary folder.
    void TearDown() override
    {
        // Only folders need write back. Links are passed over because setPermissions on a link
        // would change whatever it points to, even outside the temporary folder.
        QDirIterator it(m_root.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString folder = it.next();
            if (!it.fileInfo().isSymLink()) {
                QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
            }
        }
    }

    QTemporaryDir m_root;
};

} // namespace

TEST_F(FolderCopy, CopiesEveryFileAndReplacesOldOnes)
{
    const QFile::Permissions executable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // Execute bits are kept so the read-only folders can still be entered and read.
    const QFile::Permissions readOnlyFolder =
        readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // 600 * 1024 + 3 = 614403 random bytes, large and not a round size, so a truncated or padded
    // copy shows up in the content comparison.
    writeFile(source(QStringLiteral("qx7eval")), randomBytes(600 * 1024 + 3), executable);
    writeFile(source(QStringLiteral("qx7eval.ini")), "[Main]\nCOM=COM1\n", readOnly);
    writeFile(source(QStringLiteral(".hidden")), "h");
    writeFile(source(QStringLiteral("Help/ja/index.html")), "<html>", readOnly);
    writeFile(source(QStringLiteral("empty.txt")), {});
    QDir().mkpath(source(QStringLiteral("Received")));
    // An empty folder whose mode lacks group write, to check that empty folders are copied and
    // that folder modes only gain owner write.
    ASSERT_TRUE(QFile::setPermissions(source(QStringLiteral("Received")), executable));
    // A fixed modification time well in the past, so a copy stamped with the current time fails
    // the last check.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'200'000'000);
    {
        QFile dated(source(QStringLiteral("Help/ja/index.html")));
        ASSERT_TRUE(dated.open(QIODevice::ReadOnly));
        // The file is opened only so its time can be set. The block closes it before its folders
        // become read-only.
        ASSERT_TRUE(dated.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // Folders as they come off a read-only medium.
    ASSERT_TRUE(QFile::setPermissions(source(QStringLiteral("Help/ja")), readOnlyFolder));
    ASSERT_TRUE(QFile::setPermissions(source(QStringLiteral("Help")), readOnlyFolder));
    // A previous installation made read-only: old files are replaced, the user's own file stays.
    writeFile(target(QStringLiteral("qx7eval.ini")), "old settings", readOnly);
    writeFile(target(QStringLiteral("Help/ja/index.html")), "old help", readOnly);
    writeFile(target(QStringLiteral("mine.txt")), "keep me");
    ASSERT_TRUE(QFile::setPermissions(target(QStringLiteral("Help/ja")), readOnlyFolder));
    // The target root goes read-only last, after everything inside it is in place. copyFolder must
    // still write into it.
    ASSERT_TRUE(QFile::setPermissions(target(), readOnlyFolder));

    const CopyOutcome outcome = copyFolder(source(), target());

    ASSERT_TRUE(outcome.ok) << outcome.failedPath.toStdString() << outcome.reason.toStdString();
    EXPECT_TRUE(outcome.skipped.isEmpty());
    // The expected target is the source listing plus the user's own mine.txt, so nothing extra may
    // appear and nothing of the user's may vanish.
    QStringList expected = entriesBelow(source());
    expected << QStringLiteral("mine.txt");
    expected.sort();
    EXPECT_EQ(entriesBelow(target()), expected);
    QStringList compared = entriesBelow(source());
    // The empty entry stands for the two roots themselves. This checks that the target root, made
    // read-only above, ends with the source root's mode plus owner write.
    compared << QString();
    for (const QString &entry : compared) {
        const QFileInfo from(source(entry));
        const QFileInfo to(target(entry));
        if (from.isFile()) {
            EXPECT_EQ(contentOf(to.filePath()), contentOf(from.filePath())) << entry.toStdString();
            // File modes carry over unchanged, including the read-only settings file and the
            // executable.
            EXPECT_EQ(modeOf(to.filePath()), modeOf(from.filePath())) << entry.toStdString();
        } else {
            // The installed folders are the user's to write in, whatever the medium allowed.
            EXPECT_EQ(modeOf(to.filePath()), modeOf(from.filePath()) | QFile::WriteOwner)
                << entry.toStdString();
        }
    }
    EXPECT_EQ(contentOf(target(QStringLiteral("mine.txt"))), "keep me");
    EXPECT_EQ(QFileInfo(target(QStringLiteral("Help/ja/index.html"))).lastModified(), stamp);
}

TEST_F(FolderCopy, LinksInsideStayLinksAndWhatLinksOutsideShowIsCopied)
{
    writeFile(source(QStringLiteral("data/table.csv")), "1,2");
    ASSERT_TRUE(
        QFile::link(QStringLiteral("data/table.csv"), source(QStringLiteral("current.csv"))));
    // Named with the medium's own path, which the copy must not lead back to.
    ASSERT_TRUE(QFile::link(source(QStringLiteral("data/table.csv")),
                            source(QStringLiteral("data/absolute.csv"))));
    // Dangling on the medium already: copied as it is written.
    ASSERT_TRUE(QFile::link(QStringLiteral("missing.csv"), source(QStringLiteral("data/gone"))));
    // A link back up the tree must not make the copy walk round in circles.
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), source(QStringLiteral("data/up"))));
    // Links to what lies outside the folder would be left dangling: what they show is copied.
    const QString shared = m_root.filePath(QStringLiteral("shared"));
    writeFile(shared + QStringLiteral("/runtime.so"), "code", QFile::ReadOwner | QFile::ExeOwner);
    writeFile(shared + QStringLiteral("/manual/index.html"), "<html>");
    // manual/loop points back at manual, so following the Help link outside leads into a cycle.
    // The test expects that cycle to be skipped as Help/loop.
    ASSERT_TRUE(
        QFile::link(shared + QStringLiteral("/manual"), shared + QStringLiteral("/manual/loop")));
    ASSERT_TRUE(
        QFile::link(shared + QStringLiteral("/runtime.so"), source(QStringLiteral("runtime.so"))));
    ASSERT_TRUE(QFile::link(shared + QStringLiteral("/manual"), source(QStringLiteral("Help"))));
    // A named pipe cannot be copied as a file, so it is expected in the skipped list and absent
    // from the target.
    ASSERT_EQ(::mkfifo(QFile::encodeName(source(QStringLiteral("data/modem"))).constData(), 0600),
              0);
    // A link already standing where a file goes is replaced, not written through.
    writeFile(m_root.filePath(QStringLiteral("elsewhere.csv")), "untouched");
    QDir().mkpath(target(QStringLiteral("data")));
    ASSERT_TRUE(QFile::link(m_root.filePath(QStringLiteral("elsewhere.csv")),
                            target(QStringLiteral("data/table.csv"))));

    const CopyOutcome outcome = copyFolder(source(), target());

    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    // The canonical path is used so the comparison still holds when the temporary folder's own
    // path runs through a link.
    const QString copy = QFileInfo(target()).canonicalFilePath();
    // A relative link, an absolute link naming the medium, and a link to the parent must all
    // resolve inside the copy. data/up resolves to the copy's root.
    const struct
    {
        const char *link;
        QString resolved;
    } links[] = {{"current.csv", copy + QStringLiteral("/data/table.csv")},
                 {"data/absolute.csv", copy + QStringLiteral("/data/table.csv")},
                 {"data/up", copy}};
    for (const auto &l : links) {
        const QFileInfo link(target(QString::fromLatin1(l.link)));
        EXPECT_TRUE(link.isSymLink()) << l.link;
        EXPECT_EQ(link.canonicalFilePath(), l.resolved) << l.link;
    }
    // A dangling link's text is compared as written, because it has no target to resolve.
    EXPECT_EQ(std::filesystem::read_symlink(
                  QFile::encodeName(target(QStringLiteral("data/gone"))).toStdString()),
              "missing.csv");
    // The link standing at data/table.csv must give way to a real file, while the file it pointed
    // to keeps its content.
    EXPECT_FALSE(QFileInfo(target(QStringLiteral("data/table.csv"))).isSymLink());
    EXPECT_EQ(contentOf(m_root.filePath(QStringLiteral("elsewhere.csv"))), "untouched");

    const QFileInfo runtime(target(QStringLiteral("runtime.so")));
    EXPECT_TRUE(runtime.isFile() && !runtime.isSymLink());
    EXPECT_EQ(contentOf(runtime.filePath()), "code");
    // The mode of what an outside link shows is copied too, without owner write being added.
    EXPECT_EQ(modeOf(runtime.filePath()), QFile::ReadOwner | QFile::ExeOwner);
    const QFileInfo help(target(QStringLiteral("Help")));
    EXPECT_TRUE(help.isDir() && !help.isSymLink());
    EXPECT_EQ(contentOf(target(QStringLiteral("Help/index.html"))), "<html>");
    // What cannot be copied is named, and the copy goes on.
    EXPECT_EQ(outcome.skipped,
              QStringList({QStringLiteral("Help/loop"), QStringLiteral("data/modem")}));
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("data/modem"))));
}

TEST_F(FolderCopy, FailsHonestlyWithoutWritingWhereItMustNot)
{
    writeFile(source(QStringLiteral("qx7eval")), "program");
    // A folder named like the source: a copy into the source's parent would land on it.
    writeFile(source(QStringLiteral("QX7Eval/f.txt")), "own");
    // A plain file where a folder is needed, so blocked/QX7Eval cannot be created.
    writeFile(m_root.filePath(QStringLiteral("blocked")), "a file where a folder must go");
    ASSERT_TRUE(QDir().mkpath(source(QStringLiteral("sub"))));
    ASSERT_TRUE(QFile::link(source(QStringLiteral("sub")), m_root.filePath(QStringLiteral("lnk"))));
    // lnk points to source/sub, so lnk/.. resolves through the link to the source itself. Cleaning
    // the path as text would give the root instead, and the case expects a refusal.
    const QString throughLink = m_root.filePath(QStringLiteral("lnk/.."));

    const struct
    {
        const char *what;
        QString from;
        QString to;
        QString failedPath;
    } cases[] = {
        {"missing source", path(u"medium/Nothing", {}), target(), path(u"medium/Nothing", {})},
        {"target inside source", source(), source(QStringLiteral("sub/QX7Eval")),
         source(QStringLiteral("sub/QX7Eval"))},
        {"target is source", source(), source(), source()},
        {"target is source behind a link", source(), throughLink, throughLink},
        {"target holds source", source(), path(u"medium", {}), path(u"medium", {})},
        {"target holds source further up", source(), m_root.path(), m_root.path()},
        {"folder cannot be made", source(), m_root.filePath(QStringLiteral("blocked/QX7Eval")),
         m_root.filePath(QStringLiteral("blocked/QX7Eval"))},
    };
    // Every case must fail, name the expected path and give a non-empty reason.
    for (const auto &c : cases) {
        const CopyOutcome outcome = copyFolder(c.from, c.to);
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.failedPath, c.failedPath) << c.what;
        EXPECT_FALSE(outcome.reason.isEmpty()) << c.what;
    }
    // No case may have created the ordinary target.
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_EQ(entriesBelow(source()),
              QStringList({QStringLiteral("QX7Eval"), QStringLiteral("QX7Eval/f.txt"),
                           QStringLiteral("qx7eval"), QStringLiteral("sub")}));
    // The medium holds exactly what was set up, so no refused copy wrote anything there.
    EXPECT_EQ(entriesBelow(path(u"medium", {})),
              QStringList({QStringLiteral("QX7Eval"), QStringLiteral("QX7Eval/QX7Eval"),
                           QStringLiteral("QX7Eval/QX7Eval/f.txt"),
                           QStringLiteral("QX7Eval/qx7eval"), QStringLiteral("QX7Eval/sub")}));
    EXPECT_EQ(contentOf(source(QStringLiteral("qx7eval"))), "program");
    EXPECT_EQ(contentOf(source(QStringLiteral("QX7Eval/f.txt"))), "own");
}

// A small file system of its own is the one honest way to run out of space; it needs root.
TEST_F(FolderCopy, FullDiskIsReportedWithTheSystemsReason)
{
    const QString disk = m_root.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // The mount is tried only when running as root. It caps the file system at 64 KiB.
    if (::geteuid() != 0 ||
        ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    // Unmounts when the test's scope ends, whether the expectations passed or not, and before
    // TearDown walks the folder.
    struct Unmount
    {
        QByteArray where;
        ~Unmount() { ::umount(where.constData()); }
    } unmount{QFile::encodeName(disk)};
    // 256 KiB cannot fit in the 64 KiB file system, so replacing the old program must run out of
    // space.
    writeFile(source(QStringLiteral("qx7eval")), randomBytes(256 * 1024));
    writeFile(disk + QStringLiteral("/QX7Eval/qx7eval"), "old program");

    const CopyOutcome outcome = copyFolder(source(), disk + QStringLiteral("/QX7Eval"));

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(outcome.failedPath, disk + QStringLiteral("/QX7Eval/qx7eval"));
    // Nothing half-written is left behind, and the old file is whole.
    EXPECT_EQ(entriesBelow(disk),
              QStringList({QStringLiteral("QX7Eval"), QStringLiteral("QX7Eval/qx7eval")}));
    EXPECT_EQ(contentOf(disk + QStringLiteral("/QX7Eval/qx7eval")), "old program");
}

TEST_F(FolderCopy, InstallRefusesNamesLeadingOutOfItsFolders)
{
    writeFile(source(QStringLiteral("qx7eval")), "program");
    // Both base folders end in '/' as they are handed to InstallPaths::derive.
    const QString installer = m_root.filePath(QStringLiteral("medium")) + u'/';
    const QString desktop = m_root.filePath(QStringLiteral("desk")) + u'/';
    const struct
    {
        const char *destination;
        const char *source;
    } cases[] = {{"../outside", "QX7Eval"}, {"/tmp", "QX7Eval"}, {"QX-7", ".."}, {"QX-7", ""}};
    for (const auto &c : cases) {
        InstallerSettings settings;
        settings.destinationFolder = QString::fromLatin1(c.destination);
        settings.sourceFolder = QString::fromLatin1(c.source);
        settings.iniFile = QStringLiteral("qx7eval.ini");
        const CopyOutcome outcome =
            copyToDesktop(settings, InstallPaths::derive(settings, installer, desktop));
        EXPECT_FALSE(outcome.ok) << c.destination << " " << c.source;
    }
    // Only medium remains under the root, so no case created the desktop folder or anything
    // outside it.
    EXPECT_EQ(QDir(m_root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("medium")});
}
