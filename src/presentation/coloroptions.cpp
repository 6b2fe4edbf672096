/*
 * Reads and writes the colour and clipboard options in the settings file, and converts between
 * QColor and the file's 0x00BBGGRR integers.
 */
#include "coloroptions.h"

#include "link/sessionsettings.h"

#include <QColor>

namespace qx7 {

int readClipboardImageType(const QString &settingsPath)
{
    SettingsFile file(settingsPath);
    file.load();
    int type = file.readInteger(QString::fromLatin1(ini::kGraphSetting),
                                QString::fromLatin1(ini::kClipBoardImageType),
                                ini::kDefaultClipBoardImageType);
    // Only 0 to 2 (Emf to Bmp) are kept; a stored 5 or -1 becomes the default.
    if (type < static_cast<int>(ClipboardImageType::Emf) ||
        type > static_cast<int>(ClipboardImageType::Bmp))
        type = ini::kDefaultClipBoardImageType;
    file.save();
    return type;
}

SettingsFile::Status saveColorOptions(const QString &settingsPath,
                                      const std::function<int(const QString &key)> &color,
                                      int clipboardImageType)
{
    SettingsFile file(settingsPath);
    // If loading fails nothing is written and the load status is returned.
    if (!file.load())
        return file.status();
    const QString console = QString::fromLatin1(ini::kConsoleColor);
    const QString graph = QString::fromLatin1(ini::kGraphColor);
    // The callback is asked once per key, and its answer is written as given.
    file.writeColor(console, QStringLiteral("Back"), color(QStringLiteral("Back")));
    file.writeColor(console, QStringLiteral("Font"), color(QStringLiteral("Font")));
    for (const ColorReset &c : kFrequencyResets)
        file.writeColor(graph, QString::fromLatin1(c.key), color(QString::fromLatin1(c.key)));
    for (const ColorReset &c : kTimeResets)
        file.writeColor(graph, QString::fromLatin1(c.key), color(QString::fromLatin1(c.key)));
    file.writeInteger(QString::fromLatin1(ini::kGraphSetting),
                      QString::fromLatin1(ini::kClipBoardImageType), clipboardImageType);
    // The returned status is the one left after saving.
    file.save();
    return file.status();
}

QColor colorFromBgrValue(int value)
{
    // The low byte is red: 255 gives pure red, 0xFF0000 pure blue.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int bgrValueFromColor(const QColor &color)
{
    // Inverse of colorFromBgrValue; alpha is dropped, so only opaque colours round-trip exactly.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace qx7
