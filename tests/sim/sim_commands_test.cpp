// What one simulated station answers its own PC, read byte for byte from the far end
// of its pseudo-terminal.

#include "bytesprinter.h"
#include "ptyclient.h"
#include "simfixture.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace qx7::test;

namespace {

class SimCommands : public ::testing::Test
{
protected:
    // The simulator is started before the PTY for port A is opened, because the port's path comes
    // from the running simulator. An ASSERT failing here ends the test before its body runs, and
    // TearDown still stops the process.
    void SetUp() override
    {
        ensureCoreApplication();
        ASSERT_TRUE(sim.start(options())) << sim.errorString().toStdString();
        ASSERT_TRUE(a.open(sim.portPath(QStringLiteral("A"))));
    }

    // A false result from stop() fails the test even when the test's own checks passed, so a
    // simulator that crashes or exits badly is always reported.
    void TearDown() override { EXPECT_TRUE(sim.stop()) << "qx7sim ended badly"; }

    // Start options for every test in this fixture; the default SimStart is used unless a derived
    // fixture overrides this.
    virtual SimStart options() const { return {}; }

    SimFixture sim;
    PtyClient a;
};

TEST_F(SimCommands, AnswersThePortOpenSequence)
{
    // Port A is station 01 in the default network, and the later expectations depend on that
    // station's values.
    EXPECT_EQ(sim.stationOf(QStringLiteral("A")), QStringLiteral("01"));
    // Three commands are sent in one write. Each must still get its own answer, in the order the
    // commands were sent.
    ASSERT_TRUE(a.write("@MDCD\r\n@CH\r\n@EI\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*MD=CD\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*CH=07\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*EI=01\r\n"));
    EXPECT_EQ(a.request("@SG00"), QByteArray("*SG=00\r\n"));
    EXPECT_EQ(a.request("@SG10"), QByteArray("*SG=10\r\n"));
}

TEST_F(SimCommands, WritesAndReadsEveryParameter)
{
    // Each row holds a write command, the answer it should give, and a bare read command. The read
    // must give the same answer, so every write is checked to stick. The rows also check that hex
    // is accepted in lower case and answered in upper case, and that a space after the command
    // name is allowed.
    const struct
    {
        const char *write;
        const char *answer;
        const char *read;
    } cases[] = {
        {"@UI12ab,A55A", "*UI=12AB\r\n", "@UI"}, {"@GI3C", "*GI=3C\r\n", "@GI"},
        {"@EI21", "*EI=21\r\n", "@EI"},          {"@DI22", "*DI=22\r\n", "@DI"},
        {"@CH2E", "*CH=2E\r\n", "@CH"},          {"@RT0a,0B,", "*RT=0A,0B,\r\n", "@RT"},
        {"@RTNA", "*RT=NA\r\n", "@RT"},          {"@RMTX", "*RM=TX\r\n", "@RM"},
        {"@BR96", "*BR=96\r\n", "@BR"},          {"@PBEV", "*PB=EV\r\n", "@PB"},
        {"@SB02", "*SB=02\r\n", "@SB"},          {"@TC0A", "*TC=0A\r\n", "@TC"},
        {"@TB20", "*TB=20\r\n", "@TB"},          {"@RION", "*RI=ON\r\n", "@RI"},
        {"@SION", "*SI=ON\r\n", "@SI"},          {"@RRON", "*RR=ON\r\n", "@RR"},
        {"@RROF", "*RR=OF\r\n", "@RR"},          {"@PW03", "*PW=03\r\n", "@PW"},
        {"@RC05", "*RC=05\r\n", "@RC"},          {"@BP7F", "*BP=7F\r\n", "@BP"},
        {"@CTON", "*CT=ON\r\n", "@CT"},          {"@CTOF", "*CT=OF\r\n", "@CT"},
        {"@MD CD", "*MD=CD\r\n", "@MD"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.write);
        EXPECT_EQ(a.request(c.write), QByteArray(c.answer));
        EXPECT_EQ(a.request(c.read), QByteArray(c.answer));
    }

    const struct
    {
        const char *read;
        const char *answer;
    } readOnly[] = {{"@VR", "*VR=12\r\n"}, {"@SN", "*SN=2C\r\n"}, {"@CS", "*CS=EN\r\n"}};
    for (const auto &c : readOnly)
        EXPECT_EQ(a.request(c.read), QByteArray(c.answer)) << c.read;
    // RA is the magnitude of the channel's noise floor; RS the level above -140 dBm.
    const QByteArray ra = a.request("@RA");
    const QByteArray rs = a.request("@RS");
    ASSERT_EQ(ra.size(), 8);
    ASSERT_EQ(rs.size(), 8);
    EXPECT_EQ(ra.mid(4, 2).toInt(nullptr, 16) + rs.mid(4, 2).toInt(nullptr, 16), 140);
}

TEST_F(SimCommands, RefusesUnknownCommandsAndBadValues)
{
    // The first two rows give ER=01, an unknown command name or a line without '@'. Most other
    // rows give ER=02, a value out of range or not hex. A user ID without the confirming second
    // field, or with the wrong one, gives ER=03.
    const struct
    {
        const char *command;
        const char *answer;
    } cases[] = {
        {"@XY", "*ER=01\r\n"},       {"CH", "*ER=01\r\n"},           {"@CH06", "*ER=02\r\n"},
        {"@CH2F", "*ER=02\r\n"},     {"@CHZZ", "*ER=02\r\n"},        {"@EI00", "*ER=02\r\n"},
        {"@MDXX", "*ER=02\r\n"},     {"@BR11", "*ER=02\r\n"},        {"@SB03", "*ER=02\r\n"},
        {"@PW04", "*ER=02\r\n"},     {"@RT0A,,05", "*ER=02\r\n"},    {"@VR13", "*ER=02\r\n"},
        {"@RA50", "*ER=02\r\n"},     {"@PR1", "*ER=02\r\n"},         {"@CH/W", "*ER=02\r\n"},
        {"@UI1234", "*ER=03\r\n"},   {"@UI1234,0000", "*ER=03\r\n"}, {"@UIXYZW,A55A", "*ER=02\r\n"},
        {"@DT00", "*ER=02\r\n"},     {"@DT02AB/X05", "*ER=02\r\n"},  {"@DT02AB/R0G", "*ER=02\r\n"},
        {"@CP02ABxx", "*ER=02\r\n"}, {"@CKQ05", "*ER=02\r\n"},       {"@CR05", "*ER=02\r\n"},
        {"@SR1", "*ER=02\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(a.request(c.command), QByteArray(c.answer)) << c.command;
    // Any row above that changed a value would show up here, since UI and CH must still hold their
    // defaults.
    EXPECT_EQ(a.request("@UI"), QByteArray("*UI=0000\r\n")) << "refused writes change nothing";
    EXPECT_EQ(a.request("@CH"), QByteArray("*CH=07\r\n"));
}

TEST_F(SimCommands, KeepsPermanentValuesInEepromAcrossRestartAndInitialisation)
{
    // Without the /W suffix only the working value changes, so the EEPROM copy of CH stays at 07.
    // With /W, in either case, the EEPROM is written as well.
    EXPECT_EQ(a.request("@CH0A"), QByteArray("*CH=0A\r\n"));
    EXPECT_EQ(a.request("@GI05/W"), QByteArray("*GI=05\r\n"));
    EXPECT_EQ(a.request("@DI33/w"), QByteArray("*DI=33\r\n"));
    EXPECT_EQ(sim.stateValue("01", "ee.ch"), QByteArray("07"));
    EXPECT_EQ(sim.stateValue("01", "ee.gi"), QByteArray("05"));

    // After SR restarts the station, every value is reloaded from the EEPROM. CH therefore loses
    // its unsaved 0A, while GI and DI keep their saved values.
    EXPECT_EQ(a.request("@SR"), QByteArray("*SR=00\r\n"));
    EXPECT_EQ(a.request("@CH"), QByteArray("*CH=07\r\n")) << "not kept: back to the EEPROM";
    EXPECT_EQ(a.request("@GI"), QByteArray("*GI=05\r\n"));
    EXPECT_EQ(a.request("@DI"), QByteArray("*DI=33\r\n"));

    // IZ resets the permanent values and their EEPROM copies: GI goes to 00 and DI to 01. The
    // version reported by VR is left as it was.
    EXPECT_EQ(a.request("@IZ"), QByteArray("*IZ=00\r\n"));
    EXPECT_EQ(a.request("@GI"), QByteArray("*GI=00\r\n"));
    EXPECT_EQ(a.request("@DI"), QByteArray("*DI=01\r\n"));
    EXPECT_EQ(sim.stateValue("01", "ee.di"), QByteArray("01"));
    EXPECT_EQ(a.request("@VR"), QByteArray("*VR=12\r\n")) << "the identity survives";
}

TEST_F(SimCommands, SettingsImageHoldsEveryFieldAtItsOffset)
{
    // All these settings are written first, so that each field can be found in the one image read
    // afterwards.
    for (const char *command : {"@UI4321,A55A", "@CH2E", "@GI3C", "@EI21", "@DI22", "@RION",
                                "@RT0A,1F,20", "@BR96", "@PBOD", "@SB02", "@TC0A", "@TB20", "@CTON",
                                "@RMTX", "@SION", "@RRON", "@ECOF", "@PW02"}) {
        ASSERT_TRUE(a.request(command).startsWith('*')) << command;
    }
    const QByteArray frame = a.request("@PR");
    // The "69" after "*PR=" is the image length in hex, 0x69 = 105 bytes. The full frame is 6 +
    // 105 + 2 = 113 bytes, the size the paced test below relies on.
    ASSERT_TRUE(frame.startsWith("*PR=69")) << "105 bytes";
    ASSERT_TRUE(frame.endsWith("\r\n"));
    // The image starts right after the six characters "*PR=69".
    const QByteArray image = frame.mid(6, 0x69);
    ASSERT_EQ(image.size(), 0x69);
    // Each row gives a field's offset in the image and the text it must hold there. The route set
    // by RT is padded with zeros to a fixed width, and the firmware text is padded with spaces.
    const struct
    {
        int offset;
        const char *text;
    } fields[] = {
        {2, "4321"},
        {8, "2E"},
        {10, "3C"},
        {12, "21"},
        {14, "22"},
        {19, "1"},
        {22, "0A1F200000000000000000"},
        {46, "96"},
        {48, "02"},
        {50, "02"},
        {54, "00"},
        {56, "0A"},
        {58, "20"},
        {60, "01"},
        {62, "01"},
        {66, "A00012C"},
        {75, "QX-7 FIRMWARE VER 1.2   "},
    };
    for (const auto &f : fields) {
        const QByteArray text(f.text);
        EXPECT_EQ(image.mid(f.offset, text.size()), text) << "offset " << f.offset;
    }
}

TEST_F(SimCommands, DataModesPassBytesThroughAndReturnOnTheEscapeLine)
{
    PtyClient b;
    ASSERT_TRUE(b.open(sim.portPath(QStringLiteral("B"))));
    // Station A's route is set before the mode changes, so that its data goes out to B's station.
    ASSERT_TRUE(a.request("@RT0A,0B,05").startsWith("*RT="));
    for (const char *mode : {"TX", "BI"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(a.request(QByteArray("@MD ") + mode), "*MD=" + QByteArray(mode) + "\r\n");
        EXPECT_EQ(b.request(QByteArray("@MD") + mode), "*MD=" + QByteArray(mode) + "\r\n");

        // The data includes text shaped like an answer ("*DR=03\r\n"). In a data mode it must
        // reach B byte for byte and not be taken as a command.
        const QByteArray data("hello *DR=03\r\n", 14);
        ASSERT_TRUE(a.write(data));
        EXPECT_EQ(b.readUntil("\r\n", 5000), data) << "passed on unchanged";

        // These bytes include a NUL, 0xFF, '*' and a lone CR, and they are sent only in BI mode.
        const QByteArray binary("\x00\xFF*\r", 4);
        if (QByteArray(mode) == "BI") {
            ASSERT_TRUE(a.write(binary));
            EXPECT_EQ(b.readUntil("\r", 5000), binary);
        }

        // The "@MD CD" line works as the escape back to command mode on both sides, with or
        // without the space. The CH request then shows that A takes commands again.
        ASSERT_TRUE(a.write("@MD CD\r\n"));
        EXPECT_EQ(a.readResponse(), QByteArray("*MD=CD\r\n"));
        ASSERT_TRUE(b.write("@MDCD\r\n"));
        EXPECT_EQ(b.readResponse(), QByteArray("*MD=CD\r\n"));
        EXPECT_EQ(a.request("@CH"), QByteArray("*CH=07\r\n")) << "commands again";
    }
}

TEST_F(SimCommands, IncompleteCommandIsDroppedAfterTheInputWait)
{
    // TC sets the input wait. The @DT line below announces more data bytes than it sends, so it
    // stays unfinished until that wait ends and ER=05 comes back. The 3000 ms read timeout is
    // there to outlast the wait.
    EXPECT_EQ(a.request("@TC01"), QByteArray("*TC=01\r\n"));
    ASSERT_TRUE(a.write("@DT05AB\r\n"));
    EXPECT_EQ(a.readResponse(3000), QByteArray("*ER=05\r\n"));
    EXPECT_EQ(a.request("@CH"), QByteArray("*CH=07\r\n"));

    // The EC answer itself comes back without an echo. From then on each command line is echoed
    // ahead of its answer.
    EXPECT_EQ(a.request("@ECON"), QByteArray("*EC=ON\r\n")) << "echo from the answer on";
    EXPECT_EQ(a.request("@CH"), QByteArray("@CH\r\n*CH=07\r\n"));
}

TEST_F(SimCommands, DeviceServerGreetsAndSetsThePin)
{
    ASSERT_NE(sim.deviceServerPort(), 0);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.deviceServerPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // The lambda collects exactly n bytes across TCP segments. It stops early after any 5 s wait
    // in which no data comes, so a missing reply makes the check fail instead of hanging the test.
    auto read = [&](int n) {
        QByteArray got;
        while (got.size() < n && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(5000)))
            got += socket.read(n - got.size());
        return got;
    };
    EXPECT_EQ(read(6), QByteArray("\x1A\x01\x00\x00\x00\x00", 6));

    // One nine-byte request is sent in two writes of 4 and 5 bytes. The server must put it back
    // together before it answers, and the station's pins state then reads 00000002.
    socket.write(QByteArray("\x1B\x02\x00\x00", 4));
    socket.write(QByteArray("\x00\x02\x00\x00\x00", 5));
    EXPECT_EQ(read(5), QByteArray("\x9B\x02\x00\x00\x00", 5)) << "a packet split in two";
    EXPECT_EQ(sim.stateValue("01", "pins"), QByteArray("00000002"));

    socket.write(QByteArray("\x1B\x02\x00\x00\x00\x00\x00\x00\x00", 9));
    EXPECT_EQ(read(5), QByteArray("\x9B\x00\x00\x00\x00", 5));
    // A request whose first byte the server does not know gets its own five-byte answer.
    socket.write(QByteArray("\x42\x02\x00\x00\x00\x02\x00\x00\x00", 9));
    EXPECT_EQ(read(5), QByteArray("\xFF\x00\x00\x00\x00", 5)) << "unknown request";
}

TEST_F(SimCommands, AnswersToThePcCanBeLostOrGarbled)
{
    // "pcdrop 01 1" drops exactly one answer to station 01's PC. The 300 ms read sees nothing, and
    // the next request is answered normally.
    ASSERT_EQ(sim.control("pcdrop 01 1"), QByteArray("ok"));
    ASSERT_TRUE(a.write("@CH\r\n"));
    EXPECT_EQ(a.readFor(300), QByteArray()) << "the answer is lost";
    EXPECT_EQ(a.request("@CH"), QByteArray("*CH=07\r\n")) << "only one";

    // "pcgarble 01 2" garbles the next two answers. For each one, the XOR with the clean answer is
    // taken byte by byte and its set bits are counted. Exactly one bit must be flipped, and the
    // length and line end must stay the same.
    ASSERT_EQ(sim.control("pcgarble 01 2"), QByteArray("ok"));
    for (const char *command : {"@DI", "@EI"}) {
        const QByteArray clean = command == QByteArrayView("@DI") ? "*DI=05\r\n" : "*EI=01\r\n";
        const QByteArray garbled = a.request(command);
        ASSERT_EQ(garbled.size(), clean.size()) << command;
        EXPECT_TRUE(garbled.endsWith("\r\n")) << "the line end stays";
        int bits = 0;
        for (qsizetype i = 0; i < clean.size(); ++i)
            bits += qPopulationCount(quint8(garbled.at(i) ^ clean.at(i)));
        EXPECT_EQ(bits, 1) << command;
    }
    EXPECT_EQ(a.request("@CH"), QByteArray("*CH=07\r\n"));
    // Station 77 is not in the network, so the control command is refused with an "error:" reply.
    EXPECT_TRUE(sim.control("pcdrop 77").startsWith("error:"));
}

// Starts a separate paced simulator at the given speed and switches port A to BR12. It then times
// the 113-byte settings image. Any failed step returns -1, so the expectations on the result fail.
qint64 settingsImageMs(double speed)
{
    SimFixture sim;
    SimStart start;
    start.pacing = true;
    start.speed = speed;
    PtyClient a;
    if (!sim.start(start) || !a.open(sim.portPath(QStringLiteral("A"))) ||
        a.request("@BR12") != "*BR=12\r\n")
        return -1;
    QElapsedTimer clock;
    clock.start();
    const QByteArray frame = a.request("@PR");
    const qint64 elapsed = clock.elapsed();
    return frame.size() == 113 && sim.stop() ? elapsed : -1;
}

TEST(SimPacedCommands, AnswersArriveAtTheSerialRateTimesTheSpeed)
{
    ensureCoreApplication();
    // 1200 bit/s at ten bits a character: 120 characters a second.
    const qint64 fullTime = settingsImageMs(1.0);
    // At full speed, 113 * 1000 / 120 is 941 ms. The 20 ms margin allows for rounding in the
    // timer, so the answer must take at least 921 ms.
    EXPECT_GE(fullTime, 113 * 1000 / 120 - 20);
    const qint64 fourTimes = settingsImageMs(4.0);
    // Four times the speed means 480 characters a second, so 113 * 1000 / 480 is 235 ms, less the
    // same 20 ms margin.
    EXPECT_GE(fourTimes, 113 * 1000 / 480 - 20);
    EXPECT_LT(fourTimes, fullTime);
}

TEST(SimProcess, TakesControlCommandsOnALocalSocket)
{
    ensureCoreApplication();
    SimFixture sim;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("control"));
    SimStart start;
    // --control names the local socket on which control commands are taken, and --jitter sets the
    // jitter for every station.
    start.extraArguments = {QStringLiteral("--control"), path, QStringLiteral("--jitter"),
                            QStringLiteral("4")};
    ASSERT_TRUE(sim.start(start)) << sim.errorString().toStdString();
    QLocalSocket socket;
    socket.connectToServer(path);
    ASSERT_TRUE(socket.waitForConnected(5000));
    // Both commands go out in one write, and the loop reads until two newline-ended replies have
    // come in. The station is given in lower case ("0b") and reported in upper case in the reply.
    socket.write("stations\nstate 0b\n");
    QByteArray replies;
    while (replies.count('\n') < 2 && socket.waitForReadyRead(5000))
        replies += socket.readAll();
    const QList<QByteArray> lines = replies.split('\n');
    EXPECT_EQ(lines.value(0), QByteArray("ok 01 02 03 0A 0B 05"));
    EXPECT_TRUE(lines.value(1).startsWith("ok id=0B ")) << lines.value(1).constData();
    EXPECT_TRUE(lines.value(1).contains(" jitter=4 ")) << "every station's";
    EXPECT_TRUE(sim.stop());
}

TEST(SimProcess, RefusesBadStartsWithAMessage)
{
    ensureCoreApplication();
    SimFixture sim;
    SimStart unknownPort;
    unknownPort.extraArguments = {QStringLiteral("--link"), QStringLiteral("Z=/tmp/x")};
    // Each start is refused: port Z is unknown, the network file does not exist, and a jitter of
    // 21 is above the limit of 20.
    EXPECT_FALSE(sim.start(unknownPort));
    SimStart missingFile;
    missingFile.networkFile = QStringLiteral("/nonexistent/net.ini");
    EXPECT_FALSE(sim.start(missingFile));
    SimStart tooMuchJitter;
    tooMuchJitter.extraArguments = {QStringLiteral("--jitter"), QStringLiteral("21")};
    EXPECT_FALSE(sim.start(tooMuchJitter));
}

} // namespace
