// The simulator's text-level pieces: route strings, the command-line framing of the
// PC's byte stream, and network files.

#include "bytesprinter.h"
#include "inputframer.h"
#include "networkfile.h"
#include "route.h"

#include <gtest/gtest.h>

using namespace qx7::sim;

namespace {

// One route string and what parsing it must give. The field trailing is set when the text ends
// with a comma, and it is checked against endsAtDestinationId.
struct RouteCase
{
    const char *text;
    bool valid;
    QList<quint8> stations;
    bool trailing;
};

TEST(SimRoute, ParsesRouteStrings)
{
    // A route holds at most eleven stations, or ten followed by a trailing comma. Station 00,
    // empty items, single digits, characters that are not hex, and two IDs with no comma between
    // them are all invalid. An empty string is a valid, empty route.
    const RouteCase cases[] = {
        {"", true, {}, false},
        {"05", true, {0x05}, false},
        {"0A,1F,20", true, {0x0A, 0x1F, 0x20}, false},
        {"0a,1f", true, {0x0A, 0x1F}, false},
        {"0A,", true, {0x0A}, true},
        {"0A,0B,0C,0D,0E,0F,10,11,12,13,14",
         true,
         {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14},
         false},
        {"0A,0B,0C,0D,0E,0F,10,11,12,13,",
         true,
         {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13},
         true},
        {"0A,0B,0C,0D,0E,0F,10,11,12,13,14,15", false, {}, false},
        {"0A,0B,0C,0D,0E,0F,10,11,12,13,14,", false, {}, false},
        {"00", false, {}, false},
        {"0A,,05", false, {}, false},
        {",05", false, {}, false},
        {",", false, {}, false},
        {"5", false, {}, false},
        {"0G", false, {}, false},
        {"0A05", false, {}, false},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.text);
        const auto route = parseRoute(c.text);
        ASSERT_EQ(route.has_value(), c.valid);
        if (!route)
            continue;
        EXPECT_EQ(route->stations, c.stations);
        EXPECT_EQ(route->endsAtDestinationId, c.trailing);
        // A valid route must format back to its text in upper case, so parsing and formatting are
        // checked as a round trip.
        EXPECT_EQ(formatRoute(*route), QByteArray(c.text).toUpper());
    }
}

// Feeds the bytes to the framer one at a time and collects every line that push completes. A line
// still unfinished at the end stays inside the framer.
QList<InputFramer::Line> frame(InputFramer &framer, QByteArrayView bytes)
{
    QList<InputFramer::Line> lines;
    for (char c : bytes) {
        if (auto line = framer.push(c))
            lines.append(*line);
    }
    return lines;
}

TEST(SimInputFramer, CountedDataKeepsLineEndsAndSlashes)
{
    InputFramer framer;
    const QByteArray data("\r\n/A*\n");
    // After @DT06, six data bytes are taken as they are, even CR, LF, '/' and '*'. The line ends
    // only at the CR LF after "/R05". The @cp03 line counts three data bytes ("a\rb"), and a bare
    // CR or LF also ends a line.
    const QByteArray stream = "@CH\r\n@DT06" + data + "/R05\r\n@cp03a\rb/0A\r@EI\n";
    const auto lines = frame(framer, stream);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].text, QByteArray("@CH"));
    EXPECT_EQ(lines[1].text, "@DT06" + data + "/R05");
    EXPECT_EQ(lines[2].text, QByteArray("@cp03a\rb/0A"));
    EXPECT_EQ(lines[3].text, QByteArray("@EI"));
    EXPECT_FALSE(framer.hasPartial());

    // The DT line is still unfinished, so hasPartial is true. reset() throws it away, and a DT
    // with a count of zero then ends at its line end.
    frame(framer, "@DT05AB\r\n");
    EXPECT_TRUE(framer.hasPartial()) << "two of five data bytes still to come";
    framer.reset();
    EXPECT_EQ(frame(framer, "@DT00\r\n").value(0).text, QByteArray("@DT00"));
}

TEST(SimInputFramer, OverlongLineIsReportedOnceAndSkipped)
{
    InputFramer framer;
    // The bytes before the first line end run 50 past kMaxLine. They yield a single line marked
    // tooLong, and the command after them still frames normally.
    const QByteArray junk(InputFramer::kMaxLine + 50, 'X');
    const auto lines = frame(framer, junk + "\r\n@CH\r\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].tooLong);
    EXPECT_EQ(lines[1].text, QByteArray("@CH"));
}

// The INI and JSON texts describe the same network. The link 0A 05 and channel 12 entries have no
// values, so their defaults are checked.
constexpr char kIni[] = R"(; a small network
[network]
band = 1216
deviceserver = 05
jitter = 2

[station 01]
pc = A
channel = 4
destination = 05
route = 0A,05
user = 12AB
group = 3C
noise = 3:-101, 20:-88
jitter = 0

[station 0A]
kind = Rx
board = 2
serial = Q0000FF
firmware = 21

[station 05]
pc = B
mode = TX

[link 01 0A]
level = -81
loss = 2.5

[link 0A 05]

[channel 9]
noise = -90
jammed = yes

[channel 11]
interferer = -72
burst-on = 150

[channel 12]
interferer = -95
)";

constexpr char kJson[] = R"({
  "band": 1216, "deviceserver": "05", "jitter": 2,
  "stations": [
    {"id": "01", "pc": "A", "channel": 4, "destination": "05", "route": "0A,05",
     "user": "12AB", "group": "3C", "noise": "3:-101, 20:-88", "jitter": 0},
    {"id": "0A", "kind": "Rx", "board": 2, "serial": "Q0000FF", "firmware": "21"},
    {"id": "05", "pc": "B", "mode": "TX"}
  ],
  "links": [{"a": "01", "b": "0A", "level": -81, "loss": 2.5}, {"a": "0A", "b": "05"}],
  "channels": [{"channel": 9, "noise": -90, "jammed": true},
               {"channel": 11, "interferer": -72, "burst-on": 150},
               {"channel": 12, "interferer": -95}]
})";

TEST(SimNetworkFile, IniAndJsonDescribeTheSameNetwork)
{
    QString error;
    const auto ini = NetworkFile::parseIni(kIni, QStringLiteral("net.ini"), &error);
    ASSERT_TRUE(ini) << error.toStdString();
    const auto json = NetworkFile::parseJson(kJson, QStringLiteral("net.json"), &error);
    ASSERT_TRUE(json) << error.toStdString();

    // Both configs go through the same checks, so the two formats are proven to agree field by
    // field.
    for (const NetworkConfig *net : {&*ini, &*json}) {
        EXPECT_EQ(net->band.mhz, 1216);
        EXPECT_EQ(net->deviceServerStation, std::optional<quint8>(0x05));
        ASSERT_EQ(net->stations.size(), 3);
        const StationConfig &a = net->stations[0];
        EXPECT_EQ(a.pc, QStringLiteral("A"));
        EXPECT_EQ(a.settings.channel, 4);
        EXPECT_EQ(a.settings.destinationId, 0x05);
        EXPECT_EQ(a.settings.userId, 0x12AB);
        EXPECT_EQ(a.settings.groupId, 0x3C);
        ASSERT_TRUE(a.settings.routeRegister);
        EXPECT_EQ(a.settings.routeRegister->stations, (QList<quint8>{0x0A, 0x05}));
        const StationConfig &relay = net->stations[1];
        EXPECT_EQ(relay.settings.channel, 2) << "unset channel: lowest of the band";
        // The equipment ID comes from the section's station number. kind = Rx sets receiveOnly,
        // and mode = TX becomes Mode::Text.
        EXPECT_EQ(relay.settings.equipmentId, 0x0A);
        EXPECT_TRUE(relay.identity.receiveOnly);
        EXPECT_EQ(relay.identity.board, 2);
        EXPECT_EQ(relay.identity.serial, QByteArray("Q0000FF"));
        EXPECT_EQ(relay.identity.firmware, QByteArray("21"));
        EXPECT_EQ(net->stations[2].settings.mode, Mode::Text);
        ASSERT_EQ(net->links.size(), 2);
        EXPECT_EQ(net->links[0].level, -81);
        EXPECT_DOUBLE_EQ(net->links[0].lossPercent, 2.5);
        EXPECT_EQ(net->links[1].level, -70) << "default level";
        ASSERT_EQ(net->channels.size(), 3);
        EXPECT_EQ(net->channels[0].noise, std::optional<int>(-90));
        EXPECT_TRUE(net->channels[0].jammed);
        EXPECT_FALSE(net->channels[0].interferer);
        // Channel 11 sets only burst-on and gets the default burst-off of 800. Channel 12 sets
        // neither and gets both defaults, 200 and 800.
        EXPECT_EQ(net->channels[1].interferer, (Interferer{-72, 150, 800}));
        EXPECT_EQ(net->channels[2].interferer, (Interferer{-95, 200, 800})) << "default bursts";
        EXPECT_EQ(a.noise, (QMap<int, int>{{3, -101}, {20, -88}}));
        // A station's own jitter of 0 overrides the network's value of 2. A station with no jitter
        // key, like the relay, takes the network's value.
        EXPECT_EQ(a.jitterDb, 0);
        EXPECT_EQ(relay.jitterDb, 2) << "the network's jitter";
        EXPECT_TRUE(relay.noise.isEmpty());
    }
}

TEST(SimNetworkFile, ErrorsNameTheLineAtFault)
{
    // Each error starts with the file name and, where one applies, the line number. Only that
    // prefix is compared, so the rest of each message can grow.
    const struct
    {
        const char *text;
        const char *error;
    } cases[] = {
        {"[station 01]\nchannel = 99\n", "n.ini:2: channel must be a whole number from 7 to 46"},
        {"[station 01]\n[station 01]\n", "n.ini:2: station 01 is described twice"},
        {"[station 00]\n", "n.ini:1: \"00\" is not a station number"},
        {"[station 01]\ncolour = red\n", "n.ini:2: unknown key \"colour\" in a station section"},
        {"[station 01]\n[link 01 02]\n", "n.ini:2: station 02 is not described"},
        {"[station 01]\n[station 02]\n[link 01 02]\nloss = 120\n", "n.ini:4: loss must be"},
        {"[network]\nband = 433\n[station 01]\n", "n.ini:2: band must be 429, 434, 1216 or 1252"},
        {"[station 01]\npc = A\n[station 02]\npc = A\n", "n.ini:3: PC port A is used twice"},
        {"[station 01]\nserial = 1234567\n[channel 3]\n", "n.ini:3: a channel section names"},
        {"key = 1\n", "n.ini:1: a key outside of any section"},
        {"[network]\n", "n.ini: the network has no station"},
        {"[gizmo 1]\n", "n.ini:1: unknown section \"gizmo\""},
        {"[station 01]\nnoise = 7:-90, 6:-90\n", "n.ini:2: noise takes channel:dBm pairs"},
        {"[station 01]\nnoise = 7=-90\n", "n.ini:2: noise takes channel:dBm pairs"},
        {"[station 01]\njitter = 21\n", "n.ini:2: jitter must be a whole number from 0 to 20"},
        {"[station 01]\n[channel 8]\nburst-off = 10\n", "n.ini:2: burst-on and burst-off need"},
        {"[station 01]\n[channel 8]\ninterferer = -70\nburst-on = 0\nburst-off = 0\n",
         "n.ini:2: an interferer needs a burst or a pause"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_FALSE(NetworkFile::parseIni(c.text, QStringLiteral("n.ini"), &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
    }

    QString error;
    // JSON errors give a path into the document in place of a line number. Text that is not valid
    // JSON is reported with an offset.
    EXPECT_FALSE(
        NetworkFile::parseJson(R"({"stations": [{"id": 1}]})", QStringLiteral("n.json"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("n.json:stations[0].id: station numbers")))
        << error.toStdString();
    EXPECT_FALSE(NetworkFile::parseJson("{\"stations\": [", QStringLiteral("n.json"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("n.json: offset"))) << error.toStdString();
}

} // namespace
