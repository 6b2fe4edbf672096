#pragma once

#include "portsettings.h"

namespace qx7 {

/// The port parameters of section "ComPort1"; missing or unreadable values keep the
/// defaults.
PortSettings loadPortSettings(const QString &settingsPath);
/// Stores the parameters in section "ComPort1" ("CustomBaudRate" only for a rate that is
/// not one of the standard list); false when the file could not be written.
bool savePortSettings(const QString &settingsPath, const PortSettings &settings);

} // namespace qx7
