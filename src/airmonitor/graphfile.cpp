/*
 * Reads and writes air-monitor graph files as INI-style text with the sections Model Name, User
 * Text, Status and RSSI Level, and writes CSV exports of the same data. entries lists each key in
 * file order for a GraphData. New files are built whole by newFileBytes, while existing files are
 * edited key by key through SettingsFile so that other keys stay. parse checks the size, the bytes
 * and the encoding before the INI content. It then checks the model number, the mode, the ranges
 * and the level strings, and returns either a GraphData or a user-facing error text. Levels are
 * stored as two upper-case hex digits per value, holding the magnitude of the negative level.
 */
#include "graphfile.h"

#include "link/uitext.h"

#include "airlevels.h"
#include "channelplan.h"
#include "modeltable.h"
#include "texts.h"

#include "link/settingsfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace qx7::graphfile {

namespace {

const QString kModelSection = QStringLiteral("Model Name");
const QString kTextSection = QStringLiteral("User Text");
const QString kStatusSection = QStringLiteral("Status");
const QString kLevelSection = QStringLiteral("RSSI Level");
const QString kAverageKey = QStringLiteral("AverageValue");
constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";
constexpr char kShiftJis[] = "Shift_JIS";
// A time file of 5000 samples holds about 10 kB; anything far beyond is no graph file.
constexpr qint64 kMaxFileSize = 1024 * 1024;

/// A text field as one line of the file.
QString oneLine(QString text)
{
    // Control characters, CR and LF included, become spaces, so a memo cannot start a new line or
    // a new key in the file.
    for (QChar &c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return text;
}

struct Entry
{
    QString section;
    QString key;
    QString value;
};

QList<Entry> entries(const GraphData &d)
{
    // This order also decides the section order and key order of a newly written file.
    QList<Entry> out{
        {kModelSection, QStringLiteral("Name"), oneLine(d.name)},
        {kModelSection, QStringLiteral("Number"), QString::number(d.number)},
        {kTextSection, QStringLiteral("Text1"), oneLine(d.memo)},
        {kTextSection, QStringLiteral("Text2"), oneLine(d.date)},
    };
    if (d.mode == Mode::Frequency) {
        out += {{kStatusSection, QStringLiteral("Mode"), uiText(kFreqMode)},
                {kStatusSection, QStringLiteral("MinCh"), QString::number(d.minCh)},
                {kStatusSection, QStringLiteral("MaxCh"), QString::number(d.maxCh)},
                {kStatusSection, QStringLiteral("StartCh"), QString::number(d.startCh)},
                {kStatusSection, QStringLiteral("EndCh"), QString::number(d.endCh)},
                {kLevelSection, QStringLiteral("Value"), encodeLevels(d.levels)},
                {kLevelSection, QStringLiteral("PeakValue"), encodeLevels(d.peaks)}};
        // An average trace is written only when the graph has one; save removes any stale one when
        // it does not.
        if (d.averages)
            out += {kLevelSection, kAverageKey, encodeLevels(*d.averages)};
    } else {
        out += {{kStatusSection, QStringLiteral("Mode"), uiText(kTimeMode)},
                {kStatusSection, QStringLiteral("MinTm"), QString::number(d.minTm)},
                {kStatusSection, QStringLiteral("MaxTm"), QString::number(d.maxTm)},
                {kStatusSection, QStringLiteral("Channel"), QString::number(d.channel)},
                {kLevelSection, QStringLiteral("Value"), encodeLevels(d.levels)}};
    }
    return out;
}

bool shiftJisHolds(const QString &text)
{
    // The text passes only if encoding raises no error and decoding gives back the same text. A
    // character outside Shift_JIS fails one of the two checks.
    QStringEncoder encoder(kShiftJis);
    const QByteArray bytes = encoder(text);
    QStringDecoder decoder(kShiftJis);
    return !encoder.hasError() && QString(decoder(bytes)) == text;
}

bool looksLikeText(QByteArrayView bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // Tab, CR, LF and 0x1A are the only control bytes allowed. Any other byte below 0x20 marks
        // the data as not text.
        return b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != 0x1A;
    });
}

QString statusText(SettingsFile::Status status)
{
    switch (status) {
    case SettingsFile::Status::Ok:
        // An empty string means success, matching what save returns when all went well.
        return {};
    case SettingsFile::Status::TooLarge:
    case SettingsFile::Status::TooManyLines:
        return uiText(airmonitortexts::kBadTooLarge);
    case SettingsFile::Status::NotReadable:
        return uiText(airmonitortexts::kBadNotReadable);
    case SettingsFile::Status::Unencodable:
        return uiText(airmonitortexts::kBadUnencodable);
    case SettingsFile::Status::NotWritable:
        return uiText(airmonitortexts::kBadNotWritable);
    }
    // This is reached only for a status value outside the cases above.
    return {};
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

std::optional<int> decimal(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

/// `channel` brought into minCh..maxCh; a channel that had to move is noted as "key=from→to".
int clampChannel(int channel, int minCh, int maxCh, const char *key, QStringList &clamped)
{
    // With StartCh=5 and a range of 10..39, the channel becomes 10 and "StartCh=5→10" is noted.
    const int taken = std::clamp(channel, minCh, maxCh);
    if (taken != channel)
        clamped << QString::fromLatin1(key) + u'=' + QString::number(channel) + u'→' +
                       QString::number(taken);
    return taken;
}

} // namespace

QString encodeLevels(std::span<const int> levels)
{
    QString out;
    out.reserve(qsizetype(levels.size()) * 2);
    for (int level : levels) {
        // The negated level is clamped to 0..255 and written as two hex digits. -45 gives "2D",
        // any level of 0 or above gives "00", and -300 gives "FF".
        const int magnitude = std::clamp(-level, 0, 255);
        out += QString::number(magnitude, 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

std::optional<QList<int>> decodeLevels(QStringView text, int count)
{
    // Characters after the first count*2 are ignored. A text that is too short, such as the "N"
    // default for a missing key, fails whenever count is at least 1.
    if (count < 0 || text.size() < qsizetype(count) * 2)
        return std::nullopt;
    QList<int> out;
    out.reserve(count);
    for (int k = 0; k < count; ++k) {
        const int high = hexDigit(text[qsizetype(k) * 2]);
        const int low = hexDigit(text[qsizetype(k) * 2 + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Two digits form the magnitude and the sign is put back, so "2D" gives -45.
        out << -(high * 16 + low);
    }
    return out;
}

QByteArray newFileBytes(const GraphData &data)
{
    QString text;
    QString section;
    for (const Entry &e : entries(data)) {
        // Each section starts with a header, and a blank line goes between sections. All lines end
        // in CRLF.
        if (section != e.section) {
            if (!section.isEmpty())
                text += QStringLiteral("\r\n");
            section = e.section;
            text += u'[' + e.section + QStringLiteral("]\r\n");
        }
        text += e.key + u'=' + e.value + QStringLiteral("\r\n");
    }
    text += QStringLiteral("\r\n");
    // Shift_JIS is preferred whenever it holds the text exactly. Otherwise UTF-8 is written behind
    // a byte-order mark, which parse reads as the UTF-8 marker.
    if (shiftJisHolds(text)) {
        QStringEncoder encoder(kShiftJis);
        return encoder(text);
    }
    return kUtf8Bom.toByteArray() + text.toUtf8();
}

QString save(const QString &path, const GraphData &data)
{
    // A new file is written whole through QSaveFile, which replaces the target only on commit.
    if (!QFile::exists(path)) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(newFileBytes(data)) < 0 ||
            !file.commit())
            return uiText(airmonitortexts::kBadNotWritable);
        return {};
    }
    SettingsFile file(path);
    // An existing file is loaded and rewritten through SettingsFile, with Shift_JIS tried first.
    // Only the keys from entries change, and any other keys stay as they are.
    file.setShiftJisFirst(true);
    if (!file.load())
        return statusText(file.status());
    for (const Entry &e : entries(data)) {
        if (!file.writeString(e.section, e.key, e.value))
            return file.status() != SettingsFile::Status::Ok
                       ? statusText(file.status())
                       : uiText(airmonitortexts::kBadUnencodable);
    }
    // An average trace left from an earlier graph would show at the next load, and one
    // shorter than this graph's range would make the file unreadable.
    if (data.mode == Mode::Frequency && !data.averages) {
        // This loops until no average key is left, so duplicate keys are removed as well.
        while (file.hasKey(kLevelSection, kAverageKey))
            file.deleteKey(kLevelSection, kAverageKey);
    }
    if (!file.save())
        return statusText(file.status());
    return {};
}

std::variant<GraphData, QString> parse(const QByteArray &bytes, const ChannelPlan &plan)
{
    // The size is checked here too, because parse can be called on bytes that did not come through
    // load.
    if (bytes.size() > kMaxFileSize)
        return uiText(airmonitortexts::kBadTooLarge);
    if (!looksLikeText(bytes))
        return uiText(airmonitortexts::kBadNotText);
    // A byte-order mark announces UTF-8; without one, text is UTF-8 or else Shift_JIS.
    const bool bom = QByteArrayView(bytes).startsWith(kUtf8Bom);
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString asUtf8 =
        utf8(QByteArrayView(bytes).sliced(bom ? kUtf8Bom.size() : 0));
    // Without a BOM, text that is not valid UTF-8 must decode as Shift_JIS with no error and no
    // replacement character. With a BOM, invalid UTF-8 is rejected outright.
    if (utf8.hasError()) {
        QStringDecoder sjis(kShiftJis);
        const QString asSjis = sjis(bytes);
        if (bom || sjis.hasError() || asSjis.contains(QChar::ReplacementCharacter))
            return uiText(airmonitortexts::kBadNotText);
    }

    SettingsFile file;
    file.loadFromData(bytes);
    if (file.status() != SettingsFile::Status::Ok)
        return statusText(file.status());

    GraphData d;
    const QString numberText = file.readString(kModelSection, QStringLiteral("Number"));
    d.name = file.readString(kModelSection, QStringLiteral("Name"));
    // An empty or non-decimal number becomes -1, and the plan's lookup decides whether it names a
    // model. The error appends the raw text as it was read.
    d.number = numberText.isEmpty() ? -1 : decimal(numberText).value_or(-1);
    const std::optional<int> modelIndex = plan.modelIndex(d.number);
    if (!modelIndex)
        return uiText(airmonitortexts::kBadNumber) + numberText;
    d.memo = file.readString(kTextSection, QStringLiteral("Text1"));
    d.date = file.readString(kTextSection, QStringLiteral("Text2"));
    const QString mode = file.readString(kStatusSection, QStringLiteral("Mode"));
    const QString value =
        file.readString(kLevelSection, QStringLiteral("Value"), QStringLiteral("N"));
    auto levels = [&](const QString &key, const QString &text,
                      int count) -> std::variant<QList<int>, QString> {
        std::optional<QList<int>> decoded = decodeLevels(text, count);
        if (!decoded)
            return uiText(airmonitortexts::kBadLevels) + key;
        return *decoded;
    };

    if (mode == QLatin1StringView(kFreqMode)) {
        d.mode = Mode::Frequency;
        const QString minText = file.readString(kStatusSection, QStringLiteral("MinCh"));
        const QString maxText = file.readString(kStatusSection, QStringLiteral("MaxCh"));
        const std::optional<int> minCh = decimal(minText);
        const std::optional<int> maxCh = decimal(maxText);
        // MinCh and MaxCh must be decimal, lie within 0..kChannelSlots-1 and be in order.
        // Out-of-range values are rejected rather than clamped.
        if (!minCh || !maxCh || *minCh < 0 || *maxCh >= airlevel::kChannelSlots || *minCh > *maxCh)
            return uiText(airmonitortexts::kBadChRange) + minText + QStringLiteral(" / ") + maxText;
        d.minCh = *minCh;
        d.maxCh = *maxCh;
        for (auto [key, target] :
             {std::pair{"StartCh", &d.startCh}, std::pair{"EndCh", &d.endCh}}) {
            const QString text = file.readString(kStatusSection, QString::fromLatin1(key));
            const std::optional<int> ch = decimal(text);
            if (!ch)
                return uiText(airmonitortexts::kBadChannelText) + QString::fromLatin1(key) + u'=' +
                       text;
            *target = clampChannel(*ch, d.minCh, d.maxCh, key, d.clamped);
        }
        // The level strings must cover the whole minCh..maxCh range. For 10..39 that is 30 levels,
        // so 60 hex characters.
        const int count = d.maxCh - d.minCh + 1;
        auto level = levels(QStringLiteral("Value"), value, count);
        if (auto *error = std::get_if<QString>(&level))
            return *error;
        d.levels = std::get<QList<int>>(level);
        auto peak =
            levels(QStringLiteral("PeakValue"),
                   file.readString(kLevelSection, QStringLiteral("PeakValue"), QStringLiteral("N")),
                   count);
        if (auto *error = std::get_if<QString>(&peak))
            return *error;
        d.peaks = std::get<QList<int>>(peak);
        // An average trace is optional, but one that is present must hold count levels, or the
        // whole file is rejected.
        if (file.hasKey(kLevelSection, kAverageKey)) {
            auto average = levels(kAverageKey, file.readString(kLevelSection, kAverageKey), count);
            if (auto *error = std::get_if<QString>(&average))
                return *error;
            d.averages = std::get<QList<int>>(average);
        }
    } else if (mode == QLatin1StringView(kTimeMode)) {
        d.mode = Mode::Time;
        const QString minText = file.readString(kStatusSection, QStringLiteral("MinTm"));
        const QString maxText = file.readString(kStatusSection, QStringLiteral("MaxTm"));
        const std::optional<int> minTm = decimal(minText);
        const std::optional<int> maxTm = decimal(maxText);
        // The sample range must be ordered, with minTm at least 0 and maxTm inside
        // kMinSamples..kMaxSamples. The level count is maxTm-minTm+1.
        if (!minTm || !maxTm || *minTm < 0 || *maxTm < airlevel::kMinSamples ||
            *maxTm > airlevel::kMaxSamples || *minTm >= *maxTm)
            return uiText(airmonitortexts::kBadTmRange) + minText + QStringLiteral(" / ") + maxText;
        d.minTm = *minTm;
        d.maxTm = *maxTm;
        const QString channelText = file.readString(kStatusSection, QStringLiteral("Channel"));
        const std::optional<int> channel = decimal(channelText);
        const TModel &model = ModelTable[*modelIndex];
        if (!channel)
            return uiText(airmonitortexts::kBadChannelText) + QStringLiteral("Channel=") +
                   channelText;
        // The channel is clamped into the model's own range rather than into a range stored in the
        // file.
        d.channel = clampChannel(*channel, model.MinCh, model.MaxCh, "Channel", d.clamped);
        auto level = levels(QStringLiteral("Value"), value, d.maxTm - d.minTm + 1);
        if (auto *error = std::get_if<QString>(&level))
            return *error;
        d.levels = std::get<QList<int>>(level);
    } else {
        d.mode = Mode::Other;
        // An unknown mode is not rejected. It keeps the raw Value text and reads no ranges.
        d.rawValue = value;
    }
    return d;
}

std::variant<GraphData, QString> load(const QString &path, const ChannelPlan &plan)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return uiText(airmonitortexts::kBadNotReadable);
    if (file.size() > kMaxFileSize)
        return uiText(airmonitortexts::kBadTooLarge);
    // At most kMaxFileSize+1 bytes are read, so a file that grew after the size check still fails
    // parse's size test instead of being read in full.
    return parse(file.read(kMaxFileSize + 1), plan);
}

QString csvField(const QString &text)
{
    // A field is quoted only when it holds a comma, a quote, CR or LF, or has leading or trailing
    // white space. Inner quotes are doubled, so a"b becomes "a""b".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n') && text.trimmed() == text)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

namespace {

QString commentRow(const CsvHeader &h, const QStringList &more = {})
{
    // The row starts with "# " and carries the model, channel range, memo and date. The memo and
    // date are flattened to one line so the row stays one CSV record.
    return csvRow(QStringList{QStringLiteral("# Model: ") + h.model.trimmed(),
                              QStringLiteral("Channels: ") + QString::number(h.firstChannel) +
                                  u'-' + QString::number(h.lastChannel),
                              QStringLiteral("Memo: ") + oneLine(h.memo),
                              QStringLiteral("Date: ") + oneLine(h.date)} +
                  more);
}

} // namespace

QString csvRow(const QStringList &fields)
{
    QStringList out;
    for (const QString &f : fields)
        out << csvField(f);
    // Fields are quoted as needed and joined by commas, and each row ends in CRLF.
    return out.join(u',') + QStringLiteral("\r\n");
}

QString frequencyCsv(const CsvHeader &header, const QList<CsvChannel> &rows)
{
    QString out =
        commentRow(header, {QStringLiteral("Threshold: ") + airlevel::levelText(header.threshold) +
                            QStringLiteral(" dBm")});
    // The statistics columns come from ChannelStatistics both here and in each data row, so the
    // header and the rows stay the same width.
    out += csvRow(QStringList{QStringLiteral("Channel"), QStringLiteral("Frequency [MHz]"),
                              QStringLiteral("Level [dBm]"), QStringLiteral("Peak [dBm]")} +
                  ChannelStatistics::csvHeader());
    for (const CsvChannel &r : rows)
        out += csvRow(QStringList{QString::number(r.channel), r.frequency, QString::number(r.level),
                                  QString::number(r.peak)} +
                      ChannelStatistics::csvFields(r.statistics));
    return out;
}

QString timeCsv(const CsvHeader &header, int firstSample, const QList<int> &levels)
{
    QString out = commentRow(header);
    out += csvRow({QStringLiteral("Sample"), QStringLiteral("Level [dBm]")});
    // Samples are numbered from firstSample, so the first level is labelled firstSample and not 0.
    for (int i = 0; i < levels.size(); ++i)
        out += csvRow({QString::number(firstSample + i), QString::number(levels[i])});
    return out;
}

} // namespace qx7::graphfile
