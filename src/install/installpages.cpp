/*
 * Turns the settings and the derived paths into the lines of the two pages and the result
 * messages, choosing the Japanese or European texts by placeKind. An unknown place gives an empty
 * list or string in every function, and the window then shows a blank page.
 */
#include "installpages.h"

#include "installpaths.h"
#include "texts.h"

#include <QDir>

namespace qx7::install {

QStringList introPageLines(const InstallerSettings &settings)
{
    // Joins the folder names from the settings with the native separator; for example, "Desktop"
    // and "Tools" give "Desktop\Tools" on Windows. The full target path appears only on the folder
    // page.
    const QString folder = settings.destinationFolder + QDir::separator() + settings.sourceFolder;
    const QString spacer = installtexts::kSpacerLine.toString();
    switch (settings.placeKind()) {
    case Place::Japan: {
        using namespace installtexts::japan;
        return {settings.title5,
                spacer,
                kIntroAbout.toString(),
                kIntroCreates.toString(),
                QStringLiteral("\" ") + folder + QStringLiteral(" \"") +
                    kIntroCreatesFolder.toString(),
                kIntroNoRegistry.toString(),
                spacer,
                kIntroUninstallAbout.toString(),
                kIntroUninstall.toString()};
    }
    case Place::Europe: {
        using namespace installtexts::europe;
        return {settings.title5,
                spacer,
                kIntroAbout.toString(),
                kIntroCreates.toString(),
                u'<' + folder + u'>',
                kIntroNoRegistry.toString(),
                spacer,
                kIntroUninstallAbout.toString(),
                kIntroUninstall.toString()};
    }
    case Place::Unknown:
        break;
    }
    // Reached for Place::Unknown and for any value outside the enum.
    return {};
}

QStringList folderPageLines(const InstallerSettings &settings, const InstallPaths &paths)
{
    QString heading;
    switch (settings.placeKind()) {
    case Place::Japan:
        heading = installtexts::japan::kFolderPageHeading.toString();
        break;
    case Place::Europe:
        heading = installtexts::europe::kFolderPageHeading.toString();
        break;
    case Place::Unknown:
        return {};
    }
    const QString spacer = installtexts::kSpacerLine.toString();
    // Five lines: the heading, the full copied path, two spacer lines and Title6.
    return {heading, paths.copiedFolder, spacer, spacer, settings.title6};
}

QString installedMessage(Place place)
{
    switch (place) {
    case Place::Japan:
        return installtexts::japan::kInstalled.toString();
    case Place::Europe:
        return installtexts::europe::kInstalled.toString();
    case Place::Unknown:
        break;
    }
    return {};
}

QString failedMessage(Place place)
{
    switch (place) {
    case Place::Japan:
        return installtexts::japan::kFailed.toString();
    case Place::Europe:
        return installtexts::europe::kFailed.toString();
    case Place::Unknown:
        break;
    }
    return {};
}

} // namespace qx7::install
