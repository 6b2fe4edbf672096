/*
 * Tests the presentation helpers that need no window: reading version numbers, saving and reading
 * colour and clipboard settings in the INI file, the colour reset tables, the help resource
 * defaults and the default picture file names. The INI tests write raw bytes with writeFile and
 * read them back with readFile. This lets the expected file contents, including CRLF line ends,
 * comments and unrelated sections, be compared byte for byte after each call.
 */
#include "presentation/coloroptions.h"
#include "presentation/helpresource.h"
#include "presentation/imageformat.h"
#include "presentation/tversion.h"

#include "link/sessionsettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace qx7 {
namespace {

// A file that cannot be opened gives an empty array, so a failed read shows up as a mismatch
// against the expected contents and does not abort the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE inside this void helper leaves only the helper when it fails; the calling test goes
// on and fails later on the file's contents.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ProgramVersion, FourPartsAndTheWholeText)
{
    struct Case
    {
        const char *text;
        std::uint32_t major, minor, revision, build;
    };
    // The empty text expects all four parts to be zero and StringVersion to stay empty rather than
    // taking a default.
    for (const Case &c :
         {Case{"3.5.1.1", 3, 5, 1, 1}, Case{"10.0.22.7", 10, 0, 22, 7}, Case{"", 0, 0, 0, 0}}) {
        const TVersion v = TVersion::fromString(QString::fromLatin1(c.text));
        EXPECT_EQ(v.Major, c.major) << c.text;
        EXPECT_EQ(v.Minor, c.minor) << c.text;
        EXPECT_EQ(v.Revision, c.revision) << c.text;
        EXPECT_EQ(v.Build, c.build) << c.text;
        EXPECT_EQ(v.StringVersion, QString::fromLatin1(c.text));
    }
    // Three dots means the program's own version string has exactly four parts.
    EXPECT_EQ(TVersion::program().StringVersion.count(QLatin1Char('.')), 3);
}

TEST(ColorOptions, SavingWritesTheTwentyOneValuesInOrderAndNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("qx7eval.ini");
    // Some keys present (out of order, in hexadecimal), comments and other sections kept.
    writeFile(path, "; settings\r\n[Application]\r\nFormCaption=QX-7\r\n\r\n[Graph color]\r\n"
                    "c2AreaLine=$FF\r\nc1Main=1\r\n; kept\r\n[HelpResource]\r\nURL=x\r\n");
    // Each key gets its own value counted up from 100 in kColorSettings order, so the output shows
    // each key's position: Font 100, Back 101, c1Main 102 … c2AreaLine 119. colors.at throws on
    // any other key, so saving may ask only for listed keys.
    std::map<QString, int> colors;
    int next = 100;
    for (const ini::ColorSetting &c : ini::kColorSettings)
        colors[QString::fromLatin1(c.key)] = next++;

    // The 2 comes back as ClipBoardImageType, the twenty-first value. Present keys are rewritten
    // where they stand (the hex $FF becomes 119). Missing Graph color keys are placed before the
    // "; kept" comment, and the missing sections follow at the end, each after a blank line.
    ASSERT_EQ(saveColorOptions(
                  path, [&](const QString &key) { return colors.at(key); }, 2),
              SettingsFile::Status::Ok);

    EXPECT_EQ(readFile(path).toStdString(),
              "; settings\r\n[Application]\r\nFormCaption=QX-7\r\n\r\n[Graph color]\r\n"
              "c2AreaLine=119\r\nc1Main=102\r\nc1Over=103\r\nc1Peak=104\r\nc1Start=105\r\n"
              "c1End=106\r\nc1ThreLine=107\r\nc1AnaLine1=108\r\nc1AnaLine2=109\r\n"
              "c1CenterLine=110\r\nc2Main=111\r\nc2Over=112\r\nc2Start=113\r\nc2End=114\r\n"
              "c2ThreLine=115\r\nc2AnaLine=116\r\nc2CenterLine=117\r\nc2Point=118\r\n"
              "; kept\r\n[HelpResource]\r\nURL=x\r\n\r\n[ContWin color]\r\nBack=101\r\n"
              "Font=100\r\n\r\n[Graph setting]\r\nClipBoardImageType=2\r\n");
}

TEST(ColorOptions, ResetValuesDifferFromReadDefaultsOnlyForPeakAndPoint)
{
    std::map<QString, int> defaults;
    // These are the values a read falls back to when a key is missing.
    for (const ini::ColorSetting &c : ini::kColorSettings)
        defaults[QString::fromLatin1(c.key)] = c.defaultValue;
    std::map<QString, int> differing;
    for (const auto &group : {kFrequencyResets, kTimeResets}) {
        for (const ColorReset &r : group) {
            // defaults.at throws if a reset names a key that is not among the read settings.
            if (defaults.at(QString::fromLatin1(r.key)) != r.value)
                differing[QString::fromLatin1(r.key)] = r.value;
        }
    }
    EXPECT_EQ(differing, (std::map<QString, int>{{"c1Peak", 12632256}, {"c2Point", 16776960}}));
}

TEST(ColorOptions, ClipboardTypeReadWithDefaultAndFileWrittenBackUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("qx7eval.ini");
    // Spaces around "=" and a leading comment still read as 1. The value 7 gives 0, as does a file
    // with no [Graph setting] section.
    for (const auto &[ini, expected] : std::initializer_list<std::pair<QByteArray, int>>{
             {"; c\n[Graph setting]\nClipBoardImageType = 1\n", 1},
             {"[Graph setting]\nClipBoardImageType=7\n", 0},
             {"[Application]\n", 0}}) {
        writeFile(path, ini);
        EXPECT_EQ(readClipboardImageType(path), expected) << ini.constData();
        // Reading must leave the file byte-for-byte as written.
        EXPECT_EQ(readFile(path).toStdString(), ini.toStdString());
    }
}

TEST(HelpResource, MissingKeysShowTheirDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("qx7eval.ini");
    // HelpURL and HelpLabel2 are left out so that their fallback texts show. The key HelpLabel8 is
    // read into labels[6].
    const QByteArray ini = "[HelpResource]\nHelpImage1=logo.png\nHelpLabel1=One\nHelpLabel3=Three\n"
                           "HelpLabel8=(c) Maker\n";
    writeFile(path, ini);
    const HelpResource help = HelpResource::read(path);
    EXPECT_EQ(help.url, "ini file error");
    EXPECT_EQ(help.image, "logo.png");
    EXPECT_EQ(help.labels[0], "One");
    EXPECT_EQ(help.labels[1], "Error !!");
    EXPECT_EQ(help.labels[2], "Three");
    EXPECT_EQ(help.labels[6], "(c) Maker");
    EXPECT_EQ(readFile(path).toStdString(), ini.toStdString());
}

TEST(ImageFormats, DefaultNameIsTheFileNameBoxAndTheExtension)
{
    EXPECT_EQ(defaultImageFileName(ImageFormat::Bmp, "test1"), "test1.bmp");
    EXPECT_EQ(defaultImageFileName(ImageFormat::Emf, "test1"), "test1.emf");
    // A non-ASCII file name passes through unchanged, with only the extension added.
    EXPECT_EQ(defaultImageFileName(ImageFormat::Jpg, QString::fromUtf8("ﾌｧｲﾙ名")),
              QString::fromUtf8("ﾌｧｲﾙ名.jpg"));
}

} // namespace
} // namespace qx7
