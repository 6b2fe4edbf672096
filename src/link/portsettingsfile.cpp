/*
 * Reads and writes the port parameters in one section of a settings file through SettingsFile.
 * Loading starts from the PortSettings defaults and replaces each field only with a value the
 * dialog lists accept. Saving loads the file first, writes each text field, and then either writes
 * or deletes CustomBaudRate depending on whether the rate is custom.
 */
#include "portsettingsfile.h"

#include "sessionsettings.h"
#include "settingsfile.h"

namespace qx7 {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

/// A value the lists cannot show falls back to the default.
QString listed(const QString &value, const QStringList &allowed, const QString &fallback)
{
    return allowed.contains(value) ? value : fallback;
}

} // namespace

PortSettings loadPortSettings(const QString &settingsPath)
{
    SettingsFile file(settingsPath);
    file.load();
    const QString section = key(ini::kComPort);
    PortSettings s;
    s.port = file.readString(section, key(ini::kPort), s.port);
    // An empty stored name is replaced by the default port name rather than kept.
    if (s.port.isEmpty())
        s.port = PortSettings().port;
    const QString rate = file.readString(section, key(ini::kBaudRate), s.baudRate);
    // CustomBaudRate is read before the rate is judged, so when the key is present its value wins
    // over a numeric rate text below.
    s.customBaudRate = file.readInteger(section, key(ini::kCustomBaudRate), s.customBaudRate);
    if (PortSettings::baudRates().contains(rate)) {
        s.baudRate = rate;
    } else {
        // A rate outside the list is the custom entry, given by "CustomBaudRate" or by the
        // rate itself when that is a plain number.
        bool ok = false;
        const int number = rate.toInt(&ok);
        s.baudRate = PortSettings::customBaudEntry();
        // Example: BaudRate "31250" with no CustomBaudRate key gives the custom entry with rate
        // 31250; if the key is present, its value is used instead.
        if (ok && number > 0 && !file.hasKey(section, key(ini::kCustomBaudRate)))
            s.customBaudRate = number;
        // A non-positive custom rate resets every field but the port to the defaults (listed rate
        // 19200, custom 9600); the fields below are still read afterwards.
        if (s.customBaudRate <= 0)
            s = PortSettings{s.port};
    }
    s.dataBits = listed(file.readString(section, key(ini::kDataBits)), PortSettings::dataBitsList(),
                        s.dataBits);
    s.stopBits = listed(file.readString(section, key(ini::kStopBits)), PortSettings::stopBitsList(),
                        s.stopBits);
    s.parity =
        listed(file.readString(section, key(ini::kParity)), PortSettings::parityList(), s.parity);
    s.flowControl = listed(file.readString(section, key(ini::kFlowControl)),
                           PortSettings::flowControlList(), s.flowControl);
    return s;
}

SettingsFile::Status savePortSettings(const QString &settingsPath, const PortSettings &settings)
{
    SettingsFile file(settingsPath);
    file.load();
    const QString section = key(ini::kComPort);
    const std::pair<const char *, QString> values[] = {
        {ini::kPort, settings.port},         {ini::kBaudRate, settings.baudRate},
        {ini::kStopBits, settings.stopBits}, {ini::kDataBits, settings.dataBits},
        {ini::kParity, settings.parity},     {ini::kFlowControl, settings.flowControl},
    };
    for (const auto &[name, value] : values) {
        // The first failed write returns its status at once, so save is never reached.
        if (!file.writeString(section, key(name), value))
            return file.status();
    }
    if (settings.usesCustomBaudRate())
        file.writeInteger(section, key(ini::kCustomBaudRate), settings.customBaudRate);
    else
        file.deleteKey(section, key(ini::kCustomBaudRate));
    // save runs only after every string write succeeded, and its outcome is reported through
    // status().
    file.save();
    return file.status();
}

} // namespace qx7
