#pragma once

#include <QString>

namespace qx7 {

/// Where the settings file of this run lives. Beside the program while its folder is
/// writable (the portable distribution folder); otherwise, as for an installed package,
/// in the user's own configuration folder, created from the file shipped beside the
/// program on the first start.
class SettingsLocation
{
public:
    /// `shipped` is the settings file beside the program; `configHome` the user's
    /// configuration folder ($XDG_CONFIG_HOME or ~/.config).
    static QString choose(const QString &shipped, bool programFolderWritable,
                          const QString &configHome);
    /// The same for this user and this machine.
    static QString choose(const QString &shipped);
};

} // namespace qx7
