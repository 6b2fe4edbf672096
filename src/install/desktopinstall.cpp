#include "desktopinstall.h"

#include "installersettings.h"
#include "installlog.h"
#include "installpaths.h"
#include "texts.h"

#include <QFile>
#include <QFileInfo>

namespace qx7::install {

namespace {

void makeOwnerWritable(const QString &path)
{
    const QFileInfo file(path);
    // Through a link the mark would change on a file outside the installed folder.
    if (!file.isFile() || file.isSymLink()) {
        return;
    }
    // Only the file's own mode; the "User" flags say what this process may do with it.
    const QFile::Permissions permissions =
        file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    if (!permissions.testFlag(QFile::WriteOwner) &&
        !QFile::setPermissions(path, permissions | QFile::WriteOwner)) {
        qCWarning(lcInstall) << "cannot make writable" << path;
    }
}

} // namespace

CopyOutcome copyToDesktop(const InstallerSettings &settings, const InstallPaths &paths)
{
    if (!staysInside(settings.destinationFolder, true)) {
        return {false, settings.destinationFolder, installtexts::kOutsideDesktop.toString(), {}};
    }
    if (!staysInside(settings.sourceFolder, false)) {
        return {false, settings.sourceFolder, installtexts::kOutsideDesktop.toString(), {}};
    }
    CopyOutcome copied = copyFolder(paths.sourcePath, paths.copiedFolder);
    if (copied.ok && staysInside(settings.iniFile, false)) {
        makeOwnerWritable(paths.copiedSettings);
    }
    return copied;
}

} // namespace qx7::install
