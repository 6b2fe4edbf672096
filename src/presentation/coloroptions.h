#pragma once

#include "link/settingsfile.h"

#include <QString>

#include <array>
#include <functional>

class QColor;

namespace qx7 {

/// The chart colours a "初期値" button restores; two differ from the values a missing key
/// reads as (peak bars silver, point marks cyan).
struct ColorReset
{
    const char *key;
    int value; ///< 0x00BBGGRR
};

inline constexpr std::array<ColorReset, 9> kFrequencyResets = {{
    {"c1Main", 15780518},
    {"c1Over", 16711680},
    {"c1Peak", 12632256},
    {"c1Start", 12897490},
    {"c1End", 16777215},
    {"c1ThreLine", 16711680},
    {"c1AnaLine1", 255},
    {"c1AnaLine2", 8421376},
    {"c1CenterLine", 8421504},
}};

inline constexpr std::array<ColorReset, 9> kTimeResets = {{
    {"c2Main", 15780518},
    {"c2Over", 16711680},
    {"c2Start", 12897490},
    {"c2End", 16777215},
    {"c2ThreLine", 16711680},
    {"c2AnaLine", 255},
    {"c2CenterLine", 8421504},
    {"c2Point", 16776960},
    {"c2AreaLine", 0},
}};

/// The clipboard picture of a chart copy, as the settings file numbers it.
enum class ClipboardImageType { Emf = 0, Wmf = 1, Bmp = 2 };

/// Reads the clipboard image type (0 when missing or out of range) and writes the file back
/// unchanged, as every start does.
int readClipboardImageType(const QString &settingsPath);

/// Writes the twenty colours (console background first, then font, then the chart colours
/// in table order) and the clipboard image type, and nothing else.
SettingsFile::Status saveColorOptions(const QString &settingsPath,
                                      const std::function<int(const QString &key)> &color,
                                      int clipboardImageType);

/// The console pair the window shows, in 0x00BBGGRR, as a QColor.
QColor colorFromBgrValue(int value);
int bgrValueFromColor(const QColor &color);

} // namespace qx7
