/*
 * Checks three installer path helpers with GoogleTest: where the desktop lies according to the XDG
 * user-dirs file, which folder names stay inside their parent folder, and where a relative picture
 * name is looked up. Each test builds its inputs in temporary folders and environment variables,
 * so the real home is never read.
 */
#include "installpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qx7::install::resolvePicturePath;
using qx7::install::staysInside;
using qx7::install::userDesktopFolder;

TEST(InstallPaths, DesktopFolderFollowsTheUserDirectories)
{
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString config = root.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    qputenv("HOME", QFile::encodeName(home));
    // The environment is set before any call, so userDesktopFolder reads the user-dirs.dirs
    // written below. Every expected path ends in a slash.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));

    const struct
    {
        const char *userDirs; // nullptr: no user-dirs.dirs at all
        QString desktop;
    } cases[] = {
        {nullptr, home + QStringLiteral("/Desktop/")},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", home + QStringLiteral("/Desktop/")},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         home + QStringLiteral("/Schreibtisch/")},
        {"XDG_DESKTOP_DIR=\"/srv/shared desk/\"\n", QStringLiteral("/srv/shared desk/")},
        // Only absolute and $HOME paths are allowed there; a relative one is not trusted.
        {"XDG_DESKTOP_DIR=\"desk\"\n", home + QStringLiteral("/Desktop/")},
    };
    for (const auto &c : cases) {
        QFile userDirs(config + QStringLiteral("/user-dirs.dirs"));
        // The file is removed before each case so no earlier content remains; with nullptr it
        // stays absent and the Desktop default is expected.
        userDirs.remove();
        if (c.userDirs != nullptr) {
            ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
            userDirs.write(c.userDirs);
            userDirs.close();
        }
        EXPECT_EQ(userDesktopFolder(), c.desktop) << (c.userDirs ? c.userDirs : "(none)");
    }
}

TEST(InstallPaths, FolderNamesMustStayInsideTheirFolder)
{
    // allowingSelf is expected when the name may resolve to the folder itself, as "" or "a/.." do,
    // and notAllowingSelf rejects exactly those. Names that climb out, such as ".." or
    // "a/../../b", fail both, as does an absolute name. "..x" is an ordinary name.
    const struct
    {
        const char *name;
        bool allowingSelf;
        bool notAllowingSelf;
    } cases[] = {
        {"QX7Eval", true, true},     {"QX-7 Tools/QX7Eval", true, true},
        {"a/../b", true, true},      {"./QX7Eval/", true, true},
        {"..x", true, true},         {"", true, false},
        {".", true, false},          {"a/..", true, false},
        {"..", false, false},        {"../Desktop", false, false},
        {"a/../../b", false, false}, {"/etc", false, false},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(staysInside(name, true), c.allowingSelf) << c.name;
        EXPECT_EQ(staysInside(name, false), c.notAllowingSelf) << c.name;
    }
}

TEST(InstallPaths, RelativePictureIsFoundInWorkingDirectoryThenBesideInstaller)
{
    QTemporaryDir work;
    QTemporaryDir installer;
    const QString installerFolder = installer.path() + u'/';
    for (const QString &path :
         {work.filePath(QStringLiteral("both.png")), installer.filePath(QStringLiteral("both.png")),
          installer.filePath(QStringLiteral("beside.png"))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString previous = QDir::currentPath();
    // A name in both places resolves to the working directory as given. One only beside the
    // installer gets the installer folder prefixed, and one found nowhere comes back unchanged.
    ASSERT_TRUE(QDir::setCurrent(work.path()));

    EXPECT_EQ(resolvePicturePath(QStringLiteral("both.png"), installerFolder),
              QStringLiteral("both.png"));
    EXPECT_EQ(resolvePicturePath(QStringLiteral("beside.png"), installerFolder),
              installerFolder + QStringLiteral("beside.png"));
    EXPECT_EQ(resolvePicturePath(QStringLiteral("nowhere.png"), installerFolder),
              QStringLiteral("nowhere.png"));

    // Restores the working directory so later tests see it as before.
    QDir::setCurrent(previous);
}
