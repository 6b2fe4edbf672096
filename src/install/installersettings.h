#pragma once

#include <QString>

namespace qx7::install {

/// Decides the language of every text and whether the folder is opened after installing.
enum class Place { Japan, Europe, Unknown };

/// The section "InstInfo" of the installer's settings file. A key that is absent reads as
/// "Error !!", so a broken file shows itself in the texts and paths instead of going unnoticed.
struct InstallerSettings
{
    QString place;
    QString destinationFolder;
    QString sourceFolder;
    QString iniFile;
    QString image;
    QString title1;
    QString title4;
    QString title5;
    QString title6;

    /// A file that is missing or unreadable gives the defaults of every key.
    static InstallerSettings load(const QString &iniPath);

    Place placeKind() const;
};

/// The settings file of a program: its own path with the extension replaced by ".ini".
QString settingsPathFor(const QString &executablePath);

} // namespace qx7::install
