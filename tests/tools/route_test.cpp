/*
 * Table-driven tests cover how the route string and relay count are built from the relay boxes and
 * destination, and how the remote-measure period depends on the relay count and air rate.
 */
#include "tools/route.h"

#include <gtest/gtest.h>

namespace qx7 {
namespace {

// A zero in relays or destination stands for an empty box.
struct RouteCase
{
    const char *name;
    std::array<int, kRelayBoxes> relays;
    int destination;
    const char *route;
    int relayCount;
};

TEST(RouteString, BuildsFromTheBoxes)
{
    // Empty relays are skipped and gaps are closed up. relayCount counts only non-zero relays.
    // Relays without a destination leave a trailing comma.
    const RouteCase cases[] = {
        {"all empty", {}, 0x00, "", 0},
        {"destination only", {}, 0x05, "05", 0},
        {"relays and destination", {0x0A, 0, 0x1F}, 0x20, "0A,1F,20", 2},
        {"relay without destination keeps the comma", {0x0A}, 0x00, "0A,", 1},
        {"gaps are closed up", {0, 0x11, 0, 0, 0, 0, 0x22}, 0x00, "11,22,", 2},
        {"first relay empty", {0, 0x1F}, 0x00, "1F,", 1},
        {"highest number", {0xFF}, 0xFE, "FF,FE", 1},
        {"ten relays and a destination",
         {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13},
         0x14,
         "0A,0B,0C,0D,0E,0F,10,11,12,13,14",
         10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RouteInfo info = BuildRouteString({c.relays, c.destination});
        EXPECT_EQ(info.routeString, QByteArray(c.route));
        EXPECT_EQ(info.relayCount, c.relayCount);
    }
    // Eleven two-digit numbers and ten commas make 32 bytes.
    EXPECT_EQ(BuildRouteString({{0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13}, 0x14})
                  .routeString.size(),
              32);
}

TEST(RemoteMeasurePeriod, DependsOnRelaysAndAirRate)
{
    struct Case
    {
        int relays;
        int rate;
        std::optional<int> period;
    };
    // The rates 19200 and 0 give no period.
    const Case cases[] = {
        {0, 4800, 2220}, {3, 4800, 2916},  {10, 4800, 4750},         {0, 9600, 2130},
        {3, 9600, 2556}, {10, 9600, 3760}, {3, 19200, std::nullopt}, {0, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.relays << " relays at " << c.rate);
        EXPECT_EQ(remoteMeasurePeriodFor(c.relays, c.rate), c.period);
    }
}

} // namespace
} // namespace qx7
