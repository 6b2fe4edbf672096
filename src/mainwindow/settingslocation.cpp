#include "settingslocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qx7 {

QString SettingsLocation::choose(const QString &shipped, bool programFolderWritable,
                                 const QString &configHome)
{
    if (programFolderWritable || configHome.isEmpty())
        return shipped;
    const QString folder = QDir(configHome).filePath(QStringLiteral("qx7eval"));
    const QString own = QDir(folder).filePath(QFileInfo(shipped).fileName());
    if (QFileInfo::exists(own))
        return own;
    // A user file that cannot be made leaves the shipped one in use: the program still
    // starts, and saving tells the user why it failed.
    if (!QDir().mkpath(folder))
        return shipped;
    if (QFileInfo::exists(shipped)) {
        if (!QFile::copy(shipped, own))
            return shipped;
        // The shipped file is read-only; its copy belongs to the user.
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                       QFile::ReadOther);
    }
    return own;
}

QString SettingsLocation::choose(const QString &shipped)
{
    const QFileInfo folder(QFileInfo(shipped).absolutePath());
    return choose(shipped, folder.isWritable(),
                  QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace qx7
