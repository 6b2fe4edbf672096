/*
 * Table-driven Google Test cases for the command-line tool's core, run without a device or
 * simulator. Most tests feed an argument list to parseCtlCommandLine and check the CtlParse it
 * returns: Exit with an exit code and a one-line text, or Run with filled-in options. Some of
 * those options are then checked by checkAgainstModel against a model chosen from a ChannelPlan,
 * which must be filled by FillModelList before SelectModel. The rest cover route text, parameter
 * write lines and their read-back, script files and their patterns, and RowWriter output read back
 * by the strict readCsv reader or by QJsonDocument.
 */
#include "csvreader.h"

#include "ctl/ctloptions.h"
#include "ctl/parametercodes.h"
#include "ctl/routetext.h"
#include "ctl/rowwriter.h"
#include "ctl/scriptfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qx7 {
namespace {

// Puts the program name first as the zeroth argument, so cases list only what follows it.
CtlParse parse(const QStringList &arguments)
{
    return parseCtlCommandLine(QStringList{QStringLiteral("qx7ctl")} + arguments);
}

// Splits on single spaces and drops empty pieces, so "" gives an empty list (the "no command
// given" case). No argument built here can hold a space; such cases build their list by hand.
QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Every wrong command line must end in Exit with kExitUsage and a text that starts "qx7ctl: ",
// holds the expected phrase and has exactly one line break.
TEST(CtlCommandLine, MistakesEndWithUsage)
{
    struct Case
    {
        const char *arguments;
        const char *says;
    };
    // Route rows: twelve hops means eleven relays, one more than CtlRoute accepts; "00" and the
    // one-digit "5" are refused. The set rows check digit counts per code: CH and RM take two
    // characters, UI takes four hex digits. BR and MD are refused because they change the serial
    // line.
    const Case cases[] = {
        {"", "no command given"},
        {"receive --route 05", "unknown command \"receive\""},
        {"info --bogus", "Unknown option"},
        {"--csv --json info", "exclude each other"},
        {"--baud 0 info", "--baud"},
        {"--baud fast info", "--baud"},
        {"--settings /no/such/file.ini info", "does not exist"},
        {"info extra", "takes no argument \"extra\""},
        {"info --route 05", "info does not take --route"},
        {"get --from 7", "get does not take --from"},
        {"get XX", "\"XX\" is no parameter get can read"},
        {"get SR", "\"SR\" is no parameter get can read"},
        {"get --route 05 RA", "not in a station's settings image"},
        {"get --route 0A,,05", "bad route"},
        {"get --route 00", "bad route"},
        {"get --route 0A,0B,0C,0D,0E,0F,10,11,12,13,14,15", "bad route"},
        {"get --route 5", "bad route"},
        {"set", "set needs CODE=VALUE"},
        {"set CH", "CODE=VALUE"},
        {"set CH=7", "CH=7: wants two hex digits"},
        {"set UI=12", "UI=12: wants four hex digits"},
        {"set RM=XX", "RM=XX: wants one of CD TX"},
        {"set RT=0A;05", "RT=0A;05: wants a route"},
        {"set VR=12", "\"VR\" is no parameter set can write"},
        {"set BR=96", "BR changes the serial line"},
        {"set MD=TX", "MD changes the serial line"},
        {"send", "send needs LINE"},
        {"send @DT02漢字", "no one-byte form"},
        {"script", "script needs FILE"},
        {"script a.txt b.txt", "script takes no argument \"b.txt\""},
        {"script /no/such/script.txt", "cannot read /no/such/script.txt"},
        {"sweep --to 10", "sweep needs --from"},
        {"sweep --from 10", "sweep needs --to"},
        {"sweep --from 20 --to 10", "--from 20 lies above --to 10"},
        {"sweep --from 7 --to 10 --count 2 --duration 5", "exclude each other"},
        {"sweep --from 7 --to 10 --count 0", "--count wants a whole number from 1"},
        {"sweep --from 7 --to 80", "--to wants a whole number from 0 to 79"},
        {"sweep --from 7 --to 10 --threshold 5", "--threshold"},
        {"sample --channel 7", "sample needs --count"},
        {"sample --channel 7 --count 3 --interval 50", "--interval wants a whole number from 100"},
        {"arrival --count 5", "arrival needs --route"},
        {"arrival --route 05 --count 5 --size 256", "--size"},
        {"arrival --route 05 --count 5 --channel 7", "arrival does not take --channel"},
        {"transfer --route 05", "transfer needs FILE"},
        {"transfer a.txt b.txt --route 05", "transfer takes no argument \"b.txt\""},
        {"transfer a.txt", "transfer needs --route"},
        {"transfer a.txt --route 0A,,05", "bad route"},
        {"transfer a.txt --route 05 --count 2", "transfer does not take --count"},
        {"transfer a.txt --route 05 --sim-speed 0", "--sim-speed wants a whole number from 1"},
        {"transfer /no/such/file.txt --route 05", "cannot read /no/such/file.txt"},
        {"arrival --route 05 --count 5 --sim-speed 10", "arrival does not take --sim-speed"},
    };
    for (const Case &c : cases) {
        // Names the failing argument string in any failure below it.
        SCOPED_TRACE(c.arguments);
        const CtlParse p = parse(words(c.arguments));
        EXPECT_EQ(p.action, CtlParse::Exit);
        EXPECT_EQ(p.exitCode, kExitUsage);
        EXPECT_TRUE(p.text.contains(QString::fromUtf8(c.says))) << p.text.toStdString();
        EXPECT_TRUE(p.text.startsWith(QStringLiteral("qx7ctl: ")));
        EXPECT_EQ(p.text.count(QLatin1Char('\n')), 1) << "one line";
    }
}

// Help is not a mistake: it exits with kExitDone. Each command must start its own line, indented
// two spaces and followed by a space.
TEST(CtlCommandLine, HelpListsTheCommandsThatExist)
{
    const CtlParse p = parse({QStringLiteral("--help")});
    EXPECT_EQ(p.action, CtlParse::Exit);
    EXPECT_EQ(p.exitCode, kExitDone);
    for (const char *command :
         {"info", "get", "set", "send", "script", "sweep", "sample", "arrival", "transfer"})
        EXPECT_TRUE(p.text.contains(QStringLiteral("\n  %1 ").arg(QLatin1String(command))))
            << command;
    EXPECT_TRUE(p.text.startsWith(QStringLiteral("Usage: qx7ctl [options] COMMAND")));
}

TEST(CtlCommandLine, ReadsWhatEachCommandAsks)
{
    // Global options come before the command and command options after it; the route is given in
    // mixed case.
    CtlParse p = parse(words("--port /dev/ttyUSB0 --baud 115200 --model 5 --csv -o out.csv "
                             "sweep --from 7 --to 46 --duration 600 --route 0a,0B,05"));
    ASSERT_EQ(p.action, CtlParse::Run) << p.text.toStdString();
    const CtlOptions &o = p.options;
    EXPECT_EQ(o.command, CtlCommandKind::Sweep);
    EXPECT_EQ(o.start.port, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(o.start.baudRate, 115200);
    EXPECT_EQ(o.start.model, QStringLiteral("5"));
    EXPECT_EQ(o.format, OutputFormat::Csv);
    EXPECT_EQ(o.outputFile, QStringLiteral("out.csv"));
    EXPECT_EQ(o.fromCh, 7);
    EXPECT_EQ(o.toCh, 46);
    EXPECT_EQ(o.durationS, 600);
    // With --duration given, no sweep count is set.
    EXPECT_FALSE(o.count);
    ASSERT_TRUE(o.route);
    // The route is stored upper-cased; relayCount counts the hops before the destination, 2 here.
    EXPECT_EQ(o.route->routeString, QByteArray("0A,0B,05"));
    EXPECT_EQ(o.route->relayCount, 2);
    // No --threshold given, so this is the default.
    EXPECT_EQ(o.threshold, -100);

    // A port path with a directory part is made absolute against the current directory; a bare
    // name is kept as given.
    p = parse(words("--port build/run/qx7-b info"));
    EXPECT_EQ(p.options.start.port,
              QDir::current().absoluteFilePath(QStringLiteral("build/run/qx7-b")));
    p = parse(words("--port ttyUSB1 info"));
    EXPECT_EQ(p.options.start.port, QStringLiteral("ttyUSB1"));

    // Neither --count nor --duration: one sweep.
    p = parse(words("sweep --from 7 --to 7"));
    EXPECT_EQ(p.options.count, 1) << "one sweep unless more are asked for";

    // A bare get reads six default codes; codes given on the command line are upper-cased.
    p = parse(words("get"));
    EXPECT_EQ(p.options.codes, (QList<QByteArray>{"UI", "GI", "EI", "DI", "RT", "CH"}));
    p = parse(words("get --route 05 sn vr"));
    EXPECT_EQ(p.options.codes, (QList<QByteArray>{"SN", "VR"}));

    // Each send line is one argument, so "@MD CD" keeps its space. Half-width katakana become one
    // byte each (0xB1, 0xB2 here); "漢字" has no such form and is refused above.
    p = parse({QStringLiteral("send"), QStringLiteral("@MD CD"), QStringLiteral("@DT02ｱｲ")});
    ASSERT_EQ(p.action, CtlParse::Run) << p.text.toStdString();
    EXPECT_EQ(p.options.lines, (QList<QByteArray>{"@MD CD", "@DT02\xB1\xB2"}));

    // Sample's default interval is 100 ms, which is also the smallest accepted (50 is refused
    // above).
    p = parse(words("sample --channel 19 --count 3"));
    EXPECT_EQ(p.options.intervalMs, 100);
    // Arrival sets no interval and uses a packet size of 10.
    p = parse(words("arrival --route 0A --count 20"));
    EXPECT_FALSE(p.options.intervalMs) << "the round trip decides";
    EXPECT_EQ(p.options.packetSize, 10);
}

// Channel limits are not known while parsing, so every case here must parse to Run. Only
// checkAgainstModel, given the selected model, reports a channel outside it.
TEST(CtlCommandLine, ChecksChannelsAgainstTheModel)
{
    ChannelPlan plan;
    const QStringList models = plan.FillModelList(QStringLiteral("All"));
    ASSERT_TRUE(plan.SelectModel(4)); // QX7-USB 429MHz: channels 7 to 46
    const TCurrentModel model = plan.CurrentModel();
    struct Case
    {
        const char *arguments;
        // An empty string marks an input that fits the model.
        const char *says; ///< empty when all fits
    };
    // CH is hex: 2E is channel 46, the band's last, and 2F is 47, one past it.
    const Case cases[] = {
        {"sweep --from 7 --to 46", ""},
        {"sweep --from 6 --to 46", "--from 6 is not a channel of QX7-USB 429MHz (7 to 46)"},
        {"sweep --from 7 --to 47", "--to 47"},
        {"sample --channel 50 --count 1", "--channel 50"},
        {"set CH=2E", ""},
        {"set CH=2F", "CH=2F is not a channel of QX7-USB 429MHz (07 to 2E in hex)"},
        {"get CH", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        const CtlParse p = parse(words(c.arguments));
        ASSERT_EQ(p.action, CtlParse::Run);
        const QString problem = p.options.checkAgainstModel(&model, models, QStringLiteral("All"));
        EXPECT_EQ(problem.isEmpty(), *c.says == 0) << problem.toStdString();
        // Only the start of the message is compared; the rest is not checked.
        if (*c.says != 0) {
            EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.says))) << problem.toStdString();
        }
    }
    // Without a model, sweep cannot be checked and says so; get CH needs no model at all.
    const CtlParse sweep = parse(words("sweep --from 7 --to 46"));
    EXPECT_TRUE(sweep.options.checkAgainstModel(nullptr, models, QStringLiteral("All"))
                    .startsWith(QStringLiteral("sweep needs the model (--model); the list")));
    EXPECT_TRUE(parse(words("get CH")).options.checkAgainstModel(nullptr, models, {}).isEmpty());
    // Sweep only measures, so a receive-only model is no problem for it.
    ASSERT_TRUE(plan.SelectModel(models.indexOf(QStringLiteral("QX7-R      429MHz"))));
    const TCurrentModel receiver = plan.CurrentModel();
    EXPECT_TRUE(sweep.options.checkAgainstModel(&receiver, models, {}).isEmpty())
        << "a receive-only model measures";
}

// The transfer file is read while parsing, so size and picture errors come out as usage errors.
// QX7_SAMPLE_PICTURE names a real JPEG.
TEST(CtlCommandLine, TransferTakesWhatTheTransferPageOpens)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile sample(QStringLiteral(QX7_SAMPLE_PICTURE));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray picture = sample.readAll();
    // Exactly 20000 bytes are taken; the "large" cases add one byte and are refused.
    const QByteArray largest(20000, 'x');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *says; ///< empty: taken
        bool picture;
    };
    // A picture needs a .jpg or .jpeg extension in any case and JPEG content. A JPEG under another
    // name goes as a plain file, and text under .jpg is refused.
    const Case cases[] = {
        {"note.txt", "hello", "", false},
        {"largest.txt", largest, "", false},
        {"photo.JPG", picture, "", true},
        {"photo.jpeg", picture, "", true},
        // Only the extension makes a picture: a JPEG under another name goes as a file.
        {"photo.bin", picture, "", false},
        {"empty.txt", {}, "is empty: there is nothing to send", false},
        {"large.txt", largest + 'x', "holds more than 20000 bytes", false},
        {"large.jpg", largest + 'x', "holds more than 20000 bytes", false},
        {"fake.jpg", "hello", "is not a JPEG picture", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const CtlParse p = parse({QStringLiteral("transfer"), path, QStringLiteral("--route"),
                                  QStringLiteral("0a,0b,05")});
        // Refusals name the file's path right after "qx7ctl: ", on one line.
        if (*c.says != 0) {
            EXPECT_EQ(p.action, CtlParse::Exit);
            EXPECT_EQ(p.exitCode, kExitUsage);
            EXPECT_TRUE(
                p.text.startsWith(QStringLiteral("qx7ctl: %1 %2").arg(path, QLatin1String(c.says))))
                << p.text.toStdString();
            EXPECT_EQ(p.text.count(QLatin1Char('\n')), 1) << "one line";
            continue;
        }
        ASSERT_EQ(p.action, CtlParse::Run) << p.text.toStdString();
        EXPECT_EQ(p.options.transferFile, c.bytes);
        EXPECT_EQ(p.options.transferPicture, c.picture);
        ASSERT_TRUE(p.options.route);
        EXPECT_EQ(p.options.route->routeString, QByteArray("0A,0B,05"));
        // No --sim-speed given, so the speed is 1.
        EXPECT_EQ(p.options.simSpeed, 1);
    }

    // A model that only receives cannot send it.
    const QString note = dir.filePath(QStringLiteral("note.txt"));
    const CtlParse p =
        parse({QStringLiteral("transfer"), note, QStringLiteral("--route"), QStringLiteral("05"),
               QStringLiteral("--sim-speed"), QStringLiteral("50")});
    ASSERT_EQ(p.action, CtlParse::Run) << p.text.toStdString();
    EXPECT_EQ(p.options.simSpeed, 50);
    ChannelPlan plan;
    const QStringList models = plan.FillModelList(QStringLiteral("All"));
    // Unlike sweep, a transfer with no model is not refused.
    EXPECT_TRUE(p.options.checkAgainstModel(nullptr, models, {}).isEmpty());
    struct Model
    {
        const char *name;
        const char *says;
    };
    // The second member is the whole expected message: empty where the model can send.
    const Model checks[] = {
        {"QX7-R      429MHz", "the model QX7-R 429MHz only receives: it cannot send a transfer"},
        {"QX7-USB    429MHz", ""},
    };
    for (const Model &m : checks) {
        SCOPED_TRACE(m.name);
        const qsizetype index = models.indexOf(QString::fromLatin1(m.name));
        ASSERT_GE(index, 0);
        ASSERT_TRUE(plan.SelectModel(int(index)));
        const TCurrentModel model = plan.CurrentModel();
        EXPECT_EQ(p.options.checkAgainstModel(&model, models, {}), QString::fromLatin1(m.says));
    }
}

// Route text: spaces around hops are trimmed and hex is upper-cased. A trailing comma is kept and
// still counts the hops before it as relays. At most ten relays, two hex digits per hop, and no
// "00" anywhere.
TEST(CtlRoute, ReadsTheRouteAsThePanelBuildsIt)
{
    struct Case
    {
        const char *text;
        const char *route; ///< nullptr: refused
        int relays;
    };
    const Case cases[] = {
        {"05", "05", 0},
        {"0a,0b,05", "0A,0B,05", 2},
        {" 0A , 0B ,05 ", "0A,0B,05", 2},
        {"0A,0B,", "0A,0B,", 2},
        {"0A,0B,0C,0D,0E,0F,10,11,12,13,14", "0A,0B,0C,0D,0E,0F,10,11,12,13,14", 10},
        {"0A,0B,0C,0D,0E,0F,10,11,12,13,", "0A,0B,0C,0D,0E,0F,10,11,12,13,", 10},
        {"0A,0B,0C,0D,0E,0F,10,11,12,13,14,15", nullptr, 0},
        {"", nullptr, 0},
        {",", nullptr, 0},
        {"0A,,05", nullptr, 0},
        {"00", nullptr, 0},
        {"0A,00,05", nullptr, 0},
        {"5", nullptr, 0},
        {"005", nullptr, 0},
        {"0G", nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto route = parseRouteText(QString::fromLatin1(c.text));
        ASSERT_EQ(route.has_value(), c.route != nullptr);
        if (route) {
            EXPECT_EQ(route->routeString, QByteArray(c.route));
            EXPECT_EQ(route->relayCount, c.relays);
        }
    }
}

// parseWrite builds the line the device is sent: "@", the code, then the value (UI also gets
// ",A55A"). tookEffect compares that write with the value read back afterwards.
TEST(CtlParameters, WritesAsThePanelAndJudgesTheReadBack)
{
    struct Case
    {
        const char *assignment;
        const char *line;
        const char *readBack;
        bool took;
    };
    // CT=05 counts as taken when ON is read back, while CT=OF needs OF. A route counts only when
    // read back whole, not just its first hop.
    const Case cases[] = {
        {"ch=0a", "@CH0A", "0A", true},
        {"CH=0A", "@CH0A", "07", false},
        {"GI=12", "@GI12", "12", true},
        {"UI=1234", "@UI1234,A55A", "1234", true},
        {"UI=00ff", "@UI00FF,A55A", "00FF", true},
        {"RT=0a,0b,05", "@RT0A,0B,05", "0A,0B,05", true},
        {"RT=0A,0B,05", "@RT0A,0B,05", "0A", false},
        {"RT=na", "@RTNA", "NA", true},
        {"RM=tx", "@RMTX", "TX", true},
        {"RI=ON", "@RION", "OF", false},
        {"CT=05", "@CT05", "ON", true},
        {"CT=OF", "@CTOF", "OF", true},
        {"CT=OF", "@CTOF", "ON", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.assignment);
        QString error;
        const auto write = ctlcodes::parseWrite(QString::fromLatin1(c.assignment), &error);
        ASSERT_TRUE(write) << error.toStdString();
        EXPECT_EQ(write->line, QByteArray(c.line));
        EXPECT_EQ(ctlcodes::tookEffect(*write, c.readBack), c.took);
    }
    // answerValue gives the value after "*CODE=" only for the asked code and only when '=' follows
    // it; isRefusal recognises an "*IR=" answer.
    EXPECT_EQ(ctlcodes::answerValue("*RT=0A,0B,05", "RT"), QByteArray("0A,0B,05"));
    EXPECT_FALSE(ctlcodes::answerValue("*ER=02", "CH"));
    EXPECT_FALSE(ctlcodes::answerValue("*CHX07", "CH"));
    EXPECT_TRUE(ctlcodes::isRefusal("*IR=01"));
}

// Lines are numbered from 1, counting comments and blank lines, which make no steps. CR LF and LF
// endings may mix, keywords ignore case, and quotes around a pattern are optional.
TEST(CtlScript, StepsAndTheirLines)
{
    ScriptFile script;
    ASSERT_TRUE(script.parse(QStringLiteral("# go/no-go\r\n"
                                            "send @CH07\r\n"
                                            "\r\n"
                                            "  expect \"*CH=07\"\r\n"
                                            "send @MD CD\n"
                                            "EXPECT *VR=1? 250\n"
                                            "wait 100\n"
                                            "expect \"*DR=03 A*\" 3000\n")));
    const QList<ScriptFile::Step> &steps = script.steps();
    ASSERT_EQ(steps.size(), 6);
    using Kind = ScriptFile::Step::Kind;
    EXPECT_EQ(steps[0].kind, Kind::Send);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[0].bytes, QByteArray("@CH07"));
    EXPECT_EQ(steps[1].kind, Kind::Expect);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[1].text, QStringLiteral("*CH=07"));
    // An expect without milliseconds waits 1000.
    EXPECT_EQ(steps[1].ms, 1000);
    EXPECT_EQ(steps[2].bytes, QByteArray("@MD CD"));
    EXPECT_EQ(steps[3].text, QStringLiteral("*VR=1?"));
    EXPECT_EQ(steps[3].ms, 250);
    EXPECT_EQ(steps[4].kind, Kind::Wait);
    EXPECT_EQ(steps[4].ms, 100);
    EXPECT_EQ(steps[5].text, QStringLiteral("*DR=03 A*"));

    struct Bad
    {
        const char *text;
        int line;
        const char *says;
    };
    // 3600001 is refused as a wait; -5 is refused too.
    const Bad bad[] = {
        {"send @CH\nsned @EI\n", 2, "unknown step \"sned\""},
        {"send\n", 1, "empty"},
        {"expect\n", 1, "wants a pattern"},
        {"expect \"*CH=07\n", 1, "not closed"},
        {"expect *CH=07 soon\n", 1, "no number"},
        {"expect *CH=07 100 200\n", 1, "after the step"},
        {"wait\n", 1, "wait wants milliseconds"},
        {"wait -5\n", 1, "wait wants milliseconds"},
        {"wait 3600001\n", 1, "wait wants milliseconds"},
    };
    // The same ScriptFile is reused: each failed parse must report its own error line and message.
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.text);
        EXPECT_FALSE(script.parse(QString::fromUtf8(b.text)));
        EXPECT_EQ(script.errorLine(), b.line);
        EXPECT_TRUE(script.error().contains(QString::fromUtf8(b.says)))
            << script.error().toStdString();
    }
}

// A pattern must match the whole line, case-sensitively. "*" matches any run and "?" exactly one
// character. A backslash is no escape, and parentheses and dots are plain characters.
TEST(CtlScript, PatternsMatchWholeLines)
{
    struct Case
    {
        const char *pattern;
        const char *line;
        bool matches;
    };
    const Case cases[] = {
        {"*CH=07", "*CH=07", true},         {"*CH=07", "*CH=070", false}, // the whole line
        {"\\*CH=07", "*CH=07", false},      {"CH=07", "*CH=07", false},
        {"*CH=??", "*CH=1F", true},         {"*CH=??", "*CH=1", false},
        {"*RT=0A,*", "*RT=0A,0B,05", true}, {"*DR=03 (a)", "*DR=03 (a)", true},
        {"*DR=03.b", "*DR=03xb", false},    {"*dr=03", "*DR=03", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " / " << c.line);
        EXPECT_EQ(ScriptFile::matches(QString::fromLatin1(c.pattern), QString::fromLatin1(c.line)),
                  c.matches);
    }
}

// One set of columns and rows is written as CSV and as JSON. Each output is read back by a parser
// separate from the writer.
TEST(CtlRows, CsvAndJsonReadBackWhole)
{
    const QList<RowWriter::Column> columns = {{QStringLiteral("time"), 29},
                                              {QStringLiteral("text"), 8},
                                              {QStringLiteral("level"), 4},
                                              {QStringLiteral("over"), 0}};
    const QList<QList<QJsonValue>> rows = {
        {QStringLiteral("2026-12-12T21:30:30.123+09:00"), QStringLiteral("*RT=0A,0B,05"), -45.0,
         QJsonArray{12, 19}},
        {QStringLiteral("2026-12-12T21:30:31.000+09:00"), QStringLiteral("say \"hi\""), 87.5,
         QJsonValue()},
    };

    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    RowWriter csvWriter(OutputFormat::Csv, &csv);
    ASSERT_TRUE(csvWriter.setColumns(columns));
    for (const auto &row : rows)
        ASSERT_TRUE(csvWriter.writeRow(row));
    // readCsv refuses a last record without CR LF, so a row cut short fails here.
    const auto records = test::readCsv(csv.data());
    ASSERT_TRUE(records) << csv.data().toStdString();
    ASSERT_EQ(records->size(), 3);
    EXPECT_EQ(records->at(0), (QStringList{"time", "text", "level", "over"}));
    // -45.0 is written as "-45", an array as its items joined by spaces, and a null as an empty
    // field. The quoted text comes back with its quotes restored.
    EXPECT_EQ(records->at(1),
              (QStringList{"2026-12-12T21:30:30.123+09:00", "*RT=0A,0B,05", "-45", "12 19"}));
    EXPECT_EQ(records->at(2),
              (QStringList{"2026-12-12T21:30:31.000+09:00", "say \"hi\"", "87.5", ""}));

    QBuffer json;
    json.open(QIODevice::WriteOnly);
    RowWriter jsonWriter(OutputFormat::Json, &json);
    ASSERT_TRUE(jsonWriter.setColumns(columns));
    for (const auto &row : rows)
        ASSERT_TRUE(jsonWriter.writeRow(row));
    // JSON output is one object per line, each ending in '\n', so splitting leaves an empty last
    // piece.
    const QList<QByteArray> lines = json.data().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.last().isEmpty());
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first.value(QStringLiteral("text")).toString(), QStringLiteral("*RT=0A,0B,05"));
    EXPECT_EQ(first.value(QStringLiteral("level")).toInt(), -45);
    EXPECT_EQ(first.value(QStringLiteral("over")).toArray(), (QJsonArray{12, 19}));
    EXPECT_TRUE(lines[0].startsWith("{\"time\":\"2026-12-12T21:30:30.123+09:00\",\"text\""))
        << "members keep the columns' order";
    // A null cell stays a JSON null.
    EXPECT_TRUE(QJsonDocument::fromJson(lines[1]).object().value(QStringLiteral("over")).isNull());

    QBuffer document;
    document.open(QIODevice::WriteOnly);
    // writeDocument needs no columns: it writes one object, in the order given, on a single line.
    RowWriter documentWriter(OutputFormat::Json, &document);
    ASSERT_TRUE(documentWriter.writeDocument({{QStringLiteral("CH"), QStringLiteral("07")},
                                              {QStringLiteral("RT"), QStringLiteral("NA")}}));
    EXPECT_EQ(document.data(), QByteArray("{\"CH\":\"07\",\"RT\":\"NA\"}\n"));
}

// Writes to /dev/full fail as on a full disk. The header is written by setColumns, so that is
// where the failure shows, with a reason in errorString.
TEST(CtlRows, AFileThatCannotTakeARowSaysWhy)
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no /dev/full";
    RowWriter writer(OutputFormat::Csv, &full);
    EXPECT_FALSE(writer.setColumns({{QStringLiteral("time"), 0}}));
    EXPECT_FALSE(writer.errorString().isEmpty());
}

} // namespace
} // namespace qx7
