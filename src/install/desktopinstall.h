#pragma once

#include "foldercopy.h"

namespace qx7::install {

struct InstallerSettings;
struct InstallPaths;

/// Copies the source folder to the desktop and makes the copied program's settings file
/// writable, so a program installed from a read-only medium can still save its settings.
/// Folder names that would lead out of the desktop or the installer's folder are refused
/// before anything is written.
CopyOutcome copyToDesktop(const InstallerSettings &settings, const InstallPaths &paths);

} // namespace qx7::install
