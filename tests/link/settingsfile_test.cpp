/*
 * Exercises SettingsFile, an INI reader and writer that keeps a file's bytes as they stand,
 * together with the startup and colour readers built on it. Each test feeds bytes in one of two
 * ways: through loadFromData, or through a real path with load and save. It then checks the parsed
 * values, the raw bytes from data() after writes, the encoding detected, and status() after a
 * refused or failed step. Broken input must fall back to the defaults. Writes must touch only
 * their own line. Text must stay in its file's encoding, and files past the size or line limits
 * are neither read nor overwritten.
 */
#include "link/sessionsettings.h"
#include "link/settingsfile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace qx7;

namespace {

// On an open failure this returns a marker instead of an empty array, so a check that expects an
// empty file cannot pass on a file that could not be read.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// ASSERT_TRUE is allowed here because the helper returns void; on failure it leaves only this
// helper, and the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// QStringEncoder's call operator gives an intermediate result that converts to QByteArray on
// return.
QByteArray shiftJis(const QString &text)
{
    return QStringEncoder("Shift_JIS")(text);
}

// The file has no path, so these tests look only at parsing and at data(); load and save are not
// involved.
SettingsFile fromData(const QByteArray &data)
{
    SettingsFile file;
    file.loadFromData(data);
    return file;
}

// The label `what` goes into every failure message, so a damaged input can be told apart from the
// others. Each StartupSettings field is checked, and so is every entry of ini::kColorSettings
// against its own defaultValue.
void expectAllDefaults(const SettingsFile &file, const char *what)
{
    const StartupSettings s = readStartupSettings(file);
    EXPECT_EQ(s.formCaption, QStringLiteral("Error !!")) << what;
    EXPECT_EQ(s.appTitle, QStringLiteral("Error!!")) << what;
    EXPECT_EQ(s.appIcon, QStringLiteral("Error !!")) << what;
    EXPECT_EQ(s.cpuPower, 1) << what;
    EXPECT_EQ(s.region, QStringLiteral("All")) << what;
    EXPECT_EQ(s.remoteAddress, QString()) << what;
    EXPECT_EQ(s.remotePort, QStringLiteral("30704")) << what;
    for (const ini::ColorSetting &c : ini::kColorSettings) {
        EXPECT_EQ(readColorSetting(file, c), c.defaultValue) << what << " " << c.key;
    }
}

} // namespace

TEST(SettingsFile, DamagedOrEmptyFilesGiveTheDefaults)
{
    QByteArray binary;
    // A fixed seed gives the same 4096 noise bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 4096; ++i) {
        binary.append(char(rng() & 0xFF));
    }
    // Each entry breaks the file in its own way. There are truncated headers and keys, and values
    // that are empty or not numbers ("white", "0x", "$"). There are keys outside any section and
    // an empty section and key. There is noise and a run of NULs. The last entry has colours
    // outside 0..0xFFFFFF (16777216, -1, an int overflow, 0x1FFFFFF), none of which may be taken.
    const QByteArray damaged[] = {
        "",
        "[Applic",
        "[Application]\r\nFormCap",
        "[Application]\r\nCPUpower=\r\n[ContWin color]\r\nFont=white\r\nBack=0x\r\n",
        "FormCaption=outside any section\r\n[]\r\n=\r\n[Graph color]\r\nc1Main=$\r\n",
        binary,
        QByteArray(1000, '\0'),
        "[Graph color]\nc1Main=16777216\nc1Over=-1\nc1Peak=99999999999\nc1End=0x1FFFFFF\n",
    };
    for (const QByteArray &data : damaged) {
        // The label is the hex of the first 24 bytes, because the data can hold bytes that would
        // not print.
        expectAllDefaults(fromData(data), data.left(24).toHex().constData());
    }
}

TEST(SettingsFile, ReadsEveryStartupKey)
{
    // Spaces around the key and value are trimmed, so FormCaption loses its trailing blank. A
    // quoted value loses its quotes but keeps the spaces inside them. "$10" is hex, giving 16.
    const SettingsFile file = fromData("[Application]\r\n"
                                       "FormCaption = QX-7 Evaluation \r\n"
                                       "AppTitle=\"  QX-7  \"\r\n"
                                       "AppIcon=qx7.ico\r\n"
                                       "CPUpower=$10\r\n"
                                       "[information]\r\n"
                                       "Destination=Japan\r\n"
                                       "RemoteAddress=192.168.0.7\r\n"
                                       "PortNumber=10001\r\n");
    const StartupSettings s = readStartupSettings(file);
    EXPECT_EQ(s.formCaption, QStringLiteral("QX-7 Evaluation"));
    EXPECT_EQ(s.appTitle, QStringLiteral("  QX-7  "));
    EXPECT_EQ(s.appIcon, QStringLiteral("qx7.ico"));
    EXPECT_EQ(s.cpuPower, 16);
    EXPECT_EQ(s.region, QStringLiteral("Japan"));
    EXPECT_EQ(s.remoteAddress, QStringLiteral("192.168.0.7"));
    EXPECT_EQ(s.remotePort, QStringLiteral("10001"));

    // applyStartupSettings copies the parsed values into the TSession fields named here.
    TSession session;
    applyStartupSettings(s, session);
    EXPECT_EQ(session.Region, QStringLiteral("Japan"));
    EXPECT_EQ(session.FormCaption, QStringLiteral("QX-7 Evaluation"));
    EXPECT_EQ(session.CpuPower, 16);
    EXPECT_EQ(session.RemotePort, QStringLiteral("10001"));
}

TEST(SettingsFile, IntegersAndColoursAcceptDecimalAndBothHexForms)
{
    struct Case
    {
        const char *text;
        std::optional<int> integer;
        int color; ///< read with default 7
    };
    // Colours accept only 0..16777215 and fall back to 7 for anything else, while integers accept
    // the whole int range. "$FFFFFFFF" is read as a 32-bit pattern, giving -1, but decimal
    // 2147483648 and nine hex digits are refused. A sign is accepted before decimal digits ("+12")
    // but not after "$". Spaces are accepted around a number but not inside it ("1 2").
    const Case cases[] = {
        {"255", 255, 255},
        {" 8388608 ", 8388608, 8388608},
        {"0xFF", 255, 255},
        {"0X00ff00", 65280, 65280},
        {"$FF0000", 16711680, 16711680},
        {"$ff", 255, 255},
        {"+12", 12, 12},
        {"-1", -1, 7},
        {"$FFFFFFFF", -1, 7},
        {"16777216", 16777216, 7},
        {"2147483647", 2147483647, 7},
        {"2147483648", std::nullopt, 7},
        {"$100000000", std::nullopt, 7},
        {"0x", std::nullopt, 7},
        {"$", std::nullopt, 7},
        {"$-1", std::nullopt, 7},
        {"12abc", std::nullopt, 7},
        {"0x1G", std::nullopt, 7},
        {"clRed", std::nullopt, 7},
        {"", std::nullopt, 7},
        {"1 2", std::nullopt, 7},
    };
    // Each text is checked three ways: as the bare parseInteger result, as a colour and as an
    // integer read from a one-key file. The file reads fall back to 7 wherever parsing gives
    // nullopt.
    for (const Case &c : cases) {
        EXPECT_EQ(SettingsFile::parseInteger(QString::fromLatin1(c.text)), c.integer) << c.text;
        const SettingsFile file = fromData(QByteArray("[s]\nk=") + c.text + "\n");
        EXPECT_EQ(file.readColor("s", "k", 7), c.color) << c.text;
        EXPECT_EQ(file.readInteger("s", "k", 7), c.integer.value_or(7)) << c.text;
    }
}

TEST(SettingsFile, FirstOfDuplicateKeysCountsAndNamesIgnoreCase)
{
    // [a] comes after [B] and differs from [A] only in case, so its keys join [A]: "only" is found
    // there, while its k=4 loses to the first k. The duplicate K=2 also loses to k=1, and every
    // lookup ignores case.
    const SettingsFile file = fromData("[A]\nk=1\nK=2\n[B]\nk=3\n[a]\nk=4\nonly=5\n");
    EXPECT_EQ(file.readInteger("a", "K", 0), 1);
    EXPECT_EQ(file.readInteger("A", "only", 0), 5);
    EXPECT_EQ(file.readInteger("b", "k", 0), 3);
    // sections() and keys() list each name once, spelled as it first appears.
    EXPECT_EQ(file.sections(), QStringList({"A", "B"}));
    EXPECT_EQ(file.keys("A"), QStringList({"k", "only"}));
}

TEST(SettingsFile, ReadAndWriteBackLeavesEveryByteAndCreatesAMissingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // These Shift_JIS bytes mix full-width and half-width characters, so both byte forms must
    // survive the round trip.
    const QByteArray japanese = shiftJis(QStringLiteral("ＱＸ－７ 評価ｿﾌﾄ"));
    const QByteArray files[] = {
        "; comment\r\n[Application]\r\nFormCaption = x \r\n\r\n[Graph color]\r\nc1Main=$FF\r\n",
        "\xEF\xBB\xBF[Application]\nFormCaption=" + QStringLiteral("評価").toUtf8() + "\n",
        "[Application]\r\nFormCaption=" + japanese + "\r\nAppTitle=t",
        "[a]\nk=1\r\n\n  [b]  \n junk line\nk2 = \"q\" \n\r\n",
        QByteArray("\x00\xFF\x80[\n=\r\r\n", 9),
    };
    // n is raised while the file is named, so the failure message at the end of the loop shows the
    // file's index plus one.
    int n = 0;
    for (const QByteArray &bytes : files) {
        const QString path = dir.filePath(QStringLiteral("f%1.ini").arg(n++));
        writeFile(path, bytes);
        SettingsFile file(path);
        ASSERT_TRUE(file.load());
        // The startup settings are read before the save to show that reading writes no defaults
        // back into the file.
        readStartupSettings(file);
        ASSERT_TRUE(file.save());
        EXPECT_EQ(readFile(path), bytes) << n;
    }

    // A missing file loads as an empty one and gives every default. Saving it creates the file
    // with no bytes.
    const QString missing = dir.filePath(QStringLiteral("missing.ini"));
    SettingsFile file(missing);
    ASSERT_TRUE(file.load());
    expectAllDefaults(file, "missing");
    ASSERT_TRUE(file.save());
    ASSERT_TRUE(QFile::exists(missing));
    EXPECT_TRUE(readFile(missing).isEmpty());
}

TEST(SettingsFile, SingleKeyWritesKeepEverythingElse)
{
    struct Case
    {
        QByteArray before;
        const char *section;
        const char *key;
        QString value;
        QByteArray after;
    };
    // The cases check several rules of writeString. A replaced value keeps the spaces around "=",
    // and a new key goes after the section's last key, before the blank line. Section names match
    // regardless of case. A new section follows one blank line, and an unterminated last line gets
    // its newline first. New lines use the file's line ending, with LF for an empty file. Only the
    // first duplicate changes, and it keeps the file's spelling of the key. An unchanged value
    // leaves every byte as it was.
    const Case cases[] = {
        {"; c\r\n[ContWin color]\r\nFont = 255\r\nBack=0\r\n", "ContWin color", "Font", "65280",
         "; c\r\n[ContWin color]\r\nFont = 65280\r\nBack=0\r\n"},
        {"[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "A", "z", "3",
         "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
        {"[a]\nx=1", "b", "y", "2", "[a]\nx=1\n\n[b]\ny=2\n"},
        {"", "ComPort1", "Port", "COM3", "[ComPort1]\nPort=COM3\n"},
        {"[a]\nx=1\nx=9\n", "a", "X", "5", "[a]\nx=5\nx=9\n"},
        {"[a]\nx=same\n", "a", "x", "same", "[a]\nx=same\n"},
    };
    for (const Case &c : cases) {
        SettingsFile file = fromData(c.before);
        file.writeString(c.section, c.key, c.value);
        EXPECT_EQ(file.data(), c.after) << c.before.constData();
        EXPECT_EQ(file.readString(c.section, c.key), c.value);
    }
}

TEST(SettingsFile, EntriesThatWouldNotReadBackAreRefused)
{
    struct Case
    {
        const char *section;
        QString key;
        QString value;
    };
    // Each entry would read back as something else. These include values or keys that hold a line
    // break, a key with "=" or one starting with "[" or ";", a key with padding spaces or no
    // characters, a section holding "]" or a newline, and a key led by U+FEFF. Each write must
    // return false and leave data() byte for byte as before.
    const Case cases[] = {
        {"a", "x", "1\n[b]\ny=2"}, {"a", "x", "1\r"}, {"a", "new", "v\r\nz=3"},
        {"a", "k\nz", "1"},        {"a", "k=j", "1"}, {"a", "[k", "]"},
        {"a", "; k", "1"},         {"a", " x ", "1"}, {"a", "", "1"},
        {"b]c", "k", "1"},         {"b\n", "k", "1"}, {"a", QStringLiteral("\uFEFFk"), "1"},
    };
    // x already exists, so refused replacements are covered as well as refused new keys.
    const QByteArray before = "[a]\nx=0\ny=1\n";
    for (const Case &c : cases) {
        SettingsFile file = fromData(before);
        EXPECT_FALSE(file.writeString(c.section, c.key, c.value)) << c.key.toStdString();
        EXPECT_EQ(file.data(), before) << c.key.toStdString();
    }
}

TEST(SettingsFile, IntegersAreWrittenInDecimalAndSurviveTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.ini"));
    // The file uses CR LF and hex values, so the new lines must follow its line ending. The
    // untouched c1Over must keep its 0x form.
    writeFile(path, "[Graph color]\r\nc1Main=$FF\r\nc1Over=0x10\r\n");
    SettingsFile file(path);
    ASSERT_TRUE(file.load());
    // The written colour replaces "$FF" in decimal. The new section is added after a blank line
    // with the file's CR LF endings.
    file.writeColor("Graph color", "c1Main", 16711680);
    file.writeInteger("Graph setting", "ClipBoardImageType", 2);
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(path), "[Graph color]\r\nc1Main=16711680\r\nc1Over=0x10\r\n\r\n"
                              "[Graph setting]\r\nClipBoardImageType=2\r\n");
    SettingsFile again(path);
    ASSERT_TRUE(again.load());
    // Reading back confirms the decimal form, and 0x10 still reads as 16.
    EXPECT_EQ(again.readColor("Graph color", "c1Main", 0), 16711680);
    EXPECT_EQ(again.readColor("Graph color", "c1Over", 0), 16);
}

TEST(SettingsFile, JapaneseTextInEitherEncodingIsReadAndWrittenInKind)
{
    const QString caption = QStringLiteral("ＱＸ－７評価ｿﾌﾄｳｪｱ");
    const QString memo = QStringLiteral("受信ﾃｽﾄ");
    struct Case
    {
        QByteArray prefix;
        SettingsFile::Encoding encoding;
        // Captureless lambdas and shiftJis itself all convert to this plain function pointer.
        QByteArray (*encode)(const QString &);
    };
    // Each case gives the bytes before the first section and the encoding those bytes should be
    // detected as. It also gives a function that encodes text the way such a file holds it.
    const Case cases[] = {
        {"", SettingsFile::Encoding::Utf8,
         [](const QString &t) {
             return t.toUtf8();
         }},
        {"\xEF\xBB\xBF", SettingsFile::Encoding::Utf8WithBom,
         [](const QString &t) {
             return t.toUtf8();
         }},
        {"", SettingsFile::Encoding::ShiftJis, shiftJis},
    };
    for (const Case &c : cases) {
        SettingsFile file =
            fromData(c.prefix + "[Application]\r\nFormCaption=" + c.encode(caption) + "\r\n");
        EXPECT_EQ(file.encoding(), c.encoding);
        EXPECT_EQ(file.readString("Application", "FormCaption"), caption);
        file.writeString("Application", "Memo", memo);
        // Memo must be written in the file's own encoding. A leading BOM stays in place.
        EXPECT_EQ(file.data(), c.prefix + "[Application]\r\nFormCaption=" + c.encode(caption) +
                                   "\r\nMemo=" + c.encode(memo) + "\r\n");
    }
}

TEST(SettingsFile, TextShiftJisCannotHoldMovesTheFileToUtf8)
{
    const QString caption = QStringLiteral("評価");
    SettingsFile file = fromData("[a]\r\nc=" + shiftJis(caption) + "\r\n");
    ASSERT_EQ(file.encoding(), SettingsFile::Encoding::ShiftJis);
    // This emoji is outside Shift_JIS, so the file cannot stay in that encoding.
    const QString emoji = QStringLiteral("\U0001F4E1 ok");
    file.writeString("a", "d", emoji);
    EXPECT_EQ(file.encoding(), SettingsFile::Encoding::Utf8);
    // The whole file is rewritten as UTF-8 without a BOM. The existing caption is converted as
    // well, not only the new line.
    EXPECT_EQ(file.data(), "[a]\r\nc=" + caption.toUtf8() + "\r\nd=" + emoji.toUtf8() + "\r\n");
}

TEST(SettingsFile, ValueShiftJisCannotHoldLeavesAFileThatWouldNotConvertAlone)
{
    QTemporaryDir dir;
    const QByteArray port = "[ComPort1]\r\nPort=COM1\r\n";
    const QByteArray sjisLine =
        "[Application]\r\nFormCaption=" + shiftJis(QStringLiteral("評価")) + "\r\n";
    // Neither file can be converted to UTF-8 as a whole. This is the case where a value the file
    // cannot hold must be refused instead of moving the file to UTF-8.
    const QByteArray files[] = {
        // bytes that are no Shift_JIS character
        sjisLine + "Memo=\x80\xA0\xFD\xFF\r\n" + port,
        // a line written in UTF-8 into a Shift_JIS file
        sjisLine + "Memo=" + QStringLiteral("受信ﾃｽﾄ").toUtf8() + "\r\n" + port,
    };
    int n = 0;
    for (const QByteArray &bytes : files) {
        const QString path = dir.filePath(QStringLiteral("f%1.ini").arg(n++));
        writeFile(path, bytes);
        SettingsFile file(path);
        ASSERT_TRUE(file.load());
        ASSERT_EQ(file.encoding(), SettingsFile::Encoding::ShiftJis);
        // The port name holds a character outside Shift_JIS. Here it is refused with Unencodable
        // status and data() unchanged.
        EXPECT_FALSE(file.writeString("ComPort1", "Port", QStringLiteral("/dev/ttyüSB0")));
        EXPECT_EQ(file.status(), SettingsFile::Status::Unencodable);
        EXPECT_EQ(file.data(), bytes);
        // The refused value also keeps later writes from reaching the file.
        EXPECT_TRUE(file.writeString("ComPort1", "BaudRate", QStringLiteral("9600")));
        // After the refusal, save returns false, so neither the later BaudRate write nor anything
        // else reaches the disk.
        EXPECT_FALSE(file.save());
        EXPECT_EQ(readFile(path), bytes) << n;

        // A value the file can hold changes only its own line.
        SettingsFile again(path);
        ASSERT_TRUE(again.load());
        EXPECT_TRUE(again.writeString("ComPort1", "Port", QStringLiteral("COM3")));
        ASSERT_TRUE(again.save());
        // The expected bytes come from the original with one substitution, so every other byte
        // must come through unchanged, the invalid ones included.
        QByteArray expected = bytes;
        expected.replace("Port=COM1", "Port=COM3");
        EXPECT_EQ(readFile(path), expected) << n;
    }
}

TEST(SettingsFile, FilesBeyondTheLimitsAreNeitherReadNorOverwritten)
{
    QTemporaryDir dir;
    const QByteArray keys = "[Application]\nAppIcon=x.png\n";
    struct Case
    {
        QByteArray bytes;
        SettingsFile::Status status;
    };
    // keys ends in two newlines. Adding kMaxLines - 2 more gives kMaxLines newlines in all, which
    // is accepted, and one more newline gives TooManyLines. The third case is kMaxFileSize + 1
    // bytes long, so it gives TooLarge.
    const Case cases[] = {
        {keys + QByteArray(SettingsFile::kMaxLines - 2, '\n'), SettingsFile::Status::Ok},
        {keys + QByteArray(SettingsFile::kMaxLines - 1, '\n'), SettingsFile::Status::TooManyLines},
        {keys + QByteArray(SettingsFile::kMaxFileSize + 1 - keys.size(), 'x'),
         SettingsFile::Status::TooLarge},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("f%1.ini").arg(n++));
        writeFile(path, c.bytes);
        SettingsFile file(path);
        // For a refused file, load returns false and reads give empty strings. A write is still
        // accepted in memory, but save returns false and the file keeps its size.
        const bool read = c.status == SettingsFile::Status::Ok;
        EXPECT_EQ(file.load(), read) << n;
        EXPECT_EQ(file.status(), c.status) << n;
        EXPECT_EQ(file.readString("Application", "AppIcon"), read ? "x.png" : "") << n;
        EXPECT_TRUE(file.writeString("ComPort1", "Port", QStringLiteral("COM3")));
        EXPECT_EQ(file.save(), read) << n;
        // In the accepted case the new section is appended, so the file grows but still starts
        // with the old bytes.
        EXPECT_EQ(readFile(path).startsWith(c.bytes), true) << n;
        EXPECT_EQ(readFile(path).size() == c.bytes.size(), !read) << n;
    }
}

TEST(SettingsFile, AFileThatCannotBeWrittenSaysSo)
{
    // The folder does not exist. load still succeeds, treating the file as missing, and only save
    // fails, with NotWritable.
    SettingsFile file(QStringLiteral("/nonexistent-folder/qx7eval.ini"));
    ASSERT_TRUE(file.load());
    file.writeString("ComPort1", "Port", QStringLiteral("COM3"));
    EXPECT_FALSE(file.save());
    EXPECT_EQ(file.status(), SettingsFile::Status::NotWritable);
}

// The Shift_JIS tables read the control bytes 1A, 1C and 7F as other controls; a name holding
// one is found by the name it reads as, whether its line is plain ASCII or not.
TEST(SettingsFile, ShiftJisControlBytesReadTheSameInEveryLine)
{
    for (const char control : {'\x1A', '\x1C', '\x7F'}) {
        SCOPED_TRACE(int(control));
        const QByteArray name = QByteArray("Ap") + control;
        // The bytes after "k=" make the file detect as Shift_JIS, as the next line asserts. The
        // control byte sits in a section header of plain ASCII.
        SettingsFile file = fromData("k=\x89\xbf\r\n[" + name + "]\r\nold=1\r\n");
        ASSERT_EQ(file.encoding(), SettingsFile::Encoding::ShiftJis);
        // The section is taken from sections() and not spelled with the raw byte, because it is
        // read as another control character.
        const QString section = file.sections().last();
        EXPECT_EQ(file.readString(section, QStringLiteral("old")), QStringLiteral("1"));
        ASSERT_TRUE(file.writeString(section, QStringLiteral("new"), QStringLiteral("2")));
        EXPECT_EQ(file.readString(section, QStringLiteral("new")), QStringLiteral("2"));
        // The write must land inside that section and keep the header's original byte.
        EXPECT_TRUE(file.data().startsWith("k=\x89\xbf\r\n[" + name + "]\r\nold=1\r\nnew=2"));
    }
}

// A U+FEFF that an editor left at the start of a line is passed over, but one at the start
// of a value is the value's own text: what was written reads back, after a save too.
TEST(SettingsFile, AValueStartingWithZeroWidthNoBreakSpaceReadsBackWhole)
{
    QTemporaryDir dir;
    // The values are a lone U+FEFF, two of them before text, and one before Japanese text.
    const QString values[] = {
        QStringLiteral("\uFEFF"),
        QStringLiteral("\uFEFF\uFEFFx"),
        QStringLiteral("\uFEFF評価"),
    };
    // The files are empty, UTF-8 with a BOM, and Shift_JIS without a final newline. That makes
    // nine combinations, each checked in memory and again after a save and a fresh load.
    const QByteArray files[] = {"", "\xEF\xBB\xBF[a]\r\nb=1\r\n", "[a]\r\nc=" + shiftJis("評価")};
    int n = 0;
    for (const QByteArray &before : files) {
        for (const QString &value : values) {
            // The trace is set before n is raised, so it shows the index of the file being
            // written.
            SCOPED_TRACE(n);
            const QString path = dir.filePath(QStringLiteral("f%1.ini").arg(n++));
            writeFile(path, before);
            SettingsFile file(path);
            ASSERT_TRUE(file.load());
            ASSERT_TRUE(file.writeString("a", "b", value));
            EXPECT_EQ(file.readString("a", "b"), value);
            ASSERT_TRUE(file.save());
            SettingsFile again(path);
            ASSERT_TRUE(again.load());
            EXPECT_EQ(again.readString("a", "b"), value);
        }
    }
    // Stray marks before a section and a key still leave both found.
    const SettingsFile stray =
        fromData("\xEF\xBB\xBF\xEF\xBB\xBF[a]\n\xEF\xBB\xBFk=\xEF\xBB\xBFv\n");
    EXPECT_EQ(stray.readString("a", "k"), QStringLiteral("\uFEFFv"));
}
