#pragma once

#include "portsettings.h"
#include "settingsfile.h"

namespace qx7 {

/// The port parameters of section "ComPort1"; missing or unreadable values keep the
/// defaults.
PortSettings loadPortSettings(const QString &settingsPath);
/// Stores the parameters in section "ComPort1" ("CustomBaudRate" only for a rate that is
/// not one of the standard list); anything but Ok means the file was left as it was.
SettingsFile::Status savePortSettings(const QString &settingsPath, const PortSettings &settings);

} // namespace qx7
