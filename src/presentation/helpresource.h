#pragma once

#include <QString>

#include <array>

namespace qx7 {

/// The texts of the version box from the settings file's "HelpResource" section, each
/// with its default where the key is missing.
struct HelpResource
{
    /// Keys of the labels in the order of `labels` (there is no "HelpLabel7": it shows the
    /// program's version).
    static constexpr std::array<const char *, 7> kLabelKeys = {
        "HelpLabel1", "HelpLabel2", "HelpLabel3", "HelpLabel4",
        "HelpLabel5", "HelpLabel6", "HelpLabel8"};

    QString url;
    QString image; ///< relative to the program folder
    std::array<QString, 7> labels;

    /// Reads the section and writes the file back unchanged.
    static HelpResource read(const QString &settingsPath);
};

} // namespace qx7
