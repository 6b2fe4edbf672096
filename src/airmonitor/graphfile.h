#pragma once

#include "channelstatistics.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <variant>

namespace qx7 {

class ChannelPlan;

/// Graph data files (".AMF" frequency domain, ".AMT" time domain): sections of keys, CR LF,
/// levels as runs of two-digit hexadecimal magnitudes. A new file is written in Shift_JIS
/// without a byte-order mark, or in UTF-8 with one when the memo needs it. A file written over
/// keeps its encoding (one of ASCII only counts as Shift_JIS, and a Shift_JIS one whose memo
/// needs more becomes UTF-8 with the mark) and every key this program does not write, save an
/// average trace the graph written has none of.
namespace graphfile {

inline constexpr char kFreqMode[] = "FreqMode";
inline constexpr char kTimeMode[] = "TimeMode";
inline constexpr char kFreqExtension[] = ".AMF";
inline constexpr char kTimeExtension[] = ".AMT";

enum class Mode { Frequency, Time, Other };

struct GraphData
{
    QString name;    ///< model name (written, never read)
    int number = -1; ///< item of the region's model list
    QString memo;    ///< "Text1"
    QString date;    ///< "Text2"
    Mode mode = Mode::Other;
    // Frequency domain
    int minCh = 0;
    int maxCh = 0;
    int startCh = 0;
    int endCh = 0;
    QList<int> levels; ///< channels minCh..maxCh, or samples minTm..maxTm
    QList<int> peaks;  ///< channels minCh..maxCh
    /// The average trace, channels minCh..maxCh; files without one leave it empty.
    std::optional<QList<int>> averages;
    // Time domain
    int minTm = 0;
    int maxTm = 0;
    int channel = 0;
    /// For a file of neither mode: the level string as read, decoded by the page shown.
    QString rawValue;
    /// Channels the file named outside the model's list, as read and as taken
    /// ("EndCh=50→46"); empty when every channel was one of the list.
    QStringList clamped;
};

/// Each level's magnitude as two upper-case hexadecimal digits ("-80" gives "50"); levels
/// beyond 0..-255 are clamped to it.
QString encodeLevels(std::span<const int> levels);
/// `count` levels from the first 2 * `count` characters; nothing when the text is shorter or
/// holds anything but hexadecimal digits there.
std::optional<QList<int>> decodeLevels(QStringView text, int count);

/// The bytes of a new file, keys in their order, each section closed by a blank line.
QByteArray newFileBytes(const GraphData &data);

/// Writes `data` to `path`: a new file from scratch, an existing one edited in place.
/// Empty on success, else a message saying what went wrong.
QString save(const QString &path, const GraphData &data);

/// Reads and checks a file against the models of `plan`'s region; a message naming what is
/// wrong when the file cannot be read. A channel outside the model's list ("StartCh" and
/// "EndCh" outside "MinCh".."MaxCh", "Channel" outside the model's channels), as a channel
/// typed into the list's edit field can leave it, is brought to the nearest end of the list.
std::variant<GraphData, QString> parse(const QByteArray &bytes, const ChannelPlan &plan);
std::variant<GraphData, QString> load(const QString &path, const ChannelPlan &plan);

/// One frequency-domain channel for the spreadsheet export.
struct CsvChannel
{
    int channel = 0;
    QString frequency;
    int level = 0;
    int peak = 0;
    /// The channel's sweeps since the last peak clear; none when it had none.
    std::optional<ChannelSummary> statistics;
};
struct CsvHeader
{
    QString model;
    int firstChannel = 0;
    int lastChannel = 0;
    QString memo;
    QString date;
    /// The threshold the occupancy counts against (frequency domain).
    double threshold = airlevel::kDefaultThreshold;
};
/// A spreadsheet field: as it is, or in double quotes (doubled inside) when it holds a
/// separator, a quote, a line break or blanks at either end.
QString csvField(const QString &text);

/// One row of a spreadsheet file: fields quoted as needed, CR LF.
QString csvRow(const QStringList &fields);
/// A comment line ("# " + model, channel range, memo, date, the threshold last), a header
/// row and one row per channel: channel, frequency in MHz, level dBm, peak dBm, then the channel's
/// statistics (ChannelStatistics::csvHeader). The statistics come after the columns the file
/// has always had, so that a reader taking those by position or by name still finds them.
QString frequencyCsv(const CsvHeader &header, const QList<CsvChannel> &rows);
/// As above, one row per sample (sample, level dBm) from `firstSample`.
QString timeCsv(const CsvHeader &header, int firstSample, const QList<int> &levels);

} // namespace graphfile
} // namespace qx7
