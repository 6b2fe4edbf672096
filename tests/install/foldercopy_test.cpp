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

using namespace qx7::install;

namespace {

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
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every entry below a folder, relative to it; links are listed, not followed.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries << QDir(folder).relativeFilePath(it.next());
    }
    entries.sort();
    return entries;
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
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
        return relative.isEmpty() ? folder : folder + u'/' + relative;
    }

    QTemporaryDir m_root;
};

} // namespace

TEST_F(FolderCopy, CopiesEveryFileAndReplacesOldOnes)
{
    const QFile::Permissions executable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    writeFile(source(QStringLiteral("qx7eval")), randomBytes(600 * 1024 + 3), executable);
    writeFile(source(QStringLiteral("qx7eval.ini")), "[Main]\nCOM=COM1\n", readOnly);
    writeFile(source(QStringLiteral(".hidden")), "h");
    writeFile(source(QStringLiteral("Help/ja/index.html")), "<html>");
    writeFile(source(QStringLiteral("empty.txt")), {});
    QDir().mkpath(source(QStringLiteral("Received")));
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'200'000'000);
    {
        QFile dated(source(QStringLiteral("Help/ja/index.html")));
        ASSERT_TRUE(dated.open(QIODevice::ReadWrite));
        ASSERT_TRUE(dated.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // A previous installation: an old read-only file is replaced, the user's own file stays.
    writeFile(target(QStringLiteral("qx7eval.ini")), "old settings", readOnly);
    writeFile(target(QStringLiteral("mine.txt")), "keep me");

    const CopyOutcome outcome = copyFolder(source(), target());

    ASSERT_TRUE(outcome.ok) << outcome.failedPath.toStdString() << outcome.reason.toStdString();
    QStringList expected = entriesBelow(source());
    expected << QStringLiteral("mine.txt");
    expected.sort();
    EXPECT_EQ(entriesBelow(target()), expected);
    for (const QString &file : entriesBelow(source())) {
        const QFileInfo from(source(file));
        const QFileInfo to(target(file));
        if (from.isFile()) {
            EXPECT_EQ(contentOf(to.filePath()), contentOf(from.filePath())) << file.toStdString();
            EXPECT_EQ(to.permissions(), from.permissions()) << file.toStdString();
        }
    }
    EXPECT_EQ(contentOf(target(QStringLiteral("mine.txt"))), "keep me");
    EXPECT_EQ(QFileInfo(target(QStringLiteral("Help/ja/index.html"))).lastModified(), stamp);
}

TEST_F(FolderCopy, LinksAreCopiedAsLinksNeverFollowed)
{
    writeFile(source(QStringLiteral("data/table.csv")), "1,2");
    ASSERT_TRUE(
        QFile::link(QStringLiteral("data/table.csv"), source(QStringLiteral("current.csv"))));
    // A link back up the tree must not make the copy walk round in circles.
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), source(QStringLiteral("data/up"))));
    // A link already standing where a file goes is replaced, not written through.
    writeFile(m_root.filePath(QStringLiteral("elsewhere.csv")), "untouched");
    QDir().mkpath(target(QStringLiteral("data")));
    ASSERT_TRUE(QFile::link(m_root.filePath(QStringLiteral("elsewhere.csv")),
                            target(QStringLiteral("data/table.csv"))));

    const CopyOutcome outcome = copyFolder(source(), target());

    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    EXPECT_TRUE(QFileInfo(target(QStringLiteral("current.csv"))).isSymLink());
    EXPECT_EQ(contentOf(target(QStringLiteral("current.csv"))), "1,2");
    EXPECT_TRUE(QFileInfo(target(QStringLiteral("data/up"))).isSymLink());
    EXPECT_EQ(QFileInfo(target(QStringLiteral("data/up"))).symLinkTarget(),
              QFileInfo(target()).canonicalFilePath());
    EXPECT_FALSE(QFileInfo(target(QStringLiteral("data/table.csv"))).isSymLink());
    EXPECT_EQ(contentOf(m_root.filePath(QStringLiteral("elsewhere.csv"))), "untouched");
}

TEST_F(FolderCopy, FailsHonestlyWithoutWritingWhereItMustNot)
{
    writeFile(source(QStringLiteral("qx7eval")), "program");
    writeFile(m_root.filePath(QStringLiteral("blocked")), "a file where a folder must go");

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
        {"folder cannot be made", source(), m_root.filePath(QStringLiteral("blocked/QX7Eval")),
         m_root.filePath(QStringLiteral("blocked/QX7Eval"))},
    };
    for (const auto &c : cases) {
        const CopyOutcome outcome = copyFolder(c.from, c.to);
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.failedPath, c.failedPath) << c.what;
        EXPECT_FALSE(outcome.reason.isEmpty()) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_EQ(entriesBelow(source()), QStringList{QStringLiteral("qx7eval")});
    EXPECT_EQ(contentOf(source(QStringLiteral("qx7eval"))), "program");
}

TEST_F(FolderCopy, InstallRefusesNamesLeadingOutOfItsFolders)
{
    writeFile(source(QStringLiteral("qx7eval")), "program");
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
    EXPECT_EQ(QDir(m_root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("medium")});
}
