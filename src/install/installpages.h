#pragma once

#include "installersettings.h"

#include <QStringList>

namespace qx7::install {

struct InstallPaths;

/// The lines of the introduction page; none for an unknown place.
QStringList introPageLines(const InstallerSettings &settings);

/// The lines of the folder page; none for an unknown place.
QStringList folderPageLines(const InstallerSettings &settings, const InstallPaths &paths);

/// The message after a successful or a failed copy; empty for an unknown place.
QString installedMessage(Place place);
QString failedMessage(Place place);

} // namespace qx7::install
