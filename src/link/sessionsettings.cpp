/*
 * Connects the settings file to the session. readStartupSettings takes the start-up values from
 * the "Application" and "Information" sections, using the table's default for each absent key.
 * applyStartupSettings then copies the ones the session holds into TSession; the title and icon
 * stay in StartupSettings. saveRemoteAddress reloads the file from disk, writes both keys and
 * saves only when both writes were taken.
 */
#include "sessionsettings.h"

namespace qx7 {

namespace {
// The ini:: names are plain char arrays; this turns each one into the QString that SettingsFile's
// calls take.
QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}
} // namespace

StartupSettings readStartupSettings(const SettingsFile &file)
{
    StartupSettings s;
    const QString app = latin1(ini::kApplication);
    const QString info = latin1(ini::kInformation);
    s.formCaption =
        file.readString(app, latin1(ini::kFormCaption), latin1(ini::kDefaultFormCaption));
    s.appTitle = file.readString(app, latin1(ini::kAppTitle), latin1(ini::kDefaultAppTitle));
    s.appIcon = file.readString(app, latin1(ini::kAppIcon), latin1(ini::kDefaultAppIcon));
    s.cpuPower = file.readInteger(app, latin1(ini::kCpuPower), ini::kDefaultCpuPower);
    s.region = file.readString(info, latin1(ini::kDestination), latin1(ini::kDefaultDestination));
    s.remoteAddress = file.readString(info, latin1(ini::kRemoteAddress));
    s.remotePort = file.readString(info, latin1(ini::kPortNumber), latin1(ini::kDefaultPortNumber));
    return s;
}

void applyStartupSettings(const StartupSettings &settings, TSession &session)
{
    session.Region = settings.region;
    session.FormCaption = settings.formCaption;
    session.CpuPower = settings.cpuPower;
    session.RemoteAddress = settings.remoteAddress;
    session.RemotePort = settings.remotePort;
}

SettingsFile::Status saveRemoteAddress(const QString &settingsPath, const QString &address,
                                       const QString &port)
{
    SettingsFile file(settingsPath);
    file.load();
    const QString info = latin1(ini::kInformation);
    // The second write runs only when the first succeeded, and the file is saved only when both
    // did. If either is refused, the other change stays in memory and nothing reaches the disk.
    if (file.writeString(info, latin1(ini::kRemoteAddress), address) &&
        file.writeString(info, latin1(ini::kPortNumber), port))
        file.save();
    return file.status();
}

int readColorSetting(const SettingsFile &file, const ini::ColorSetting &setting)
{
    // readColor gives the default both for a missing key and for any value outside 0 to 0xFFFFFF.
    return file.readColor(latin1(setting.section), latin1(setting.key), setting.defaultValue);
}

} // namespace qx7
