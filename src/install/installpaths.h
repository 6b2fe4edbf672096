#pragma once

#include <QString>

namespace qx7::install {

struct InstallerSettings;

/// Where the installer reads from and writes to, computed once at start. Folders that are
/// written as prefixes end with the platform's separator.
struct InstallPaths
{
    QString installerFolder;
    QString desktopFolder;
    QString targetFolder;
    QString sourcePath;
    /// The folder the copy produces: the target folder with the source folder's name in it.
    QString copiedFolder;
    QString copiedSettings;

    static InstallPaths derive(const InstallerSettings &settings, const QString &installerFolder,
                               const QString &desktopFolder);
};

/// The folder of the program at executablePath, ending with a separator.
QString installerFolderOf(const QString &executablePath);

/// The user's desktop as the desktop environment defines it (XDG user directories, read from
/// $XDG_CONFIG_HOME/user-dirs.dirs), else the home folder's "Desktop"; ends with a separator.
QString userDesktopFolder();

/// A relative picture path means the working directory, as written; when the picture is not
/// there it is looked for beside the installer, where a file manager that starts the
/// installer from another working directory would otherwise lose it.
QString resolvePicturePath(const QString &image, const QString &installerFolder);

/// True for a relative path that stays inside the folder it is taken from (no "..").
/// An empty path or "." names that folder itself and counts only when allowSelf is set.
bool staysInside(const QString &relativePath, bool allowSelf);

} // namespace qx7::install
