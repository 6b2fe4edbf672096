/*
 * Table-driven unit tests pin down, to the byte, the texts that the link-test helpers build: the
 * arrival-rate figure, packet and route-test commands, channel-change commands for each target,
 * the route-test verdict, and the remote test-data, reset and signal/noise commands with their
 * level lines. Each case feeds fixed numbers or route strings, so a change in any format shows up
 * as a single failing row.
 */
#include "tools/arrivalrate.h"
#include "tools/channelchange.h"
#include "tools/remotecommands.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace qx7 {
namespace {

TEST(ArrivalRate, OneWayFigureAgainstTheWholeRun)
{
    // Every expected figure here equals 100 - (packets - echoes) × 50 / packets. For example, 7
    // packets and 3 echoes give 100 - 4 × 50 / 7 = 71.4285714285714. Whole results show no decimal
    // point, and the rest keep 15 significant digits.
    const struct
    {
        int packets;
        int echoes;
        const char *shown;
    } cases[] = {
        {10, 10, "100"},
        {10, 9, "95"},
        {10, 1, "55"}, // the first echo of a run is measured against all ten
        {1, 2, "150"}, // a late echo of the round-trip measurement is not clamped away
        {1, 1, "100"},
        {20, 19, "97.5"},
        {3, 1, "66.6666666666667"},
        {7, 3, "71.4285714285714"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(arrivalRateText(c.packets, c.echoes), QLatin1String(c.shown))
            << c.packets << " packets, " << c.echoes << " echoes";
}

TEST(ArrivalRate, PacketCommands)
{
    // A packet command is "@CP" followed by the text byte for byte, and the route goes after a
    // "/". An empty route still leaves the "/".
    const QByteArray cmd = packetCommand(QStringLiteral("0APPPPPPPPPP"));
    EXPECT_EQ(cmd, "@CP0APPPPPPPPPP");
    EXPECT_EQ(packetCommandWithRoute(cmd, "0A,1F"), "@CP0APPPPPPPPPP/0A,1F");
    EXPECT_EQ(packetCommandWithRoute(cmd, ""), "@CP0APPPPPPPPPP/") << "no route set";
    // A character above 0x7F still becomes exactly one byte, not a multi-byte encoding.
    EXPECT_EQ(packetCommand(QString::fromLatin1("01\xE9")), "@CP01\xE9") << "one byte per char";
}

TEST(ChannelChange, CommandOfEveryButton)
{
    // The number after "@DT" matches the length of the embedded command before its route marker:
    // "@CH0A" has 5 characters, giving DT05, and "@CH0A/W" has 7, giving DT07. The Source target
    // sends the bare command, "/F" addresses every station, and "/C" addresses the destination.
    const struct
    {
        ChannelTarget target;
        bool permanent;
        const char *route;
        const char *expected;
    } cases[] = {
        {ChannelTarget::Source, false, "0A,1F", "@CH0A"},
        {ChannelTarget::Source, true, "0A,1F", "@CH0A/W"},
        {ChannelTarget::AllStations, false, "0A,1F", "@DT05@CH0A/F0A,1F"},
        {ChannelTarget::AllStations, true, "0A,1F", "@DT07@CH0A/W/F0A,1F"},
        {ChannelTarget::Destination, false, "0A,1F", "@DT05@CH0A/C0A,1F"},
        {ChannelTarget::Destination, true, "0A,1F", "@DT07@CH0A/W/C0A,1F"},
        {ChannelTarget::AllStations, false, "", "@DT05@CH0A/F"},
        {ChannelTarget::Destination, true, "", "@DT07@CH0A/W/C"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(channelChangeCommand(c.target, 0x0A, c.permanent, c.route), c.expected);
    // The channel is written as two upper-case hex digits: 20 becomes "14".
    EXPECT_EQ(channelChangeCommand(ChannelTarget::Destination, 20, false, "05"), "@DT05@CH14/C05");
}

TEST(ChannelChange, RouteTestDataAndCommand)
{
    // A fixed seed makes the 100 blocks repeatable. Across them, the characters after the "FF"
    // must reach exactly '!' at the low end and '}' at the high end.
    QRandomGenerator random(7);
    int lowest = 255;
    int highest = 0;
    QString data;
    for (int block = 0; block < 100; ++block) {
        data = routeTestData(random);
        ASSERT_EQ(data.size(), 2 + kRouteTestLength);
        ASSERT_TRUE(data.startsWith(QLatin1String("FF")));
        for (const QChar c : QStringView(data).sliced(2)) {
            lowest = std::min(lowest, int(c.unicode()));
            highest = std::max(highest, int(c.unicode()));
        }
    }
    EXPECT_EQ(lowest, '!');
    EXPECT_EQ(highest, '}');

    const QByteArray cmd = routeTestCommand(data, "0A,1F");
    // The command is "@CP" (3), "FF" (2), the 255 data characters, "/" and the 5-character route.
    // So the data after "FF" is 255 long.
    EXPECT_EQ(cmd.size(), 5 + 255 + 1 + 5);
    EXPECT_TRUE(cmd.startsWith("@CPFF"));
    EXPECT_EQ(cmd.sliced(5, 255), data.sliced(2).toLatin1());
    EXPECT_TRUE(cmd.endsWith("/0A,1F"));
    // With no route, the data's last characters are followed directly by "/".
    EXPECT_TRUE(routeTestCommand(data, "").endsWith(data.right(3).toLatin1() + "/"));
}

TEST(ChannelChange, RouteTestJudgement)
{
    QRandomGenerator random(11);
    const QString data = routeTestData(random);
    const QByteArray echo = data.sliced(2).toLatin1();

    EXPECT_TRUE(routeTestPassed(echo, data));
    // Bytes past the first 255 of the echo are ignored.
    QByteArray buffer = echo + QByteArray(1, 'x');
    EXPECT_TRUE(routeTestPassed(buffer, data)) << "only the first 255 bytes count";

    for (const int at : {0, 128, 254}) {
        QByteArray changed = echo;
        // Swapping between '!' and '"' always changes the byte, whatever it was.
        changed[at] = changed[at] == '!' ? '"' : '!';
        EXPECT_FALSE(routeTestPassed(changed, data)) << "character " << at << " changed";
    }
    // An echo one byte short fails, and so does a comparison against other data or an empty
    // string.
    EXPECT_FALSE(routeTestPassed(echo.first(254), data));
    EXPECT_FALSE(routeTestPassed(echo, QStringLiteral("0APPPPPPPPPP")))
        << "the generator was used since the test";
    EXPECT_FALSE(routeTestPassed(echo, QString()));
}

TEST(RemoteCommands, CommandTexts)
{
    // The seconds become one hex byte of seconds / 10, truncated and clamped to 0..255. So 15
    // gives 01, 2550 gives FF, 9999 gives FF, and -10 gives 00.
    const struct
    {
        int seconds;
        const char *expected;
    } testData[] = {
        {100, "@DT05@CT0A/C0A,1F"},  {0, "@DT05@CT00/C0A,1F"},    {15, "@DT05@CT01/C0A,1F"},
        {2550, "@DT05@CTFF/C0A,1F"}, {9999, "@DT05@CTFF/C0A,1F"}, {-10, "@DT05@CT00/C0A,1F"},
    };
    for (const auto &c : testData)
        EXPECT_EQ(destinationTestDataCommand(c.seconds, "0A,1F"), c.expected) << c.seconds << " s";
    EXPECT_EQ(destinationTestDataCommand(100, ""), "@DT05@CT0A/C");

    EXPECT_EQ(destinationResetCommand("05"), "@DT03@SR/C05");
    EXPECT_EQ(destinationResetCommand(""), "@DT03@SR/C");
    EXPECT_EQ(signalNoiseQuery("0A,1F"), "@CR/0A,1F");
    EXPECT_EQ(signalNoiseQuery(""), "@CR/");
}

TEST(RemoteCommands, LevelLines)
{
    // "3C5A" splits into signal 0x3C = 60 and noise 0x5A = 90, both shown as negative dBm. The
    // noise line of this pair has two spaces after the colon.
    const auto levels = parseSignalNoise("3C5A\r\n");
    ASSERT_TRUE(levels.has_value());
    EXPECT_EQ(signalNoiseLines(*levels),
              QStringLiteral(">Signal level: -60dBm\r\n>Noise level:  -90dBm\r\n"));
    EXPECT_EQ(parseSignalNoise("3c5a").value().noise, 0x5A) << "either case";
    EXPECT_EQ(parseSignalNoise("0000").value().signal, 0);

    // Parsing needs four hex digits at the start: a non-hex digit, three digits, an empty answer
    // or a leading space or sign all fail.
    for (const char *bad : {"3G5A", "3C5", "", " 3C5", "+3C5"})
        EXPECT_FALSE(parseSignalNoise(bad).has_value()) << bad;

    EXPECT_EQ(sourceNoiseLine(0x48), QStringLiteral(">Noise level: -72dBm\r\n"));
    EXPECT_EQ(sourceNoiseLine(0x5A), QStringLiteral(">Noise level: -90dBm\r\n"));
    // A zero level prints as "0dBm" with no minus sign.
    EXPECT_EQ(sourceNoiseLine(0), QStringLiteral(">Noise level: 0dBm\r\n"));
}

} // namespace
} // namespace qx7
