/*
 * Works out the installer's folder locations and checks folder names read from the settings.
 * derive builds every path by plain string joining, so the installer and desktop folders it is
 * given must already end with a separator, as installerFolderOf and userDesktopFolder return them.
 * resolvePicturePath and staysInside are independent helpers that touch no shared state.
 */
#include "installpaths.h"

#include "installersettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qx7::install {

namespace {

QString withSeparator(const QString &folder)
{
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(folder));
    // cleanPath drops a trailing slash except on a root such as "/", which already ends with one
    // and must not get a second.
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

} // namespace

InstallPaths InstallPaths::derive(const InstallerSettings &settings, const QString &installerFolder,
                                  const QString &desktopFolder)
{
    const QChar separator = QDir::separator();
    InstallPaths paths;
    paths.installerFolder = installerFolder;
    paths.desktopFolder = desktopFolder;
    // No separator is inserted here because desktopFolder ends with one: "/home/u/Desktop/" and
    // "Tool" give "/home/u/Desktop/Tool".
    paths.targetFolder = desktopFolder + settings.destinationFolder;
    paths.sourcePath = installerFolder + settings.sourceFolder;
    // Continuing that example with source folder "src", copiedFolder is "/home/u/Desktop/Tool/src"
    // and copiedSettings appends the ini file name after another separator.
    paths.copiedFolder = paths.targetFolder + separator + settings.sourceFolder;
    paths.copiedSettings = paths.copiedFolder + separator + settings.iniFile;
    return paths;
}

QString installerFolderOf(const QString &executablePath)
{
    return withSeparator(QFileInfo(executablePath).absolutePath());
}

QString userDesktopFolder()
{
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // user-dirs.dirs may only hold absolute or $HOME-based paths; anything else is broken.
    if (desktop.isEmpty() || QDir::isRelativePath(desktop)) {
        // A desktop path that is missing or relative falls back to "Desktop" under the home
        // folder.
        desktop = QDir::homePath() + QStringLiteral("/Desktop");
    }
    return withSeparator(desktop);
}

QString resolvePicturePath(const QString &image, const QString &installerFolder)
{
    // An empty, absolute or working-directory path is returned exactly as given, with no lookup
    // beside the installer.
    if (image.isEmpty() || QDir::isAbsolutePath(image) || QFileInfo::exists(image)) {
        return image;
    }
    const QString besideInstaller = installerFolder + image;
    // When neither place has the file, the path is returned as written, so a later load error
    // names the user's own path.
    return QFileInfo::exists(besideInstaller) ? besideInstaller : image;
}

bool staysInside(const QString &relativePath, bool allowSelf)
{
    if (relativePath.isEmpty()) {
        return allowSelf;
    }
    if (QDir::isAbsolutePath(relativePath)) {
        return false;
    }
    // cleanPath folds inner "..": "a/../b" becomes "b" and stays inside, while "a/../../b" becomes
    // "../b" and is refused below.
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(relativePath));
    if (cleaned == u"..") {
        return false;
    }
    if (cleaned.startsWith(QStringLiteral("../"))) {
        return false;
    }
    // "a/.." cleans to ".", the folder itself, which is accepted only when allowSelf is set.
    return allowSelf || cleaned != u".";
}

} // namespace qx7::install
