// The simulated air: routing, acknowledgements, remote commands, queries of the
// destination, training boards, busy channels, air time and injected faults, seen from
// the PCs at both ends of the built-in network (A at 01; B at 05 behind relays 0A, 0B).

#include "bytesprinter.h"
#include "ptyclient.h"
#include "simfixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace qx7::test;

namespace {

constexpr int kQuietMs = 400; // long enough for any answer at the fixture's speed

// Drops the six bytes of "*DR=NN" and the final CR LF: "*DR=02OK\r\n" (10 bytes) gives "OK", and
// anything shorter than 8 bytes gives an empty array.
QByteArray payloadOf(const QByteArray &frame)
{
    // "*DR=" NN data CR LF
    return frame.size() >= 8 ? frame.mid(6, frame.size() - 8) : QByteArray();
}

// A carried command takes effect inside the simulator some time after the *DT answer, so the state
// is polled every 10 ms for up to 5 s; false means it never showed up.
bool waitForState(SimFixture &sim, const QByteArray &station, const QByteArray &key,
                  const QByteArray &value)
{
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (sim.stateValue(station, key) == value)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// Starts the simulator with options() and opens the serial ports of PC A and PC B; subclasses
// change only options().
class SimAir : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        // An ASSERT in SetUp ends the test before any of its requests are sent.
        ASSERT_TRUE(sim.start(options())) << sim.errorString().toStdString();
        ASSERT_TRUE(a.open(sim.portPath(QStringLiteral("A"))));
        ASSERT_TRUE(b.open(sim.portPath(QStringLiteral("B"))));
    }

    // stop reports whether the simulator process ended well, so a crash during a test shows as a
    // failure.
    void TearDown() override { EXPECT_TRUE(sim.stop()) << "qx7sim ended badly"; }

    virtual SimStart options() const { return {}; }

    SimFixture sim;
    PtyClient a;
    PtyClient b;
};

TEST_F(SimAir, DeliversDataAlongTheGivenRouteOrTheRouteRegister)
{
    // NN counts the data bytes in hex: "05" for HELLO, "07" for the seven bytes of the binary
    // payload below.
    EXPECT_EQ(a.request("@DT05HELLO/R0A,0B,05"), QByteArray("*DT=05\r\n"));
    EXPECT_EQ(b.readResponse(), QByteArray("*DR=05HELLO\r\n"));

    // The length is given so the NUL byte stays part of the data; CR LF, '*' and "/R" inside it
    // must not end the frame or be read as a route.
    const QByteArray binary("*\r\n/R\x00\xFF", 7);
    // Written whole, with the closing CR LF, so the command ends exactly after the route.
    ASSERT_TRUE(a.write("@DT07" + binary + "/R0A,0B,05\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DT=07\r\n"));
    EXPECT_EQ(b.readResponse(), "*DR=07" + binary + "\r\n") << "any byte is data";

    // With no route and an empty route register, 01 sends straight to 05, which is out of its
    // range.
    EXPECT_EQ(a.request("@DT05HELLO"), QByteArray("*DT=05\r\n"));
    EXPECT_EQ(b.readFor(kQuietMs), QByteArray()) << "01 does not hear 05 directly";

    ASSERT_EQ(a.request("@RT0A,0B,05"), QByteArray("*RT=0A,0B,05\r\n"));
    // With the register set, both a missing route and an empty "/R" use it.
    for (const char *command : {"@DT03ABC", "@DT03ABC/R"}) {
        EXPECT_EQ(a.request(command), QByteArray("*DT=03\r\n"));
        EXPECT_EQ(b.readResponse(), QByteArray("*DR=03ABC\r\n")) << command;
    }
    ASSERT_EQ(a.request("@RTNA"), QByteArray("*RT=NA\r\n"));
    EXPECT_EQ(a.request("@DT02XY/R0A,0B,"), QByteArray("*DT=02\r\n"));
    EXPECT_EQ(b.readResponse(), QByteArray("*DR=02XY\r\n")) << "trailing comma: on to DI 05";
}

TEST_F(SimAir, AcknowledgesWhenAskedUnlessAckIsWithheld)
{
    EXPECT_EQ(a.request("@DT05HELLO/A0A,0B,05"), QByteArray("*DT=05\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=00\r\n"));
    EXPECT_EQ(b.readResponse(), QByteArray("*DR=05HELLO\r\n"));

    // Withholds the acknowledgement of the next frame only; the third send is acknowledged again.
    ASSERT_EQ(sim.control("noack 05 1"), QByteArray("ok"));
    EXPECT_EQ(a.request("@DT05HELLO/A0A,0B,05"), QByteArray("*DT=05\r\n"));
    EXPECT_EQ(b.readResponse(), QByteArray("*DR=05HELLO\r\n"));
    EXPECT_EQ(a.readFor(kQuietMs), QByteArray());

    EXPECT_EQ(a.request("@DT02OK/A0A,0B,05"), QByteArray("*DT=02\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=00\r\n")) << "only one withheld";
}

TEST_F(SimAir, RunsCarriedCommandsAtTheDestinationOrAtEveryStation)
{
    // /C runs the carried command at 05 alone: its working channel changes, its EEPROM value
    // (ee.ch) stays 07, and relay 0B keeps 07.
    EXPECT_EQ(a.request("@DT05@CH09/C0A,0B,05"), QByteArray("*DT=05\r\n"));
    EXPECT_TRUE(waitForState(sim, "05", "ch", "09"));
    EXPECT_EQ(sim.stateValue("05", "ee.ch"), QByteArray("07"));
    EXPECT_EQ(sim.stateValue("0B", "ch"), QByteArray("07"));
    EXPECT_EQ(b.readFor(kQuietMs), QByteArray()) << "the answer stays in the module";

    // With /W/F the command reaches 01, 0A and 0B, working value and EEPROM alike; the echo that
    // follows shows the whole route now on channel 0A.
    EXPECT_EQ(a.request("@DT07@CH0A/W/F0A,0B"), QByteArray("*DT=07\r\n"));
    EXPECT_TRUE(waitForState(sim, "0B", "ch", "0A"));
    for (const char *station : {"01", "0A", "0B"}) {
        EXPECT_EQ(sim.stateValue(station, "ch"), QByteArray("0A")) << station;
        EXPECT_EQ(sim.stateValue(station, "ee.ch"), QByteArray("0A")) << station;
    }
    EXPECT_EQ(sim.stateValue("02", "ch"), QByteArray("07")) << "not on the route";
    EXPECT_EQ(a.request("@CP02OK/0A,0B"), QByteArray("*CP=02\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=02OK\r\n")) << "the route moved as a whole";

    // TC10 changes 0A only in memory; SR then makes it reload the 32 it has stored.
    EXPECT_EQ(a.request("@DT05@TC10/C0A"), QByteArray("*DT=05\r\n"));
    EXPECT_TRUE(waitForState(sim, "0A", "tc", "10"));
    EXPECT_EQ(a.request("@DT03@SR/C0A"), QByteArray("*DT=03\r\n"));
    EXPECT_TRUE(waitForState(sim, "0A", "tc", "32")) << "restarted from its EEPROM";
}

TEST_F(SimAir, DestinationEchoesAndAnswersQueries)
{
    EXPECT_EQ(a.request("@CP05HELLO/0A,0B,05"), QByteArray("*CP=05\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=05HELLO\r\n"));

    QByteArray data;
    // 255 printable bytes from 33 to 125 in steps of 7 modulo 93; the ASSERT makes sure a '/' sits
    // inside the data.
    for (int i = 0; i < 255; ++i)
        data.append(char(33 + (i * 7) % 93));
    ASSERT_TRUE(data.contains('/'));
    ASSERT_TRUE(a.write("@CPFF" + data + "/0A,0B,05\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*CP=FF\r\n"));
    EXPECT_EQ(a.readResponse(), "*DR=FF" + data + "\r\n");

    EXPECT_EQ(a.request("@CK/Q0A,0B,05"), QByteArray("*CK=00\r\n"));
    const QByteArray remote = a.readResponse();
    const QByteArray local = b.request("@PR");
    // "69" is the byte count in hex, 105, as "05" is for HELLO; the payload is compared with the
    // reply 05 gives its own PC to @PR.
    ASSERT_TRUE(remote.startsWith("*DR=69"));
    EXPECT_EQ(remote.mid(6), local.mid(6)) << "the same image as 05 gives its own PC";
    EXPECT_EQ(remote.mid(6 + 12, 2), QByteArray("05"));
    EXPECT_EQ(remote.mid(6 + 66, 7), QByteArray("A000131"));

    // Characters 4 and 5 of "*RA=XX\r\n" are the hex noise level 05 measures.
    const QByteArray noise = b.request("@RA").mid(4, 2);
    EXPECT_EQ(a.request("@CR/0A,0B,05"), QByteArray("*CR=00\r\n"));
    // Levels come back as the hex of the dBm magnitude: 0x42 is 66; after the changes below, 0x50
    // is 80 and 0x64 is 100.
    EXPECT_EQ(a.readResponse(), "*DR=0442" + noise + "\r\n") << "0B heard at -66 dBm";
    ASSERT_EQ(sim.control("level 0B 05 -80"), QByteArray("ok"));
    ASSERT_EQ(sim.control("noise 7 -100"), QByteArray("ok"));
    EXPECT_EQ(a.request("@CR/0A,0B,05"), QByteArray("*CR=00\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=045064\r\n"));
    // A also sits on channel 7, so it now reads the same -100 dBm noise, 0x64.
    EXPECT_EQ(a.request("@RA"), QByteArray("*RA=64\r\n"));
}

TEST_F(SimAir, SourceSettingsShapeWhatItsPcReceives)
{
    const QByteArray echo("@CP05HELLO/0A,0B,05");
    ASSERT_EQ(a.request("@SION"), QByteArray("*SI=ON\r\n"));
    EXPECT_EQ(a.request(echo), QByteArray("*CP=05\r\n"));
    // With SI on, the frame becomes *DS= and carries the level of the last hop heard, 0x44 = 68.
    EXPECT_EQ(a.readResponse(), QByteArray("*DS=4405HELLO\r\n")) << "0A heard at -68 dBm";

    ASSERT_EQ(a.request("@SIOF"), QByteArray("*SI=OF\r\n"));
    ASSERT_EQ(a.request("@RION"), QByteArray("*RI=ON\r\n"));
    EXPECT_EQ(a.request(echo), QByteArray("*CP=05\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=05HELLO\r\n"));
    // With RI on, the *DR frame is followed by *DC, which carries the route back: 0B, 0A, 01.
    EXPECT_EQ(a.readResponse(), QByteArray("*DC=020B05,0B,0A,01\r\n"));

    ASSERT_EQ(a.request("@RIOF"), QByteArray("*RI=OF\r\n"));
    ASSERT_EQ(a.request("@RMTX"), QByteArray("*RM=TX\r\n"));
    EXPECT_EQ(a.request(echo), QByteArray("*CP=05\r\n"));
    // In TX mode only the bytes of the data arrive, with no header and no CR LF.
    EXPECT_EQ(a.readUntil("HELLO", 5000), QByteArray("HELLO"));
    EXPECT_EQ(a.readFor(kQuietMs), QByteArray()) << "no frame, no line end";

    // With RR on, 05 keeps the reverse of the route it was reached by, as @RT then shows.
    ASSERT_EQ(b.request("@RRON"), QByteArray("*RR=ON\r\n"));
    EXPECT_EQ(a.request("@DT01X/R0A,0B,05"), QByteArray("*DT=01\r\n"));
    EXPECT_EQ(b.readResponse(), QByteArray("*DR=01X\r\n"));
    EXPECT_EQ(b.request("@RT"), QByteArray("*RT=0B,0A,01\r\n")) << "the way back";
}

TEST_F(SimAir, StationsHearOnlyTheirOwnChannelGroupAndUser)
{
    const QByteArray echo("@CP02OK/0A");
    // Each change cuts A off from 02; @SR reloads the stored settings, which the change never
    // wrote, and the echo works again.
    for (const char *change : {"@CH08", "@GI01", "@UI0001,A55A", "@EIFF"}) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(a.request(change).startsWith("*"));
        EXPECT_EQ(a.request(echo), QByteArray("*CP=02\r\n"));
        EXPECT_EQ(a.readFor(kQuietMs), QByteArray());
        ASSERT_EQ(a.request("@SR"), QByteArray("*SR=00\r\n"));
        EXPECT_EQ(a.request(echo), QByteArray("*CP=02\r\n"));
        EXPECT_EQ(a.readResponse(), QByteArray("*DR=02OK\r\n"));
    }
}

TEST_F(SimAir, ContinuousTestDataIsHeardOnTheChannel)
{
    const QByteArray quiet = a.request("@RA");
    // Guards against A's quiet reading already being the value it reads from 0A.
    ASSERT_NE(quiet, QByteArray("*RA=44\r\n"));
    EXPECT_EQ(a.request("@DT05@CTON/C0A"), QByteArray("*DT=05\r\n"));
    EXPECT_TRUE(waitForState(sim, "0A", "emitting", "yes"));
    EXPECT_EQ(a.request("@RA"), QByteArray("*RA=44\r\n")) << "0A heard at -68 dBm";
    EXPECT_EQ(a.request("@DT05@CTOF/C0A"), QByteArray("*DT=05\r\n"));
    EXPECT_TRUE(waitForState(sim, "0A", "emitting", "no"));
    EXPECT_EQ(a.request("@RA"), quiet);

    // Two units of ten seconds, divided by the fixture's speed.
    EXPECT_EQ(a.request("@DT05@CT02/C0A"), QByteArray("*DT=05\r\n"));
    EXPECT_TRUE(waitForState(sim, "0A", "emitting", "yes"));
    EXPECT_TRUE(waitForState(sim, "0A", "emitting", "no"));
    EXPECT_EQ(sim.stateValue("0A", "ct"), QByteArray("02"));
}

TEST_F(SimAir, TrainingBoardsAnswerPolls)
{
    // Station 02 gets a board whose inputs read FE, 128 (0x80) and 16 (0x10); the poll returns
    // these after the bytes 04 01.
    ASSERT_EQ(sim.control("board 02 FE 128 16"), QByteArray("ok"));
    EXPECT_EQ(a.request("@DI02"), QByteArray("*DI=02\r\n"));
    EXPECT_EQ(a.request("@DT01\x7E"), QByteArray("*DT=01\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=05\x04\x01\xFE\x80\x10\r\n"));
    // The data byte of the poll, 0x7E, becomes the board's outputs.
    EXPECT_EQ(sim.stateValue("02", "outputs"), QByteArray("7E"));

    EXPECT_EQ(a.request("@DI03"), QByteArray("*DI=03\r\n"));
    EXPECT_EQ(a.request("@DT01\xFF"), QByteArray("*DT=01\r\n"));
    const QByteArray reply = a.readResponse();
    // A default board at 03 also answers with five bytes: 6 + 5 + CR LF = 13.
    ASSERT_EQ(reply.size(), 13);
    EXPECT_EQ(reply.left(8), QByteArray("*DR=05\x04\x02"));

    // 05 carries the PC of B and takes no board.
    EXPECT_TRUE(sim.control("board 05 FE 1 1").startsWith("error:"));
    EXPECT_EQ(sim.control("board 02 auto"), QByteArray("ok"));
    auto poll = [&] {
        a.request("@DT01\xFF");
        return a.readResponse();
    };
    const QByteArray before = poll();
    QThread::msleep(500);
    const QByteArray after = poll();
    ASSERT_EQ(after.size(), 13);
    // In auto mode, bytes 9 and 10 of the reply (the last two inputs) change within half a second.
    EXPECT_NE(after.mid(9, 2), before.mid(9, 2)) << "the analogue values move";
}

TEST_F(SimAir, BusyChannelRefusesTransmission)
{
    // Channel numbers are hex: "13" is channel 19.
    EXPECT_EQ(a.request("@CH13"), QByteArray("*CH=13\r\n")) << "the jammed channel";
    EXPECT_EQ(a.request("@CS"), QByteArray("*CS=DI\r\n"));
    // *IR=01 refuses the send, and nothing goes on the air.
    EXPECT_EQ(a.request("@DT05HELLO/R0A,0B,05"), QByteArray("*IR=01\r\n"));
    // 0x2D is 45: the jammed channel reads -45 dBm.
    EXPECT_EQ(a.request("@RA"), QByteArray("*RA=2D\r\n"));

    EXPECT_EQ(a.request("@CH07"), QByteArray("*CH=07\r\n"));
    ASSERT_EQ(sim.control("jam 7 on"), QByteArray("ok"));
    EXPECT_EQ(a.request("@CP01X/0A"), QByteArray("*IR=01\r\n"));
    ASSERT_EQ(sim.control("jam 7 off"), QByteArray("ok"));
    EXPECT_EQ(a.request("@CP01X/0A"), QByteArray("*CP=01\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=01X\r\n"));
}

TEST_F(SimAir, InjectedFaultsHitTheNamedLink)
{
    const QByteArray echo("@CP14ABCDEFGHIJKLMNOPQRST/0A,0B,05");
    const QByteArray clean("*DR=14ABCDEFGHIJKLMNOPQRST\r\n");

    // Drops exactly one frame on the 0A-to-0B link, so the second echo comes through whole.
    ASSERT_EQ(sim.control("drop 0A 0B 1"), QByteArray("ok"));
    EXPECT_EQ(a.request(echo), QByteArray("*CP=14\r\n"));
    EXPECT_EQ(a.readFor(kQuietMs), QByteArray());
    EXPECT_EQ(a.request(echo), QByteArray("*CP=14\r\n"));
    EXPECT_EQ(a.readResponse(), clean);

    // Changes exactly one byte of one frame on the 0B-to-05 link; the count below checks that only
    // one byte differs.
    ASSERT_EQ(sim.control("garble 0B 05 1"), QByteArray("ok"));
    EXPECT_EQ(a.request(echo), QByteArray("*CP=14\r\n"));
    const QByteArray garbled = a.readResponse();
    ASSERT_EQ(garbled.size(), clean.size());
    int differing = 0;
    for (qsizetype i = 0; i < clean.size(); ++i)
        differing += garbled.at(i) != clean.at(i);
    EXPECT_EQ(differing, 1);

    // Faults are counted by the sending station, per neighbour.
    EXPECT_EQ(sim.stateValue("0A", "lost.0B"), QByteArray("1"));
    EXPECT_EQ(sim.stateValue("0B", "garbled.05"), QByteArray("1"));
    EXPECT_EQ(sim.stateValue("05", "garbled.0B"), QByteArray("0")) << "counted one way";

    // A loss of 100 percent stops every frame from 01 to 0A until it is set back to 0.
    ASSERT_EQ(sim.control("loss 01 0A 100"), QByteArray("ok"));
    EXPECT_EQ(a.request(echo), QByteArray("*CP=14\r\n"));
    EXPECT_EQ(a.readFor(kQuietMs), QByteArray());
    ASSERT_EQ(sim.control("loss 01 0A 0"), QByteArray("ok"));
    EXPECT_EQ(a.request(echo), QByteArray("*CP=14\r\n"));
    EXPECT_EQ(a.readResponse(), clean);

    // Each of these is malformed, names stations that are not neighbours, or names an unknown
    // station or command.
    for (const char *bad : {"drop 01 05", "garble 01 0A x", "level 01 0A 5", "loss 01 0A -1",
                            "noise 99 -90", "jam 7 maybe", "state 77", "frobnicate"})
        EXPECT_TRUE(sim.control(bad).startsWith("error:")) << bad;
}

TEST_F(SimAir, TargetedLossesHitTheNthFrameOfOneDirection)
{
    // The second data frame from 01 to 0A is lost, and so is the third acknowledgement from 0A
    // back to 01.
    ASSERT_EQ(sim.control("lose 01 0A data 2"), QByteArray("ok"));
    ASSERT_EQ(sim.control("lose 0A 01 ack 3"), QByteArray("ok"));
    const QByteArray send("@DT02OK/A0A,0B,05");
    const QByteArray data("*DR=02OK\r\n");
    const QByteArray ack("*DR=00\r\n");
    const struct
    {
        bool arrives;
        bool acknowledged;
    } sends[] = {{true, true}, {false, false}, {true, true}, {true, false}, {true, true}};
    for (const auto &c : sends) {
        SCOPED_TRACE(&c - sends + 1);
        ASSERT_EQ(a.request(send), QByteArray("*DT=02\r\n"));
        EXPECT_EQ(c.arrives ? b.readResponse() : b.readFor(kQuietMs),
                  c.arrives ? data : QByteArray());
        EXPECT_EQ(c.acknowledged ? a.readResponse() : a.readFor(kQuietMs),
                  c.acknowledged ? ack : QByteArray());
    }
    const struct
    {
        const char *station;
        const char *key;
        const char *value;
    } counters[] = {
        {"01", "sent.0A", "5"}, {"01", "lost.0A", "1"}, {"0A", "sent.0B", "4"},
        {"0A", "sent.01", "4"}, {"0A", "lost.01", "1"}, {"0B", "lost.0A", "0"},
    };
    for (const auto &c : counters)
        EXPECT_EQ(sim.stateValue(c.station, c.key), QByteArray(c.value))
            << c.station << " " << c.key;

    // Data the other way: an echo's reply is lost, data and acknowledgements pass.
    ASSERT_EQ(sim.control("lose 0A 01 data 1"), QByteArray("ok"));
    ASSERT_EQ(a.request(send), QByteArray("*DT=02\r\n"));
    EXPECT_EQ(b.readResponse(), data);
    EXPECT_EQ(a.readResponse(), ack);
    EXPECT_EQ(a.request("@CP02OK/0A"), QByteArray("*CP=02\r\n"));
    EXPECT_EQ(a.readFor(kQuietMs), QByteArray());
    EXPECT_EQ(a.request("@CP02OK/0A"), QByteArray("*CP=02\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=02OK\r\n"));
}

TEST_F(SimAir, DelayedFrameArrivesAfterOnesSentLater)
{
    // Sends until the channel lets the station (it hears its neighbours pass frames on).
    auto send = [this](QByteArrayView command, const QByteArray &answer) {
        // Retries for as long as the answer is *IR=01 (channel busy), up to 100 times, then checks
        // the last answer.
        QByteArray reply;
        for (int tries = 0; tries < 100; ++tries) {
            reply = a.request(command);
            if (reply != "*IR=01\r\n")
                break;
        }
        EXPECT_EQ(reply, answer) << command.toByteArray().constData();
    };
    // The first data frame on the last hop is held back past the second one.
    ASSERT_EQ(sim.control("delay 0B 05 data 1 20000"), QByteArray("ok"));
    send("@DT02AA/R0A,0B,05", "*DT=02\r\n");
    send("@DT02BB/R0A,0B,05", "*DT=02\r\n");
    EXPECT_EQ(b.readResponse(), QByteArray("*DR=02BB\r\n"));
    EXPECT_EQ(b.readResponse(), QByteArray("*DR=02AA\r\n")) << "held back, not lost";

    // An acknowledgement held back on its way home comes after an echo asked for later.
    ASSERT_EQ(sim.control("delay 0A 01 ack 1 20000"), QByteArray("ok"));
    send("@DT02OK/A0A,0B,05", "*DT=02\r\n");
    EXPECT_EQ(b.readResponse(), QByteArray("*DR=02OK\r\n"));
    send("@CP02EC/0A", "*CP=02\r\n");
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=02EC\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DR=00\r\n"));
    // An acknowledgement that was only held back is not counted as lost.
    EXPECT_EQ(sim.stateValue("0A", "lost.01"), QByteArray("0"));

    // A delay of a frame that is lost is used up with it.
    ASSERT_EQ(sim.control("delay 01 0A data 1 20000"), QByteArray("ok"));
    // The first data frame from 01 to 0A is both delayed and lost; with XX gone, nothing is left
    // to hold YY back.
    ASSERT_EQ(sim.control("lose 01 0A data 1"), QByteArray("ok"));
    send("@DT02XX/R0A,0B,05", "*DT=02\r\n");
    send("@DT02YY/R0A,0B,05", "*DT=02\r\n");
    EXPECT_EQ(b.readResponse(), QByteArray("*DR=02YY\r\n"));

    for (const char *bad :
         {"delay 01 0A data 1", "delay 01 0A data 0 100", "delay 01 05 ack 1 100",
          "delay 01 0A echo 1 100", "delay 01 0A ack 1 0", "delay 01 0A ack 1 3600001"})
        EXPECT_TRUE(sim.control(bad).startsWith("error: usage: delay")) << bad;
    EXPECT_TRUE(sim.control("help").contains("delay A B data|ack K MS"));
}

TEST_F(SimAir, DestinationScanReadsItsOwnFloor)
{
    // Sets 05's own floor on channel 9 to -80 dBm; A is left with its own.
    ASSERT_EQ(sim.control("noise 9 -80 05"), QByteArray("ok"));
    // The state lists 05's floors for the 40 channels from 7 upwards.
    const QList<QByteArray> floors = sim.stateValue("05", "noise").split(',');
    ASSERT_EQ(floors.size(), 40);
    auto scanLevels = [&] {
        EXPECT_EQ(a.request("@CA0A,0B,05"), QByteArray("*CA=00\r\n"));
        QList<int> levels;
        const QByteArray hex = payloadOf(a.readResponse());
        for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
            levels.append(-hex.mid(i, 2).toInt(nullptr, 16));
        return levels;
    };
    const QList<int> levels = scanLevels();
    ASSERT_EQ(levels.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(levels[i], i == 12 ? -45 : floors[i].toInt()) << "channel " << 7 + i;
    EXPECT_EQ(levels[9 - 7], -80);
    ASSERT_EQ(a.request("@CH09"), QByteArray("*CH=09\r\n"));
    EXPECT_NE(a.request("@RA"), QByteArray("*RA=50\r\n")) << "01 keeps its own floor there";
    ASSERT_EQ(a.request("@CH07"), QByteArray("*CH=07\r\n"));

    // With a jitter of 2, each reading stays within 2 dB of the floor, but they cannot all stay
    // the same.
    ASSERT_EQ(sim.control("jitter 05 2"), QByteArray("ok"));
    const QList<int> jittered = scanLevels();
    ASSERT_EQ(jittered.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_LE(std::abs(jittered[i] - levels[i]), 2) << "channel " << 7 + i;
    EXPECT_NE(jittered, levels);
}

// Times a 100-byte echo (0x64) along route; -1 if any answer is wrong or the reply is not back
// within 10 s.
qint64 echoMs(PtyClient &port, const QByteArray &route)
{
    const QByteArray data(100, 'E');
    QElapsedTimer clock;
    clock.start();
    if (!port.write("@CP64" + data + "/" + route + "\r\n") || port.readResponse() != "*CP=64\r\n")
        return -1;
    return port.readResponse(10000) == "*DR=64" + data + "\r\n" ? clock.elapsed() : -1;
}

class SimAirRealTime : public SimAir
{
protected:
    SimStart options() const override
    {
        SimStart start;
        // A speed of 1.0 lets the air run at full time; the other tests use the fixture's default.
        start.speed = 1.0;
        return start;
    }
};

TEST_F(SimAirRealTime, EveryHopTakesTheAirTimeOfThePacket)
{
    // 4800 bit/s; 100 data bytes, 12 bytes of header, two per station of the path.
    const double oneHopMs = (12 + 2 * 2 + 100) * 8 * 1000.0 / 4800;
    const double threeHopMs = (12 + 2 * 4 + 100) * 8 * 1000.0 / 4800;
    const qint64 direct = echoMs(a, "02");
    const qint64 relayed = echoMs(a, "0A,0B,05");
    ASSERT_GT(direct, 0);
    ASSERT_GT(relayed, 0);
    EXPECT_GE(direct, qint64(2 * oneHopMs));
    EXPECT_GE(relayed, qint64(6 * threeHopMs));

    // The second command comes while 01's first packet is still being sent, so it is refused.
    ASSERT_TRUE(a.write("@DT05HELLO/R0A,0B,05\r\n@DT05HELLO/R0A,0B,05\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*DT=05\r\n"));
    EXPECT_EQ(a.readResponse(), QByteArray("*IR=01\r\n")) << "its own packet is still on the air";
}

TEST(SimAirSpeed, SpeedFactorDividesTheAirTime)
{
    ensureCoreApplication();
    SimFixture sim;
    SimStart start;
    start.speed = 20.0;
    ASSERT_TRUE(sim.start(start)) << sim.errorString().toStdString();
    PtyClient a;
    ASSERT_TRUE(a.open(sim.portPath(QStringLiteral("A"))));
    const double threeHopMs = (12 + 2 * 4 + 100) * 8 * 1000.0 / 4800;
    const qint64 relayed = echoMs(a, "0A,0B,05");
    ASSERT_GT(relayed, 0);
    // At 20 times the speed the bound drops to 1200 / 20 = 60 ms, yet the echo must stay under the
    // full 1200 ms.
    EXPECT_GE(relayed, qint64(6 * threeHopMs / 20));
    EXPECT_LT(relayed, qint64(6 * threeHopMs)) << "faster than the air at full time";
    EXPECT_TRUE(sim.stop());
}

// Starts a simulator of its own with the given band and seed, and returns the hex levels of 05's
// scan; any failure gives an empty array.
QByteArray scan(int band, quint64 seed)
{
    SimFixture sim;
    SimStart start;
    start.band = band;
    start.seed = seed;
    if (!sim.start(start))
        return {};
    PtyClient a;
    if (!a.open(sim.portPath(QStringLiteral("A"))) || a.request("@CA0A,0B,05") != "*CA=00\r\n")
        return {};
    const QByteArray levels = payloadOf(a.readResponse());
    return sim.stop() ? levels : QByteArray();
}

TEST(SimAirScan, DestinationScansEveryChannelOfItsBand)
{
    ensureCoreApplication();
    const struct
    {
        int band;
        int hexChars;
    } bands[] = {{429, 80}, {434, 128}, {1216, 38}, {1252, 38}};
    for (const auto &c : bands) {
        SCOPED_TRACE(c.band);
        const QByteArray levels = scan(c.band, 1);
        ASSERT_EQ(levels.size(), c.hexChars);
        for (char ch : levels)
            EXPECT_TRUE(QByteArrayView("0123456789ABCDEF").contains(ch));
        // The built-in network's noisy channel is the fifth above the lowest, the jammed
        // one the twelfth.
        EXPECT_EQ(levels.mid(2 * 5, 2), QByteArray("5C"));
        EXPECT_EQ(levels.mid(2 * 12, 2), QByteArray("2D"));
    }
}

// The same seed gives the same floors from one start to the next; another seed gives different
// ones.
TEST(SimAirScan, NoiseFloorsFollowTheSeed)
{
    ensureCoreApplication();
    const QByteArray first = scan(429, 7);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(scan(429, 7), first);
    EXPECT_NE(scan(429, 8), first);
}

} // namespace
