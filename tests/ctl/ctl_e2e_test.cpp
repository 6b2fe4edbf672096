/*
 * Runs the qx7ctl executable as a child process against a simulated set of stations, then checks
 * its exit code, its standard output and error, the CSV or JSON it writes, and the state the
 * simulator reports for each station afterwards. SetUp starts the simulator and writes a settings
 * file that names station A's port. startCtl then launches the program with that file prepended,
 * and finish waits for it and collects a CtlRun. Most tests loop over a case table, and some start
 * the simulator again for each case before sending it control commands. A pseudoterminal serves as
 * a port where a test needs one that never answers, or needs to show that nothing was written to
 * it.
 */
#include "csvreader.h"
#include "ctlpath.h"
#include "pseudoterminal.h"
#include "simfixture.h"

#include "airmonitor/modeltable.h"
#include "airmonitor/surveycsv.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace qx7 {
namespace {

using test::SimFixture;

// Default limit for finish: a run still going after 60 s is killed and counted as a failure.
constexpr int kRunMs = 60000;
// The built-in network at 429 MHz: channels 7 to 46, 19 jammed (-45 dBm), 12 noisy (-92 dBm).
constexpr int kLowest = 7;
constexpr int kHighest = 46;
// The jammed channel is at index 19 - 7 = 12 in the frequency list, and in column 1 + 12 = 13 of
// each sweep row.
constexpr int kJammed = 19;
// Written the way --model takes it; modelIndex matches it against the simplified table names.
constexpr char kModel[] = "QX7-USB 429MHz";

/// ModelTable index of a model named as qx7ctl's --model takes it.
int modelIndex(const char *name)
{
    // Linear search that compares each table name with its whitespace trimmed and runs collapsed;
    // returns -1 when no name matches.
    for (std::size_t i = 0; i < ModelTable.size(); ++i)
        if (QString::fromLatin1(ModelTable[i].Name).simplified() == QLatin1String(name))
            return int(i);
    return -1;
}

// The result of one qx7ctl run. exitCode stays -1 unless the process exited normally.
struct CtlRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QStringList words(const QString &text)
{
    // Splits on single spaces and drops empty pieces, so doubled or trailing spaces add no empty
    // argument; there is no quoting, so no argument can hold a space. For example, "get ch ei vr"
    // gives four words.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

class CtlEndToEnd : public testing::Test
{
protected:
    // The settings file is written after the simulator starts because it embeds station A's port
    // path, which comes from m_sim.
    void SetUp() override
    {
        test::ensureCoreApplication();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_sim.start()) << m_sim.errorString().toStdString();
        m_settings = m_dir.filePath(QStringLiteral("qx7eval.ini"));
        // With no extra information, the [Information] section holds only destination=All.
        writeSettings({});
    }

    /// A settings file of the test's own: the window's port section names station A.
    void writeSettings(const QByteArray &information)
    {
        QFile ini(m_settings);
        // Truncate makes a second call, as in the LAN test, replace the whole file instead of
        // appending to it.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The caller's bytes land inside [Information], before [ComPort1], so they must be whole
        // CRLF-terminated key=value lines.
        ini.write("[Information]\r\ndestination=All\r\n" + information + "[ComPort1]\r\nPort=" +
                  m_sim.portPath(QStringLiteral("A")).toUtf8() + "\r\nBaudRate=19200\r\n");
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QProcess *startCtl(const QStringList &arguments)
    {
        // Replacing the unique_ptr destroys the previous run's QProcess; the returned pointer
        // stays valid only until the next startCtl.
        m_process = std::make_unique<QProcess>();
        m_process->start(QString::fromUtf8(test::kCtlPath),
                         QStringList{QStringLiteral("--settings"), m_settings} + arguments);
        return m_process.get();
    }

    CtlRun finish(int timeoutMs = kRunMs)
    {
        CtlRun run;
        // On timeout the process is killed and waited for again, so its output can still be read
        // before the failure is recorded.
        if (!m_process->waitForFinished(timeoutMs)) {
            m_process->kill();
            m_process->waitForFinished();
            ADD_FAILURE() << "qx7ctl did not end";
        }
        // A crash or kill gives -1. The signal tests expect 130 and 143, so the program must
        // handle those signals and exit normally.
        run.exitCode = m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
        run.out = m_process->readAllStandardOutput();
        run.err = m_process->readAllStandardError();
        return run;
    }

    /// qx7ctl on station `port` of the simulator.
    CtlRun ctl(const QString &port, const QStringList &arguments)
    {
        // --port follows --settings, so an explicit station port is given alongside the settings
        // file.
        startCtl(QStringList{QStringLiteral("--port"), m_sim.portPath(port)} + arguments);
        return finish();
    }

    // Stations are addressed by their two-digit hex equipment ID, such as "01" or "0A"; keys such
    // as "lost.0A" or "sent.0A" name a counter toward another station.
    QByteArray state(const char *station, const char *key)
    {
        return m_sim.stateValue(station, key);
    }

    SimFixture m_sim;
    QTemporaryDir m_dir;
    QString m_settings;
    std::unique_ptr<QProcess> m_process;
};

QJsonObject document(const CtlRun &run)
{
    QJsonParseError error;
    // A parse failure is reported without stopping the test, and the object comes back empty when
    // the output is not a JSON object.
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    return doc.object();
}

std::optional<QList<QStringList>> csvFile(const QString &path)
{
    QFile file(path);
    // nullopt when the file cannot be opened, for example before qx7ctl has created it; otherwise
    // the result of parsing its bytes.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return test::readCsv(file.readAll());
}

TEST_F(CtlEndToEnd, GetReadsTheLocalAndARemoteStation)
{
    struct Case
    {
        const char *port; ///< nullptr: the settings file's
        const char *arguments;
        QList<std::pair<const char *, const char *>> values;
    };
    // A bare get returns six codes; named codes are accepted in lowercase and answered in
    // uppercase. Routed cases read the station at the end of the route instead of the local one.
    const QList<Case> cases = {
        {"A",
         "get",
         {{"UI", "0000"}, {"GI", "00"}, {"EI", "01"}, {"DI", "05"}, {"RT", "NA"}, {"CH", "07"}}},
        {"B", "get ch ei vr", {{"CH", "07"}, {"EI", "05"}, {"VR", "12"}}},
        {nullptr, "get EI", {{"EI", "01"}}},
        // The settings image of the station at the end of the route; its serial number in
        // decimal after the prefix, as the settings page shows it.
        {"A",
         "get --route 0A,0B,05 EI DI CH SN VR",
         {{"EI", "05"},
          {"DI", "01"},
          {"CH", "07"},
          {"SN", "A305"},
          {"VR", "QX-7 FIRMWARE VER 1.2"}}},
        {"B", "--model 5 get --route 0b,0a,01 EI SN", {{"EI", "01"}, {"SN", "A300"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        // --json goes first, so stdout must be a single JSON object.
        const QStringList arguments =
            QStringList{QStringLiteral("--json")} + words(QString::fromLatin1(c.arguments));
        CtlRun run;
        if (c.port) {
            run = ctl(QString::fromLatin1(c.port), arguments);
        } else {
            startCtl(arguments);
            run = finish();
        }
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QJsonObject doc = document(run);
        // The size check makes get return exactly the requested codes and no others.
        EXPECT_EQ(doc.size(), c.values.size());
        for (const auto &[code, value] : c.values)
            EXPECT_EQ(doc.value(QLatin1String(code)).toString(), QLatin1String(value)) << code;
    }
}

TEST_F(CtlEndToEnd, SetReadsEachValueBack)
{
    const QString out = path(QStringLiteral("set.csv"));
    // -o sends the CSV to a file, so stdout must stay empty; the lowercase "ch" and "0a" show up
    // uppercased in the rows below.
    CtlRun run = ctl(QStringLiteral("A"), words(QStringLiteral("--csv -o %1 set ch=0A GI=12 "
                                                               "RT=0a,0b,05 UI=1234 CT=OF")
                                                    .arg(out)));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    const auto rows = csvFile(out);
    ASSERT_TRUE(rows);
    // A header plus one row per assignment in command-line order: CH, GI, RT, UI, CT. mid(1) drops
    // the time column.
    ASSERT_EQ(rows->size(), 6);
    EXPECT_EQ(rows->at(0), (QStringList{"time", "code", "value", "read_back"}));
    EXPECT_EQ(rows->at(1).mid(1), (QStringList{"CH", "0A", "0A"}));
    EXPECT_EQ(rows->at(3).mid(1), (QStringList{"RT", "0A,0B,05", "0A,0B,05"}));
    EXPECT_EQ(rows->at(4).mid(1), (QStringList{"UI", "1234", "1234"}));
    // The module holds them; the link closed as the port button closes it, so the channel
    // set stays set.
    EXPECT_EQ(state("01", "ch"), "0A");
    EXPECT_EQ(state("01", "gi"), "12");
    EXPECT_EQ(state("01", "rt"), "0A,0B,05");
    EXPECT_EQ(state("01", "ui"), "1234");

    struct Refused
    {
        const char *arguments;
        const char *says;
    };
    // In the first case GI=34 is applied before CH=60 is refused, and the refusal ends the run
    // with exit code 4.
    const Refused refused[] = {
        {"set GI=34 CH=60", "qx7ctl: set CH=60: the module answered *ER=02\n"},
        {"set EI=00", "qx7ctl: set EI=00: the module answered *ER=02\n"},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.arguments);
        run = ctl(QStringLiteral("A"), words(QString::fromLatin1(r.arguments)));
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_EQ(run.err, QByteArray(r.says));
    }
    EXPECT_EQ(state("01", "gi"), "34") << "what took before the refusal stays";
    EXPECT_EQ(state("01", "ch"), "0A");
}

TEST_F(CtlEndToEnd, ScriptsPassOrFailAtTheirLine)
{
    struct Case
    {
        const char *name;
        const char *script;
        int exitCode;
        int rows;
        const char *says; ///< the one line on standard error
    };
    const Case cases[] = {
        {"pass.txt",
         "# go/no-go of a fresh module\n"
         "send @CH\n"
         "expect \"*CH=07\"\n"
         "send @MD CD\n"
         "expect *MD=CD 500\n"
         "wait 50\n"
         "send @CK/Q0A,0B,05\n"
         "expect \"*DR=69*\" 5000\n",
         0, 7, ""},
        {"fail.txt",
         "send @CH\n"
         "expect \"*CH=07\"\n"
         "send @EI\n"
         "expect \"*EI=09\" 300\n"
         "send @VR\n",
         4, 3, "qx7ctl: expect \"*EI=09\" timed out after 300 ms at %1:4\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        QFile script(file);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(c.script);
        script.close();
        const CtlRun run =
            ctl(QStringLiteral("A"), {QStringLiteral("--csv"), QStringLiteral("script"), file});
        EXPECT_EQ(run.exitCode, c.exitCode);
        const QString says = QString::fromLatin1(c.says);
        EXPECT_EQ(QString::fromUtf8(run.err),
                  says.contains(QLatin1String("%1")) ? says.arg(file) : says);
        const auto rows = test::readCsv(run.out);
        ASSERT_TRUE(rows) << run.out.toStdString();
        // Plus one for the header row.
        EXPECT_EQ(rows->size(), c.rows + 1);
        if (c.exitCode == 0) {
            EXPECT_EQ(rows->at(2).mid(1), (QStringList{"3", "expect", "*CH=07"}));
            EXPECT_TRUE(rows->constLast().at(3).startsWith(QStringLiteral("*DR=69")));
        }
    }
}

TEST_F(CtlEndToEnd, SweepsShowTheJammedChannelOverTheThreshold)
{
    struct Case
    {
        const char *name;
        const char *arguments;
        int rows;
    };
    const Case cases[] = {
        {"source", "sweep --from 7 --to 46 --count 2 --threshold -80", 2},
        {"destination", "sweep --from 7 --to 46 --route 0A,0B,05 --threshold -80", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = path(QString::fromLatin1(c.name) + QStringLiteral(".csv"));
        const CtlRun run = ctl(QStringLiteral("A"),
                               QStringList{QStringLiteral("--model"), QString::fromLatin1(kModel),
                                           QStringLiteral("--csv"), QStringLiteral("-o"), out} +
                                   words(QString::fromLatin1(c.arguments)));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << "no progress line where stderr is no terminal";
        const auto rows = csvFile(out);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), c.rows + 1);
        // The survey recorder's file: its header row byte for byte, then time and levels.
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList frequencies =
            surveycsv::frequencies(modelIndex(kModel), kLowest, kHighest);
        // readLine keeps the line ending, so the header must match the recorder's row byte for
        // byte, terminator included.
        EXPECT_EQ(file.readLine(), surveycsv::headerRow(frequencies));
        EXPECT_EQ(frequencies.at(kJammed - kLowest), QStringLiteral("429.4000"));
        const QStringList &header = rows->at(0);
        // One time column plus channels 7 to 46: 1 + 40 = 41.
        ASSERT_EQ(header.size(), 1 + (kHighest - kLowest + 1));
        QDateTime previous;
        for (qsizetype r = 1; r < rows->size(); ++r) {
            const QStringList &row = rows->at(r);
            ASSERT_EQ(row.size(), header.size());
            const QDateTime time = QDateTime::fromString(row.at(0), Qt::ISODateWithMs);
            EXPECT_TRUE(time.isValid()) << row.at(0).toStdString();
            // Timestamps must rise strictly from row to row.
            EXPECT_TRUE(!previous.isValid() || previous < time);
            previous = time;
            for (int ch = kLowest; ch <= kHighest; ++ch) {
                // Only the jammed channel, at -45 dBm, is expected above the -80 threshold; every
                // other level must lie in [-140, -80).
                const int level = row.at(1 + ch - kLowest).toInt();
                if (ch == kJammed)
                    EXPECT_EQ(level, -45) << "over the threshold";
                else
                    EXPECT_TRUE(level >= -140 && level < -80) << ch << ": " << level;
            }
        }
        // Left as the close box leaves it: the module's own channel and equipment ID.
        EXPECT_EQ(state("01", "ch"), "07");
        EXPECT_EQ(state("01", "ei"), "01");
    }
}

TEST_F(CtlEndToEnd, ArrivalCountsWhatTheSimulatorLost)
{
    struct Case
    {
        const char *name;
        QList<QByteArray> control;
        const char *arguments;
        int packets;
        QList<int> lost; ///< packets whose echo does not come; empty: as the simulator counts
    };
    const QList<Case> cases = {
        // Without an interval the round trip comes first: the simulator's first frame.
        {"one packet lost on the way out", {"lose 01 0A data 4"}, "", 6, {3}},
        {"one echo lost on the way back", {"lose 0A 01 data 2"}, "--interval 200", 6, {2}},
        {"a lossy link", {"loss 01 0A 35"}, "--interval 150", 30, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Started again for each case, before that case's loss rules are sent.
        ASSERT_TRUE(m_sim.start());
        for (const QByteArray &command : c.control)
            ASSERT_TRUE(m_sim.control(command).startsWith("ok")) << command.toStdString();
        const CtlRun run =
            ctl(QStringLiteral("A"), words(QStringLiteral("--csv arrival --route 0A --count %1 %2")
                                               .arg(c.packets)
                                               .arg(QString::fromLatin1(c.arguments))));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const auto rows = test::readCsv(run.out);
        ASSERT_TRUE(rows) << run.out.toStdString();
        // One row per packet, plus the header.
        ASSERT_EQ(rows->size(), c.packets + 1);
        EXPECT_EQ(rows->at(0),
                  (QStringList{"time", "packet", "echo", "round_trip_ms", "received", "rate"}));
        QList<int> missing;
        for (int p = 1; p <= c.packets; ++p) {
            const QStringList &row = rows->at(p);
            EXPECT_EQ(row.at(1).toInt(), p);
            // An echo of "0" marks a packet that got no answer, and its round-trip cell must be
            // empty.
            if (row.at(2) == QStringLiteral("0")) {
                missing << p;
                EXPECT_TRUE(row.at(3).isEmpty());
            } else {
                EXPECT_EQ(row.at(2), QStringLiteral("1"));
                EXPECT_GE(row.at(3).toInt(), 0);
            }
        }
        const int received = c.packets - int(missing.size());
        EXPECT_EQ(rows->constLast().at(4).toInt(), received);
        // Each lost packet takes off half of its share. With 6 packets and 1 lost: 100 - 1/6 × 50
        // ≈ 91.67.
        EXPECT_DOUBLE_EQ(rows->constLast().at(5).toDouble(),
                         100.0 - double(c.packets - received) / c.packets * 50.0);
        if (!c.lost.isEmpty()) {
            EXPECT_EQ(missing, c.lost);
        } else {
            // A loss in either direction, outward at 01→0A or on the way back at 0A→01, costs one
            // echo, so the two counters together must equal the missing rows.
            const int dropped = state("01", "lost.0A").toInt() + state("0A", "lost.01").toInt();
            EXPECT_GT(dropped, 0);
            EXPECT_EQ(missing.size(), dropped);
        }
    }
}

TEST_F(CtlEndToEnd, MistakesSendNothing)
{
    // The pseudoterminal stands in for the port; reading it afterwards shows whether any byte was
    // sent.
    test::Pty pty;
    ASSERT_TRUE(pty.isValid());
    QFile badScript(path(QStringLiteral("bad.txt")));
    ASSERT_TRUE(badScript.open(QIODevice::WriteOnly));
    badScript.write("send @CH\nexpect\n");
    badScript.close();
    const QString note = path(QStringLiteral("note.txt"));
    const QString large = path(QStringLiteral("large.txt"));
    const QString fake = path(QStringLiteral("fake.jpg"));
    // note.txt is small, large.txt is one byte over the 20000-byte limit, and fake.jpg has a JPEG
    // name but is not a JPEG.
    for (const auto &[name, bytes] :
         {std::pair{note, QByteArray("hello")}, std::pair{large, QByteArray(20001, 'x')},
          std::pair{fake, QByteArray("hello")}}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    struct Case
    {
        QString arguments;
        QString firstLine;
    };
    const QList<Case> cases = {
        {QStringLiteral("get XX"), QStringLiteral("qx7ctl: \"XX\" is no parameter get can read")},
        {QStringLiteral("--model 5 sweep --from 1 --to 46"),
         QStringLiteral("qx7ctl: --from 1 is not a channel of QX7-USB 429MHz (7 to 46)")},
        {QStringLiteral("--model 5 set CH=30"),
         QStringLiteral("qx7ctl: CH=30 is not a channel of QX7-USB 429MHz (07 to 2E in hex)")},
        {QStringLiteral("sweep --from 7 --to 46"),
         QStringLiteral("qx7ctl: sweep needs the model (--model); the list of region All:")},
        {QStringLiteral("--model 99 info"),
         QStringLiteral("qx7ctl: no model \"99\" in the list of region All:")},
        {QStringLiteral("--model 17 arrival --route 0A,,05 --count 3"),
         QStringLiteral("qx7ctl: bad route \"0A,,05\": up to ten relays and the destination, "
                        "two hex digits each, separated by commas (0A,0B,05)")},
        {QStringLiteral("script ") + badScript.fileName(),
         QStringLiteral("qx7ctl: expect wants a pattern at %1:2").arg(badScript.fileName())},
        {QStringLiteral("--model 9 info"),
         QStringLiteral("qx7ctl: the model QX7-LAN 429MHz reaches its module through a device "
                        "server, and the settings file names none (Information, RemoteAddress)")},
        {QStringLiteral("-o /no/such/folder/out.csv info"),
         QStringLiteral("qx7ctl: cannot write /no/such/folder/out.csv: No such file or "
                        "directory")},
        {QStringLiteral("transfer %1 --route 0A,0B,").arg(path(QStringLiteral("none.txt"))),
         QStringLiteral("qx7ctl: cannot read %1: No such file or directory")
             .arg(path(QStringLiteral("none.txt")))},
        {QStringLiteral("transfer %1 --route 05").arg(large),
         QStringLiteral("qx7ctl: %1 holds more than 20000 bytes: a transfer takes at most 20000")
             .arg(large)},
        {QStringLiteral("transfer %1 --route 05").arg(fake),
         QStringLiteral("qx7ctl: %1 is not a JPEG picture").arg(fake)},
        {QStringLiteral("transfer %1 --route 0A,05,,").arg(note),
         QStringLiteral("qx7ctl: bad route \"0A,05,,\": up to ten relays and the destination, "
                        "two hex digits each, separated by commas (0A,0B,05)")},
        {QStringLiteral("transfer %1").arg(note), QStringLiteral("qx7ctl: transfer needs --route")},
        {QStringLiteral("--model 17 transfer %1 --route 05").arg(note),
         QStringLiteral("qx7ctl: the model QX7-R 429MHz only receives: it cannot send a "
                        "transfer")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.toStdString());
        startCtl(QStringList{QStringLiteral("--port"), pty.slavePath()} + words(c.arguments));
        const CtlRun run = finish();
        // Exit code 2 marks a mistake caught before anything is sent.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // Only the first line is compared, since some messages go on to list the region's models.
        EXPECT_EQ(QString::fromUtf8(run.err).section(QLatin1Char('\n'), 0, 0), c.firstLine);
        // Waiting 100 ms with nothing arriving shows that no command reached the port.
        EXPECT_TRUE(pty.readAvailable(100).isEmpty());
    }
}

TEST_F(CtlEndToEnd, TransferNobodyAcknowledgesStops)
{
    const QString note = path(QStringLiteral("note.txt"));
    QFile file(note);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 600 bytes, which the expected message reports as four packets.
    file.write(QByteArray(600, 'n'));
    file.close();
    struct Case
    {
        const char *name;
        const char *route;
        QByteArray control;
    };
    const Case cases[] = {
        {"no such station at the end of the route", "0A,0B,09", {}},
        {"the destination hears but never acknowledges", "0A,0B,05", "noack 05 100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_sim.start());
        if (!c.control.isEmpty()) {
            ASSERT_TRUE(m_sim.control(c.control).startsWith("ok"));
        }
        // The simulator's air is as many times faster as the acknowledgements are waited
        // for shorter.
        const CtlRun run =
            ctl(QStringLiteral("A"), {QStringLiteral("--model"), QString::fromLatin1(kModel),
                                      QStringLiteral("--csv"), QStringLiteral("transfer"), note,
                                      QStringLiteral("--route"), QString::fromLatin1(c.route),
                                      QStringLiteral("--sim-speed"), QStringLiteral("50")});
        // Exit code 5: the transfer stopped because a packet went unacknowledged.
        EXPECT_EQ(run.exitCode, 5);
        EXPECT_EQ(QString::fromUtf8(run.err),
                  QStringLiteral("qx7ctl: packet 1/4 was not acknowledged along %1, also after 3 "
                                 "resends: the transfer stopped\n")
                      .arg(QLatin1String(c.route)));
        const auto rows = test::readCsv(run.out);
        ASSERT_TRUE(rows) << run.out.toStdString();
        // No packet was acknowledged, so no data row was written.
        EXPECT_EQ(rows->size(), 1) << "the header row alone";
        // The header went out four times, and nothing after it.
        EXPECT_EQ(state("01", "sent.0A"), "4");
    }
}

TEST_F(CtlEndToEnd, LinkFailuresSayWhere)
{
    test::Pty silent;
    ASSERT_TRUE(silent.isValid());
    struct Case
    {
        QString port;
        QString says;
    };
    // Exit code 3 covers both a port that cannot be opened and a port that opens but never
    // answers. The first message is checked only up to the system's error text.
    const QList<Case> cases = {
        {QStringLiteral("/dev/qx7-no-such-port"),
         QStringLiteral("qx7ctl: cannot open /dev/qx7-no-such-port: ")},
        {silent.slavePath(),
         QStringLiteral("qx7ctl: the module on %1 does not answer").arg(silent.slavePath())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.port.toStdString());
        startCtl({QStringLiteral("--port"), c.port, QStringLiteral("info")});
        const CtlRun run = finish();
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(c.says)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << "one line";
    }
}

TEST_F(CtlEndToEnd, ALanModelDrivesItsModeLineThroughTheDeviceServer)
{
    // The device server's address and port go into [Information]; writeSettings rewrites the whole
    // file with them.
    writeSettings("RemoteAddress=127.0.0.1\r\nPortNumber=" +
                  QByteArray::number(m_sim.deviceServerPort()) + "\r\n");
    const CtlRun run = ctl(QStringLiteral("A"), words(QStringLiteral("--model 9 --json info")));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject doc = document(run);
    EXPECT_EQ(doc.value(QStringLiteral("model")).toString(), QStringLiteral("QX7-LAN 429MHz"));
    EXPECT_EQ(doc.value(QStringLiteral("equipment_id")).toString(), QStringLiteral("01"));
    EXPECT_EQ(doc.value(QStringLiteral("firmware")).toString(), QStringLiteral("12"));
    // All pins off shows that the module was left in command mode.
    EXPECT_EQ(state("01", "pins"), "00000000") << "command mode: the data-mode pin is off";
}

TEST_F(CtlEndToEnd, InterruptedSweepPutsTheModuleBackAndLeavesWholeRows)
{
    struct Case
    {
        int signal;
        int exitCode;
        const char *says;
    };
    // Exit codes follow 128 plus the signal number: 2 gives 130, and 15 gives 143.
    const Case cases[] = {{SIGINT, 130, "SIGINT"}, {SIGTERM, 143, "SIGTERM"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        const QString out = path(QStringLiteral("%1.csv").arg(QLatin1String(c.says)));
        QProcess *process = startCtl(
            {QStringLiteral("--port"), m_sim.portPath(QStringLiteral("A")),
             QStringLiteral("--model"), QString::fromLatin1(kModel), QStringLiteral("--csv"),
             QStringLiteral("-o"), out, QStringLiteral("sweep"), QStringLiteral("--from"),
             QString::number(kLowest), QStringLiteral("--to"), QString::number(kHighest),
             QStringLiteral("--count"), QStringLiteral("100000")});
        ASSERT_TRUE(process->waitForStarted());
        // Sweeping: some rows written, the module away from its channel and listening as FF.
        ASSERT_TRUE(test::waitUntil(
            [&] {
                const auto rows = csvFile(out);
                return rows && rows->size() >= 3;
            },
            20000));
        // During a sweep the module listens as FF, away from its own equipment ID.
        EXPECT_EQ(state("01", "ei"), "FF");
        ASSERT_EQ(::kill(pid_t(process->processId()), c.signal), 0);
        const CtlRun run = finish();
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QByteArray("ended by ") + c.says)) << run.err.toStdString();
        // The restore lines reached the module.
        EXPECT_EQ(state("01", "ch"), "07");
        EXPECT_EQ(state("01", "ei"), "01");
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file must end on a row terminator, and every row must be as wide as the header, so
        // no row was cut short.
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        const auto rows = test::readCsv(bytes);
        ASSERT_TRUE(rows) << "the file ends with a whole row";
        for (const QStringList &row : *rows)
            EXPECT_EQ(row.size(), rows->at(0).size());
    }
}

TEST_F(CtlEndToEnd, InterruptedTransferEndsWithWholeRows)
{
    const QString note = path(QStringLiteral("long.txt"));
    QFile file(note);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Exactly 20000 bytes, the largest transfer allowed, so the run lasts long enough to be
    // interrupted.
    file.write(QByteArray(20000, 'n'));
    file.close();
    const QString out = path(QStringLiteral("transfer.csv"));
    QProcess *process =
        startCtl({QStringLiteral("--port"), m_sim.portPath(QStringLiteral("A")),
                  QStringLiteral("--csv"), QStringLiteral("-o"), out, QStringLiteral("transfer"),
                  note, QStringLiteral("--route"), QStringLiteral("0A,0B,05")});
    ASSERT_TRUE(process->waitForStarted());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto rows = csvFile(out);
            // A header plus at least three transfer rows before the signal is sent.
            return rows && rows->size() >= 4;
        },
        20000));
    ASSERT_EQ(::kill(pid_t(process->processId()), SIGINT), 0);
    const CtlRun run = finish();
    EXPECT_EQ(run.exitCode, 130);
    EXPECT_TRUE(run.err.contains("ended by SIGINT")) << run.err.toStdString();
    const auto rows = csvFile(out);
    ASSERT_TRUE(rows) << "the file ends with a whole row";
    // Stopped short of the full row count, and every row still has all five columns.
    EXPECT_LT(rows->size(), 81 + 1) << "stopped before the end";
    for (const QStringList &row : *rows)
        EXPECT_EQ(row.size(), 5);
}

} // namespace
} // namespace qx7
