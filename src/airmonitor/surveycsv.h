#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qx7 {

/// The survey file: one header row, then one row per completed sweep, for spreadsheets and
/// scripts. Header: "Time" and the frequency in MHz of each channel ("429.2500"), lowest
/// channel first. Row: the time the sweep completed, ISO 8601 with milliseconds and the
/// offset from UTC ("2024-05-01T14:03:07.250+09:00"), then the level of each channel in
/// whole dBm, empty for a channel the sweep did not measure. ASCII, comma-separated, CR LF.
/// The window's survey recorder and the command line's sweep write it alike.
namespace surveycsv {

/// The frequencies of `firstCh`..`lastCh` in the band of the model with ModelTable index
/// `modelIndex` (TCurrentModel::Index); a channel outside the band's table is named "CH" + its
/// number.
QStringList frequencies(int modelIndex, int firstCh, int lastCh);
QByteArray headerRow(const QStringList &frequencies);
QByteArray row(const QDateTime &time, const QList<std::optional<int>> &levels);

} // namespace surveycsv
} // namespace qx7
