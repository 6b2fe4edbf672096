/*
 * Reads the version box's texts from the help section of the settings file, giving each absent key
 * its fixed default text, then saves the file before returning the filled struct.
 */
#include "helpresource.h"

#include "texts.h"

#include "link/sessionsettings.h"
#include "link/settingsfile.h"

namespace qx7 {

HelpResource HelpResource::read(const QString &settingsPath)
{
    namespace pt = presentationtexts;
    SettingsFile file(settingsPath);
    file.load();
    const QString section = QString::fromLatin1(ini::kHelpResource);
    const QString missing = QString::fromUtf8(pt::kMissingText);
    HelpResource help;
    help.url = file.readString(section, QStringLiteral("URL"), QString::fromUtf8(pt::kMissingUrl));
    help.image = file.readString(section, QStringLiteral("HelpImage1"), missing);
    // Entry i of labels takes key kLabelKeys[i]. Both arrays hold seven entries, so every label is
    // read.
    for (std::size_t i = 0; i < kLabelKeys.size(); ++i)
        help.labels[i] = file.readString(section, QString::fromLatin1(kLabelKeys[i]), missing);
    file.save();
    return help;
}

} // namespace qx7
