#pragma once

#include "link/settingsfile.h"

#include <QString>

namespace qx7 {

/// What "Save parameter" and "設定値保存" show when nothing was saved: the file and the
/// reason. Empty when the file was saved.
QString settingsSaveFailure(const QString &settingsPath, SettingsFile::Status status);

/// The line under the application error when the program's icon cannot be loaded: the
/// settings file and what is wrong with it, its "AppIcon" key, or the icon it names.
QString iconFailureDetail(const QString &settingsPath, const QString &iconPath);

} // namespace qx7
