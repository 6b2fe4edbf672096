/*
 * Tests the graph file reader and writer and the CSV exports. newFileBytes must produce byte-exact
 * output for frequency and time graphs, and save followed by load or parse must round-trip. When
 * save rewrites an existing file, it must keep keys it does not own and keep or upgrade the file's
 * text encoding. parse must clamp channels outside the model's list and refuse values it cannot
 * read, always with a non-empty message. Each fixture test fills a ChannelPlan before parsing and
 * writes into its own temporary directory. A final test hands the files to python3 as an
 * independent reader.
 */
#include "airmonitor/channelplan.h"
#include "airmonitor/graphfile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qx7;
using namespace qx7::graphfile;

namespace {

// Builds the expected bytes for a memo that Shift_JIS can hold, so they can be compared with what
// the writer emits for such a memo.
QByteArray sjis(const QString &text)
{
    QStringEncoder encoder("Shift_JIS");
    return encoder(text);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions returning
    // void. A failed open still yields an empty array, which makes the caller's comparisons fail.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // If the open fails, the ASSERT returns from this helper only, leaving the file as it was; the
    // calling test still stops on the fatal failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// The 429 MHz model (channels 7..46) with the range 10..20 measured.
GraphData frequencyGraph()
{
    // There are 40 entries, one per channel 7..46. Measured channels fall by 1 dB per channel from
    // -80, so channel 15 gets -85 and channel 20 gets -90. Unmeasured channels hold -140 in both
    // traces, and measured peaks are -70.
    GraphData d;
    d.name = QStringLiteral("QX7-KTA    429MHz");
    d.number = 0;
    d.memo = QStringLiteral("memo");
    d.date = QStringLiteral("2026/12/13 5:00:00");
    d.mode = Mode::Frequency;
    d.minCh = 7;
    d.maxCh = 46;
    d.startCh = 10;
    d.endCh = 20;
    for (int ch = 7; ch <= 46; ++ch) {
        const bool measured = ch >= 10 && ch <= 20;
        d.levels << (measured ? -80 - (ch - 10) : -140);
        d.peaks << (measured ? -70 : -140);
    }
    return d;
}

GraphData timeGraph()
{
    // There are 31 samples for times 0..30. The first is -140 and the rest run from -61 down to
    // -90, all on channel 12.
    GraphData d;
    d.name = QStringLiteral("QX7-KTA    429MHz");
    d.number = 0;
    d.mode = Mode::Time;
    d.minTm = 0;
    d.maxTm = 30;
    d.channel = 12;
    d.levels << -140;
    for (int i = 1; i <= 30; ++i)
        d.levels << -60 - i;
    return d;
}

class GraphFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The plan is filled before any test runs, because parse and load check channels against
        // it.
        m_plan.FillModelList(QStringLiteral("All"));
        // A temporary directory can fail to be created; every file path below depends on it.
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    std::variant<GraphData, QString> parse(const QByteArray &bytes) const
    {
        return graphfile::parse(bytes, m_plan);
    }

    ChannelPlan m_plan;
    QTemporaryDir m_dir;
};

} // namespace

TEST(LevelString, EncodesAndDecodesMagnitudes)
{
    struct Case
    {
        int level;
        const char *text;
    };
    // A level is written as its magnitude in two uppercase hex digits. For example, -80 gives 80 =
    // 0x50 → "50", -140 gives 0x8C → "8C", -255 gives "FF", and 0 gives "00". Decoding reverses
    // this.
    for (const Case c :
         {Case{-80, "50"}, Case{-140, "8C"}, Case{-7, "07"}, Case{0, "00"}, Case{-255, "FF"}}) {
        const int level = c.level;
        // A span of one value encodes to exactly two characters.
        EXPECT_EQ(encodeLevels(std::span(&level, 1)), QString::fromLatin1(c.text)) << c.level;
        EXPECT_EQ(decodeLevels(QString::fromLatin1(c.text), 1), QList<int>{c.level}) << c.text;
    }
    // Lowercase hex digits decode the same as uppercase ones.
    EXPECT_EQ(decodeLevels(u"8c50", 2), (QList<int>{-140, -80}));
    // Extra characters are left alone; too few, signs, blanks or other letters are refused.
    EXPECT_EQ(decodeLevels(u"8C50XX", 2), (QList<int>{-140, -80}));
    // Each string fails for two values: too few digits, a sign, a blank, a non-hex letter, or
    // empty input.
    for (const char16_t *bad : {u"8C5", u"N", u"", u"+8C0", u" 8C0", u"8G00", u"-1"})
        EXPECT_FALSE(decodeLevels(bad, 2)) << QString::fromUtf16(bad).toStdString();
}

TEST_F(GraphFileTest, NewFrequencyFileIsByteExact)
{
    const GraphData d = frequencyGraph();
    QString value;
    // Channels 10..20 give magnitudes 80..90, so channel 10 is "50" and channel 20 is "5A". Every
    // other channel is "8C". Forty channels at two characters each make 80 characters.
    for (int ch = 7; ch <= 46; ++ch)
        value += ch >= 10 && ch <= 20 ? QString::number(80 + ch - 10, 16).toUpper()
                                      : QStringLiteral("8C");
    // The peaks are 3 unmeasured channels (7..9), then 11 measured at 70 = 0x46, then 26
    // unmeasured (21..46), totalling 40.
    QString peaks = QStringLiteral("8C8C8C") + QStringLiteral("46").repeated(11) +
                    QStringLiteral("8C").repeated(26);
    ASSERT_EQ(value.size(), 80);
    // Sections come in a fixed order with CRLF line ends and a blank line after each. No
    // AverageValue key is written when the graph has no averages.
    const QByteArray expected = "[Model Name]\r\nName=QX7-KTA    429MHz\r\nNumber=0\r\n\r\n"
                                "[User Text]\r\nText1=memo\r\nText2=2026/12/13 5:00:00\r\n\r\n"
                                "[Status]\r\nMode=FreqMode\r\nMinCh=7\r\nMaxCh=46\r\n"
                                "StartCh=10\r\nEndCh=20\r\n\r\n"
                                "[RSSI Level]\r\nValue=" +
                                value.toLatin1() + "\r\nPeakValue=" + peaks.toLatin1() + "\r\n\r\n";
    EXPECT_EQ(newFileBytes(d), expected);

    // save reports success with an empty string and failure with a message.
    ASSERT_EQ(save(path("a.AMF"), d), QString());
    EXPECT_EQ(readAll(path("a.AMF")), expected);
    const auto back = graphfile::load(path("a.AMF"), m_plan);
    // load yields either the graph or the error message, which is printed on failure.
    ASSERT_TRUE(std::holds_alternative<GraphData>(back)) << std::get<QString>(back).toStdString();
    const GraphData &r = std::get<GraphData>(back);
    EXPECT_EQ(r.levels, d.levels);
    EXPECT_EQ(r.peaks, d.peaks);
    EXPECT_EQ(r.startCh, 10);
    EXPECT_EQ(r.endCh, 20);
    // averages stays unset when the file has no AverageValue key.
    EXPECT_FALSE(r.averages);
}

TEST_F(GraphFileTest, TimeFileAndAverageTrace)
{
    const QByteArray bytes = newFileBytes(timeGraph());
    EXPECT_TRUE(
        bytes.contains("[Status]\r\nMode=TimeMode\r\nMinTm=0\r\nMaxTm=30\r\nChannel=12\r\n"));
    // The 6 skips "Value=". Thirty-one samples at two characters each give the 62 characters up to
    // the CRLF.
    const qsizetype at = bytes.indexOf("Value=") + 6;
    EXPECT_EQ(bytes.indexOf("\r\n", at) - at, 62);
    // The first sample, -140, gives "8C"; the second, -61, gives 0x3D.
    EXPECT_EQ(bytes.mid(at, 4), "8C3D");
    const auto back = parse(bytes);
    ASSERT_TRUE(std::holds_alternative<GraphData>(back));
    EXPECT_EQ(std::get<GraphData>(back).levels, timeGraph().levels);

    GraphData f = frequencyGraph();
    // Forty averages of -90 encode as forty "5A", written as the last key of the RSSI Level
    // section.
    f.averages = QList<int>(40, -90);
    const QByteArray withAverage = newFileBytes(f);
    EXPECT_TRUE(
        withAverage.endsWith("\r\nAverageValue=" + QByteArray("5A").repeated(40) + "\r\n\r\n"));
    EXPECT_EQ(std::get<GraphData>(parse(withAverage)).averages, f.averages);
}

TEST_F(GraphFileTest, SavingOverTheOtherModeKeepsItsKeys)
{
    GraphData frequency = frequencyGraph();
    frequency.averages = QList<int>(40, -90);
    ASSERT_EQ(save(path("x.AMF"), frequency), QString());
    // Someone else's key survives too.
    QByteArray bytes = readAll(path("x.AMF"));
    // Injects a key the writer does not know, to show that rewriting does not discard it.
    bytes.replace("[Status]\r\n", "[Status]\r\nNote=kept\r\n");
    writeAll(path("x.AMF"), bytes);

    // Saving a time graph over a frequency file leaves the frequency-only keys in place. It
    // rewrites Mode and adds the time keys.
    ASSERT_EQ(save(path("x.AMF"), timeGraph()), QString());
    const QByteArray after = readAll(path("x.AMF"));
    for (const char *kept : {"MinCh=7\r\n", "MaxCh=46\r\n", "StartCh=10\r\n", "EndCh=20\r\n",
                             "PeakValue=8C8C8C46", "AverageValue=5A5A", "Note=kept\r\n",
                             "Mode=TimeMode\r\n", "MaxTm=30\r\n", "Channel=12\r\n"})
        EXPECT_TRUE(after.contains(kept)) << kept;
    // The old mode value is replaced, not left beside the new one.
    EXPECT_FALSE(after.contains("FreqMode"));
    const auto back = graphfile::load(path("x.AMF"), m_plan);
    ASSERT_TRUE(std::holds_alternative<GraphData>(back));
    EXPECT_EQ(std::get<GraphData>(back).mode, Mode::Time);
}

TEST_F(GraphFileTest, SavingWithoutAnAverageDropsTheOldOne)
{
    // Over a file with an average trace (twice, as another program may have left it), a
    // graph without one: on the same range the old trace would show again, on a wider range
    // it would be too short and the file refused.
    GraphData wider = frequencyGraph();
    // The wider graph covers channels 0..79, 80 values. A stale 40-value average would be too
    // short for this range and make the file unreadable.
    wider.minCh = 0;
    wider.maxCh = 79;
    wider.startCh = 0;
    wider.levels = QList<int>(80, -100);
    wider.peaks = QList<int>(80, -90);
    for (const GraphData &next : {frequencyGraph(), wider}) {
        GraphData with = frequencyGraph();
        with.averages = QList<int>(40, -90);
        ASSERT_EQ(save(path("avg.AMF"), with), QString());
        QByteArray bytes = readAll(path("avg.AMF"));
        // Adds a second AverageValue line, so save must remove every one of them, not just the
        // first.
        bytes.replace("PeakValue=", "AverageValue=5A\r\nPeakValue=");
        writeAll(path("avg.AMF"), bytes);
        ASSERT_EQ(save(path("avg.AMF"), next), QString());
        const QByteArray after = readAll(path("avg.AMF"));
        // Saving a graph without averages removes each AverageValue line present in the old file.
        EXPECT_FALSE(after.contains("AverageValue")) << after.toStdString();
        const auto back = graphfile::load(path("avg.AMF"), m_plan);
        ASSERT_TRUE(std::holds_alternative<GraphData>(back))
            << std::get<QString>(back).toStdString();
        EXPECT_EQ(std::get<GraphData>(back).averages, std::nullopt);
        EXPECT_EQ(std::get<GraphData>(back).levels, next.levels);
    }
}

TEST_F(GraphFileTest, ReadsKeysInAnyCase)
{
    // Lowercases section names, keys and hex digits alike; the lowercase digits still decode.
    QByteArray bytes = newFileBytes(timeGraph()).toLower();
    bytes.replace("timemode", "TimeMode"); // the mode's value is a name, not a key
    const auto lower = parse(bytes);
    ASSERT_TRUE(std::holds_alternative<GraphData>(lower));
    EXPECT_EQ(std::get<GraphData>(lower).maxTm, 30);
    EXPECT_EQ(std::get<GraphData>(lower).channel, 12);
    // Uses bare LF line ends, sections in another order, no User Text section, no Name key and
    // uppercase keys. With MinCh=7 and MaxCh=8, "5050" yields two levels of -80.
    const auto upper = parse("[STATUS]\nMODE=FreqMode\nMINCH=7\nMAXCH=8\nSTARTCH=7\nENDCH=8\n"
                             "[model name]\nNUMBER=0\n[rssi level]\nVALUE=5050\nPEAKVALUE=4646\n");
    ASSERT_TRUE(std::holds_alternative<GraphData>(upper));
    EXPECT_EQ(std::get<GraphData>(upper).levels, (QList<int>{-80, -80}));
}

TEST_F(GraphFileTest, ClampsChannelsOutsideTheListAndRefusesWhatCannotBeRead)
{
    const QByteArray freq = newFileBytes(frequencyGraph());
    const QByteArray time = newFileBytes(timeGraph());
    // Applies each replacement in turn. Each source text is checked to be present first, so a
    // changed writer cannot turn a case into a no-op.
    auto with = [](QByteArray bytes,
                   std::initializer_list<std::pair<const char *, const char *>> changes) {
        for (const auto &[from, to] : changes) {
            EXPECT_TRUE(bytes.contains(from)) << from;
            bytes.replace(from, to);
        }
        return bytes;
    };
    // A row is either read, with the channels as taken (start and end, or the measuring
    // channel) and what was noted, or refused with a message naming `refused`.
    struct Case
    {
        QByteArray bytes;
        QList<int> taken;
        QStringList clamped;
        const char *refused = nullptr;
    };
    // A case that must parse, with the expected channels and the expected clamp notes.
    auto read = [](QByteArray bytes, QList<int> taken, QStringList clamped = {}) {
        return Case{std::move(bytes), std::move(taken), std::move(clamped)};
    };
    // A case that must be refused, with a name its message must contain.
    auto refused = [](QByteArray bytes, const char *named) {
        return Case{std::move(bytes), {}, {}, named};
    };
    // Clamp notes read "key=old→new". MinCh=12 raises the lower bound, so StartCh 10 becomes 12
    // even though 10 was inside the model. Channel 60 clamps to the model's top, 46, and channel 0
    // to its bottom, 7.
    const QList<Case> cases{
        read(freq, {10, 20}),
        read(time, {12}),
        // Typed into the editable lists of another tool: shown on the model's channels.
        read(with(freq, {{"EndCh=20", "EndCh=50"}}), {10, 46}, {QStringLiteral("EndCh=50→46")}),
        read(with(freq, {{"StartCh=10", "StartCh=3"}}), {7, 20}, {QStringLiteral("StartCh=3→7")}),
        read(with(freq, {{"StartCh=10", "StartCh=-1"}, {"EndCh=20", "EndCh=79"}}), {7, 46},
             {QStringLiteral("StartCh=-1→7"), QStringLiteral("EndCh=79→46")}),
        read(with(freq, {{"MinCh=7", "MinCh=12"}}), {12, 20}, {QStringLiteral("StartCh=10→12")}),
        // Reversed as the range check allows: kept.
        read(with(freq, {{"StartCh=10", "StartCh=30"}}), {30, 20}),
        read(with(time, {{"Channel=12", "Channel=60"}}), {46}, {QStringLiteral("Channel=60→46")}),
        read(with(time, {{"Channel=12", "Channel=0"}}), {7}, {QStringLiteral("Channel=0→7")}),
        refused(with(freq, {{"Number=0", "Number=999"}}), "Number"),
        refused(with(freq, {{"Number=0", "Number=-1"}}), "Number"),
        refused(with(freq, {{"Number=0\r\n", ""}}), "Number"),
        refused(with(freq, {{"Number=0", "Number=x"}}), "Number"),
        refused(with(freq, {{"MinCh=7", "MinCh=-1"}}), "MinCh"),
        refused(with(freq, {{"MaxCh=46", "MaxCh=80"}}), "MaxCh"),
        refused(with(freq, {{"MinCh=7", "MinCh=47"}}), "MinCh"),
        refused(with(freq, {{"MaxCh=46", "MaxCh=4x"}}), "MaxCh"),
        refused(with(freq, {{"StartCh=10", "StartCh=ten"}}), "StartCh"),
        refused(with(freq, {{"EndCh=20", "EndCh="}}), "EndCh"),
        refused(with(freq, {{"EndCh=20", "EndCh=99999999999"}}), "EndCh"),
        refused(with(freq, {{"Value=8C8C8C", "Value=8C8C"}}), "Value"),
        refused(with(freq, {{"Value=8C8C8C", "Value=8C8CZZ"}}), "Value"),
        refused(with(freq, {{"PeakValue=", "Peak="}}), "PeakValue"),
        refused(QByteArray(freq).insert(freq.size() - 2, "AverageValue=50\r\n"), "AverageValue"),
        refused(with(time, {{"MaxTm=30", "MaxTm=5001"}}), "MaxTm"),
        refused(with(time, {{"MaxTm=30", "MaxTm=9"}}), "MaxTm"),
        refused(with(time, {{"MinTm=0", "MinTm=30"}}), "MinTm"),
        refused(with(time, {{"MinTm=0", "MinTm=-5"}}), "MinTm"),
        refused(with(time, {{"Channel=12", "Channel=C"}}), "Channel"),
        refused(with(time, {{"Value=8C", "Value=8"}}), "Value"),
        refused(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), ""),
        refused(QByteArray("[Model Name]\r\nNumber=0\r\nName=\x81\x20\xFF\r\n"), ""),
    };
    // SCOPED_TRACE prints the input bytes with any failure in the loop body.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const auto result = parse(c.bytes);
        // An empty name always matches, so the last two cases only require some non-empty message.
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<QString>(result));
            const QString message = std::get<QString>(result);
            EXPECT_FALSE(message.isEmpty());
            EXPECT_TRUE(message.contains(QString::fromLatin1(c.refused))) << message.toStdString();
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<GraphData>(result))
            << std::get<QString>(result).toStdString();
        const GraphData &d = std::get<GraphData>(result);
        // A frequency graph is checked by its start and end channels, a time graph by its
        // measuring channel.
        const QList<int> taken =
            d.mode == Mode::Frequency ? QList<int>{d.startCh, d.endCh} : QList<int>{d.channel};
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(d.clamped, c.clamped);
    }
    // Files of neither mode are taken; the page shown decodes their levels.
    const auto other = parse(with(freq, {{"Mode=FreqMode", "Mode=Other"}}));
    ASSERT_TRUE(std::holds_alternative<GraphData>(other));
    EXPECT_EQ(std::get<GraphData>(other).mode, Mode::Other);
}

TEST_F(GraphFileTest, EveryCutOfAFileIsReadOrRefusedWithinItsArrays)
{
    // Cut short anywhere (a copy broken off in transfer): each prefix either reads with
    // levels for its whole range or is refused with a message.
    for (const QByteArray &file : {newFileBytes(frequencyGraph()), newFileBytes(timeGraph())}) {
        // n runs from 0 through the full size inclusive, so the empty input and the complete file
        // are both covered.
        for (qsizetype n = 0; n <= file.size(); ++n) {
            const auto result = parse(file.first(n));
            if (const auto *d = std::get_if<GraphData>(&result)) {
                if (d->mode == Mode::Frequency) {
                    // An accepted frequency graph holds exactly one level per channel of its
                    // range: 46 - 7 + 1 = 40 for the full file. A cut inside Value must be
                    // refused, not read as short.
                    EXPECT_EQ(d->levels.size(), d->maxCh - d->minCh + 1);
                } else if (d->mode == Mode::Time) {
                    EXPECT_EQ(d->levels.size(), d->maxTm - d->minTm + 1);
                }
            } else {
                EXPECT_FALSE(std::get<QString>(result).isEmpty()) << n;
            }
        }
    }
}

TEST_F(GraphFileTest, EncodingRules)
{
    // Half-width katakana and kanji, both of which Shift_JIS can encode.
    const QString kana = QStringLiteral("ﾒﾓ 測定");
    GraphData d = frequencyGraph();
    d.memo = kana;
    // Shift_JIS holds the memo: no byte-order mark, Shift_JIS bytes.
    const QByteArray plain = newFileBytes(d);
    // EF BB BF is the UTF-8 byte-order mark; Shift_JIS output must not start with it.
    EXPECT_FALSE(plain.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(plain.contains("Text1=" + sjis(kana) + "\r\n"));
    EXPECT_EQ(std::get<GraphData>(parse(plain)).memo, kana);

    // A memo beyond Shift_JIS: UTF-8 announced by its byte-order mark.
    const QString wide = QStringLiteral("naïve € ✓");
    d.memo = wide;
    const QByteArray utf8 = newFileBytes(d);
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF[Model Name]\r\n"));
    EXPECT_TRUE(utf8.contains("Text1=" + wide.toUtf8() + "\r\n"));
    EXPECT_EQ(std::get<GraphData>(parse(utf8)).memo, wide);

    // Without a mark, valid UTF-8 is UTF-8.
    QByteArray noMark = utf8.mid(3);
    EXPECT_EQ(std::get<GraphData>(parse(noMark)).memo, wide);

    // Rewriting keeps the encoding: UTF-8 with its mark, and Shift_JIS.
    writeAll(path("u.AMF"), utf8);
    d.memo = kana;
    ASSERT_EQ(save(path("u.AMF"), d), QString());
    const QByteArray u = readAll(path("u.AMF"));
    EXPECT_TRUE(u.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(u.contains("Text1=" + kana.toUtf8() + "\r\n"));

    // A Shift_JIS file stays Shift_JIS when the new memo fits it.
    writeAll(path("s.AMF"), plain);
    d.memo = QStringLiteral("ﾃｽﾄ");
    ASSERT_EQ(save(path("s.AMF"), d), QString());
    const QByteArray s = readAll(path("s.AMF"));
    EXPECT_FALSE(s.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(s.contains("Text1=" + sjis(d.memo) + "\r\n"));
    EXPECT_EQ(std::get<GraphData>(graphfile::load(path("s.AMF"), m_plan)).memo, d.memo);

    // A line break in a field cannot split the file.
    d.memo = QStringLiteral("one\r\n[Status]\r\nMode=X");
    EXPECT_TRUE(newFileBytes(d).contains("Text1=one  [Status]  Mode=X\r\n"));
}

TEST_F(GraphFileTest, SavingOverAFileKeepsOrAnnouncesItsEncoding)
{
    enum Kind { ShiftJis, MarkedUtf8, Utf8 };
    const QByteArray mark = "\xEF\xBB\xBF";
    // Shift_JIS bytes for ShiftJis, otherwise UTF-8 bytes.
    auto encoded = [](Kind kind, const QString &text) {
        return kind == ShiftJis ? sjis(text) : text.toUtf8();
    };
    const QString kana = QStringLiteral("ﾒﾓ 測定");
    // An existing file with its memo also under a key of someone else's, which must read
    // the same in whatever encoding the file ends up.
    auto existing = [](const QString &memo, bool dropMark = false) {
        GraphData d = frequencyGraph();
        d.memo = memo;
        QByteArray bytes = newFileBytes(d);
        // Copies the Text1 value, after its six-character key, into a Note line placed just before
        // Text1. dropMark cuts the first three bytes, which only removes a mark from a file that
        // has one.
        const qsizetype at = bytes.indexOf("Text1=");
        const QByteArray line = bytes.mid(at, bytes.indexOf("\r\n", at) + 2 - at);
        bytes.insert(at, "Note=" + line.mid(6));
        return dropMark ? bytes.mid(3) : bytes;
    };
    struct File
    {
        const char *name;
        std::optional<QByteArray> bytes;
        QString note;
        Kind kind; ///< what it is written in when it can hold the memo
    };
    // kind is the encoding expected after saving a memo the file can hold. With no existing file,
    // and for an ASCII file, the writer uses Shift_JIS.
    const QList<File> files{
        {"none", std::nullopt, {}, ShiftJis},
        {"ASCII", existing(QStringLiteral("memo")), QStringLiteral("memo"), ShiftJis},
        {"Shift_JIS", existing(kana), kana, ShiftJis},
        {"marked UTF-8", existing(QStringLiteral("€")), QStringLiteral("€"), MarkedUtf8},
        {"UTF-8", existing(QStringLiteral("€"), true), QStringLiteral("€"), Utf8},
    };
    struct Memo
    {
        QString text;
        bool shiftJis; ///< Shift_JIS holds it
    };
    // The euro sign, the wave dash and emoji are beyond Shift_JIS.
    const QList<Memo> memos{{QStringLiteral("plain memo"), true},
                            {kana, true},
                            {QStringLiteral("5 € 〜"), false},
                            {QStringLiteral("ﾒﾓ 😀"), false}};
    for (const File &f : files) {
        for (const Memo &memo : memos) {
            const std::string label = std::string(f.name) + " / " + memo.text.toStdString();
            // Removing the file first makes each case start from the file named by f, or from
            // none.
            QFile::remove(path("e.AMF"));
            if (f.bytes) {
                writeAll(path("e.AMF"), *f.bytes);
                ASSERT_EQ(f.bytes->startsWith(mark), f.kind == MarkedUtf8) << label;
            }
            GraphData d = frequencyGraph();
            d.memo = memo.text;
            ASSERT_EQ(save(path("e.AMF"), d), QString()) << label;

            // A Shift_JIS file given a memo outside Shift_JIS is rewritten as marked UTF-8. UTF-8
            // files keep whether or not they had the mark.
            const Kind kind = f.kind == ShiftJis && !memo.shiftJis ? MarkedUtf8 : f.kind;
            const QByteArray after = readAll(path("e.AMF"));
            EXPECT_TRUE(
                after.startsWith((kind == MarkedUtf8 ? mark : QByteArray()) + "[Model Name]\r\n"))
                << label;
            EXPECT_TRUE(after.contains("\r\nText1=" + encoded(kind, memo.text) + "\r\n")) << label;
            if (!f.note.isEmpty()) {
                // The foreign Note key is re-encoded along with the rest, so it reads the same in
                // the new encoding.
                EXPECT_TRUE(after.contains("\r\nNote=" + encoded(kind, f.note) + "\r\n")) << label;
            }
            const auto back = graphfile::load(path("e.AMF"), m_plan);
            ASSERT_TRUE(std::holds_alternative<GraphData>(back)) << label;
            EXPECT_EQ(std::get<GraphData>(back).memo, memo.text) << label;
        }
    }
}

TEST_F(GraphFileTest, IndependentReadersTakeTheFiles)
{
    // The test is skipped rather than failed on machines without python3.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    GraphData d = frequencyGraph();
    d.memo = QStringLiteral("ﾒﾓ");
    ASSERT_EQ(save(path("p.AMF"), d), QString());
    // The memo holds quotes and a comma so the CSV reader checks the field quoting.
    CsvHeader header{d.name, 7, 46, QStringLiteral("a \"quoted\", memo"), d.date};
    QList<CsvChannel> rows;
    for (int i = 0; i < 40; ++i)
        rows << CsvChannel{7 + i, QStringLiteral("429.%1").arg(2500 + i * 125), d.levels[i],
                           d.peaks[i], std::nullopt};
    // Only channel 10 carries statistics. The script expects them as Min -130, Mean -106.3
    // (rounded to one decimal), Max -90, Occupancy 50.0 (0.5 as a percent) and Sweeps 4. Rows
    // without statistics leave those cells empty but show 0 sweeps.
    rows[3].statistics = ChannelSummary{4, -130, -90, -106.25, 0.5};
    QFile csv(path("p.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The CSV gets a UTF-8 mark, which the script removes by reading it as utf-8-sig.
    csv.write("\xEF\xBB\xBF" + frequencyCsv(header, rows).toUtf8());
    csv.close();

    // configparser runs with interpolation off and optionxform set to str, so keys keep their
    // case. The graph file is read as Shift_JIS. The CSV must have 42 rows: the header row, the
    // column titles and 40 channels.
    const QString script = QStringLiteral(R"(
import configparser, csv, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='shift_jis')
assert c['Model Name']['Number'] == '0', dict(c['Model Name'])
assert c['User Text']['Text1'] == '\uff92\uff93', c['User Text']['Text1']
assert c['Status']['Mode'] == 'FreqMode'
assert c['Status']['MinCh'] == '7' and c['Status']['MaxCh'] == '46'
assert len(c['RSSI Level']['Value']) == 80
with open(sys.argv[2], newline='', encoding='utf-8-sig') as f:
    rows = list(csv.reader(f))
assert rows[0][0] == '# Model: QX7-KTA    429MHz', rows[0]
assert rows[0][2] == 'Memo: a "quoted", memo', rows[0]
assert rows[0][4] == 'Threshold: -100 dBm', rows[0]
# The columns the file has always had come first, the channel statistics after them.
assert rows[1][:4] == ['Channel', 'Frequency [MHz]', 'Level [dBm]', 'Peak [dBm]'], rows[1]
assert rows[1][4:] == ['Min [dBm]', 'Mean [dBm]', 'Max [dBm]', 'Occupancy [%]', 'Sweeps'], rows[1]
assert len(rows) == 42, len(rows)
assert rows[2] == ['7', '429.2500', '-140', '-140', '', '', '', '', '0'], rows[2]
assert rows[5] == ['10', '429.2875', '-80', '-70', '-130', '-106.3', '-90', '50.0', '4'], rows[5]
print('ok')
)");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, path("p.AMF"), path("p.csv")});
    // Waits at most 30 seconds for the script; the exit code and stderr then show which assertion
    // failed.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.readAllStandardOutput().trimmed(), "ok");

    // With 1 as the second argument, the samples are numbered 1 and 2, each followed by its level.
    const QString time = timeCsv(header, 1, {-61, -62});
    EXPECT_TRUE(time.endsWith(QStringLiteral("Sample,Level [dBm]\r\n1,-61\r\n2,-62\r\n")));
}
