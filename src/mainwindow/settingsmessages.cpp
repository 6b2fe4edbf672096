/*
 * Turns a settings-file status into the text the user sees. settingsSaveFailure covers a save that
 * failed, and iconFailureDetail covers an application icon that is missing or unreadable. Both
 * build their text from the mainwindowtexts strings and show the path with native separators. The
 * anonymous reason() gives both of them the sentence for each status.
 */
#include "settingsmessages.h"

#include "link/sessionsettings.h"
#include "texts.h"

#include <QDir>

namespace qx7 {

namespace {

// Ok, and any value outside the listed cases, gives an empty reason.
QString reason(SettingsFile::Status status)
{
    using Status = SettingsFile::Status;
    switch (status) {
    case Status::Ok:
        break;
    case Status::TooLarge:
        return QString::fromUtf8(mainwindowtexts::kSettingsTooLarge);
    case Status::TooManyLines:
        return QString::fromUtf8(mainwindowtexts::kSettingsTooManyLines);
    case Status::NotReadable:
        return QString::fromUtf8(mainwindowtexts::kSettingsNotReadable);
    case Status::Unencodable:
        return QString::fromUtf8(mainwindowtexts::kSettingsUnencodable);
    case Status::NotWritable:
        return QString::fromUtf8(mainwindowtexts::kSettingsNotWritable);
    }
    return {};
}

} // namespace

QString settingsSaveFailure(const QString &settingsPath, SettingsFile::Status status)
{
    if (status == SettingsFile::Status::Ok)
        return {};
    // The result has three lines: the heading, the path with native separators (on Windows
    // "C:/x/a.ini" shows as C:\x\a.ini), then the reason.
    return QString::fromUtf8(mainwindowtexts::kSettingsNotSaved) + u'\n' +
           QDir::toNativeSeparators(settingsPath) + u'\n' + reason(status);
}

QString iconFailureDetail(const QString &settingsPath, const QString &iconPath)
{
    const QString path = QDir::toNativeSeparators(settingsPath);
    SettingsFile file(settingsPath);
    // The file is loaded again here, so the answer describes it as it is now. The checks run from
    // the broadest fault, a file that cannot be used, to the narrowest, the icon itself.
    if (!file.load())
        return QString::fromUtf8(mainwindowtexts::kSettingsUnusable)
            .arg(path, reason(file.status()));
    if (!file.existed())
        return QString::fromUtf8(mainwindowtexts::kSettingsMissing).arg(path);
    const QString section = QString::fromLatin1(ini::kApplication);
    const QString key = QString::fromLatin1(ini::kAppIcon);
    if (!file.hasKey(section, key))
        return QString::fromUtf8(mainwindowtexts::kSettingsKeyMissing).arg(path, section, key);
    return QString::fromUtf8(mainwindowtexts::kSettingsIconUnreadable)
        .arg(path, section, key, QDir::toNativeSeparators(iconPath));
}

} // namespace qx7
