/*
 * Tests InstallerSettings::load, placeKind and settingsPathFor against small files written into a
 * temporary folder. The expectations show that load reads only the InstInfo section, skips a
 * leading byte order mark, matches section and key names without regard to case or surrounding
 * spaces, keeps the first of duplicate keys, strips quotes, and keeps a value whole after its
 * first '='. Keys that are absent, and a file that is missing, read as "Error !!", except place,
 * which reads as Japan. Text that is not valid UTF-8 is read as Shift_JIS.
 */
#include "installersettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qx7::install::InstallerSettings;
using qx7::install::Place;
using qx7::install::settingsPathFor;

namespace {

// Every call writes to the same name, replacing the last file. EXPECT rather than ASSERT is used
// because this helper returns a value.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("install.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

} // namespace

TEST(InstallerSettings, ReadsTheFileTheWayProfileFilesAreRead)
{
    QTemporaryDir dir;
    const QString path =
        writeFile(dir, "\xEF\xBB\xBF; comment line\r\n"
                       "[Other]\r\n"
                       "Title1=from another section\r\n"
                       "[ instinfo ]\r\n"
                       "  place =  Europe  \r\n"
                       "DESTINATIONFOLDER=QX-7 Tools\r\n"
                       "SourceFolder=\"QX7Eval\"\r\n"
                       "SourceFolder=second value is ignored\r\n"
                       "IniFile=\r\n"
                       "no equals sign here\r\n"
                       "=no key\r\n"
                       "Title1=a=b; c\r\n"
                       "Title4=\xE8\xA9\x95\xE4\xBE\xA1 \xEF\xBD\xB6\xEF\xBE\x80\r\n"
                       "[InstInfo2]\r\n"
                       "Title5=not this section");

    const InstallerSettings settings = InstallerSettings::load(path);

    EXPECT_EQ(settings.place, u"Europe");
    EXPECT_EQ(settings.placeKind(), Place::Europe);
    EXPECT_EQ(settings.destinationFolder, u"QX-7 Tools");
    EXPECT_EQ(settings.sourceFolder, u"QX7Eval");
    // A key that is present but empty reads as empty rather than as the default.
    EXPECT_EQ(settings.iniFile, u"");
    // The value runs from the first '=', and a ';' inside it is not taken as a comment.
    EXPECT_EQ(settings.title1, u"a=b; c");
    EXPECT_EQ(settings.title4, u"評価 ｶﾀ");
    // Title5 appears only under InstInfo2, so a similar section name is not matched.
    EXPECT_EQ(settings.title5, u"Error !!");
    EXPECT_EQ(settings.image, u"Error !!");
}

TEST(InstallerSettings, ShiftJisFileReadsLikeUtf8One)
{
    QTemporaryDir dir;
    // The same lines, "評価 ｶﾀ" in both encodings; only a file that is not UTF-8 is Shift_JIS.
    for (const QByteArray &text : {QByteArray("\xE8\xA9\x95\xE4\xBE\xA1 \xEF\xBD\xB6\xEF\xBE\x80"),
                                   QByteArray("\x95\x5D\x89\xBF \xB6\xC0")}) {
        const InstallerSettings settings = InstallerSettings::load(
            writeFile(dir, "[InstInfo]\r\nDestinationFolder=QX-7 " + text + "\r\nTitle1=" + text +
                               "\r\nTitle6=" + text + "\r\n"));
        EXPECT_EQ(settings.destinationFolder, u"QX-7 評価 ｶﾀ") << text.toHex().constData();
        EXPECT_EQ(settings.title1, u"評価 ｶﾀ");
        EXPECT_EQ(settings.title6, u"評価 ｶﾀ");
    }
    // Here only the last character, which UTF-8 would take for a cut-off sequence, tells.
    EXPECT_EQ(InstallerSettings::load(writeFile(dir, "[InstInfo]\r\nTitle6=QX-7 \xE0\x8A")).title6,
              u"QX-7 煌");
}

TEST(InstallerSettings, AbsentKeysAndFilesReadAsDefaults)
{
    QTemporaryDir dir;
    for (const QString &path :
         {dir.filePath(QStringLiteral("missing.ini")), writeFile(dir, "[InstInfo]\n"),
          writeFile(dir,
                    QByteArray("[InstInfo]\nTitle1=") + QByteArray("\xff\xfe\0 broken", 10))}) {
        const InstallerSettings settings = InstallerSettings::load(path);
        EXPECT_EQ(settings.place, u"Japan") << path.toStdString();
        EXPECT_EQ(settings.placeKind(), Place::Japan);
        // title1 is not among the values checked, so the broken value's result is not asserted.
        for (const QString &value :
             {settings.destinationFolder, settings.sourceFolder, settings.iniFile, settings.image,
              settings.title4, settings.title5, settings.title6}) {
            EXPECT_EQ(value, u"Error !!");
        }
    }
}

TEST(InstallerSettings, PlaceIsJapanOrEuropeExactly)
{
    const struct
    {
        const char *place;
        Place kind;
    } cases[] = {{"Japan", Place::Japan},    {"Europe", Place::Europe}, {"japan", Place::Unknown},
                 {"EUROPE", Place::Unknown}, {"", Place::Unknown},      {"Mars", Place::Unknown}};
    for (const auto &c : cases) {
        InstallerSettings settings;
        settings.place = QString::fromLatin1(c.place);
        EXPECT_EQ(settings.placeKind(), c.kind) << c.place;
    }
}

TEST(InstallerSettings, SettingsFileIsTheProgramPathWithIniExtension)
{
    const struct
    {
        const char *program;
        const char *settings;
    } cases[] = {{"/opt/kit/install", "/opt/kit/install.ini"},
                 {"/opt/kit.v2/install", "/opt/kit.v2/install.ini"},
                 {"/opt/kit/install.bin", "/opt/kit/install.ini"},
                 {"/opt/kit/install.x.y", "/opt/kit/install.x.ini"}};
    for (const auto &c : cases) {
        EXPECT_EQ(settingsPathFor(QString::fromLatin1(c.program)), QString::fromLatin1(c.settings));
    }
}
