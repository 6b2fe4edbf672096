#include "installpages.h"

#include "installpaths.h"
#include "texts.h"

#include <QDir>

namespace qx7::install {

QStringList introPageLines(const InstallerSettings &settings)
{
    const QString folder = settings.destinationFolder + QDir::separator() + settings.sourceFolder;
    const QString spacer = texts::kSpacerLine.toString();
    switch (settings.placeKind()) {
    case Place::Japan: {
        using namespace texts::japan;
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
        using namespace texts::europe;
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
    return {};
}

QStringList folderPageLines(const InstallerSettings &settings, const InstallPaths &paths)
{
    QString heading;
    switch (settings.placeKind()) {
    case Place::Japan:
        heading = texts::japan::kFolderPageHeading.toString();
        break;
    case Place::Europe:
        heading = texts::europe::kFolderPageHeading.toString();
        break;
    case Place::Unknown:
        return {};
    }
    const QString spacer = texts::kSpacerLine.toString();
    return {heading, paths.copiedFolder, spacer, spacer, settings.title6};
}

QString installedMessage(Place place)
{
    switch (place) {
    case Place::Japan:
        return texts::japan::kInstalled.toString();
    case Place::Europe:
        return texts::europe::kInstalled.toString();
    case Place::Unknown:
        break;
    }
    return {};
}

QString failedMessage(Place place)
{
    switch (place) {
    case Place::Japan:
        return texts::japan::kFailed.toString();
    case Place::Europe:
        return texts::europe::kFailed.toString();
    case Place::Unknown:
        break;
    }
    return {};
}

} // namespace qx7::install
