#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace qx7 {

/// Rows of the settings grid that carry a parameter (1..17); row 0 is the header.
inline constexpr int kSettingsFirstRow = 1;
inline constexpr int kSettingsLastRow = 17;
inline constexpr int kSettingsRowCount = 20;

/// The grid cells of one station's settings image, in the order they are written.
struct SettingsDumpCells
{
    struct Cell
    {
        int row;
        QString text;
    };
    /// Written cells; on a serial number that is not hexadecimal the list ends after
    /// row 7 and complete is false, and the frame is to be dropped.
    QList<Cell> cells;
    bool complete = false;
};

/// The two-letter code of the parameter a row carries ("CH" in row 1 .. "CT" in row 17);
/// empty for any other row.
QByteArray settingsRowCode(int row);

/// Renders a station's settings image (offsets 0..98 are read; bytes the buffer does
/// not hold render as nothing) into the texts of the settings grid.
SettingsDumpCells renderSettingsDump(QByteArrayView image);

} // namespace qx7
