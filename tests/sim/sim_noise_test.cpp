// What a station's receiver measures, played in-process: each station's own noise
// floor, the jitter of its readings, jammers and bursty interferers, and how the
// control interface sets and reports them.

#include "bytesprinter.h"
#include "controlserver.h"
#include "defaultnetwork.h"
#include "interferer.h"
#include "network.h"
#include "simfixture.h"
#include "station.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qx7::sim;

namespace {

TEST(SimInterferer, BurstsFollowTheirPattern)
{
    const struct
    {
        double onMs;
        double offMs;
        double phaseMs;
        double atMs;
        bool active;
    } cases[] = {
        {200, 800, 0, 0, true},      {200, 800, 0, 199.9, true}, {200, 800, 0, 200, false},
        {200, 800, 0, 999.9, false}, {200, 800, 0, 1000, true},  {200, 800, 0, 5150, true},
        {200, 800, 900, 0, false},   {200, 800, 900, 100, true}, {200, 800, 900, 300, false},
        {100, 0, 0, 123456.7, true}, {0, 500, 0, 0, false},      {0, 500, 0, 499, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.onMs << "/" << c.offMs << " phase " << c.phaseMs << " at " << c.atMs);
        // The table fits this rule: a burst is active when (atMs + phaseMs) modulo (onMs + offMs)
        // is below onMs. For example, phase 900 at 100 gives 1000 mod 1000 = 0, which is on, and
        // at 300 gives 200, which is off. A zero off time is always on, and a zero on time is
        // never on.
        EXPECT_EQ((Interferer{-70, c.onMs, c.offMs}.activeAt(c.atMs, c.phaseMs)), c.active);
    }
}

// The built-in network at 429 MHz: 01 and 05 on channel 7, channel 12 noisy at -92 dBm,
// channel 19 jammed.
class SimNoise : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qx7::test::ensureCoreApplication();
        // Seed 1 gives every test the same starting network, so jitter runs repeat.
        rebuild(1);
    }

    // The control server is dropped first because it holds the raw network pointer. A fresh
    // network is then built with this seed, and both station pointers are fetched again from it.
    void rebuild(quint64 seed)
    {
        control.reset();
        network =
            std::make_unique<Network>(defaultNetwork(*bandByMhz(429)), NetworkOptions{seed, 1.0});
        control = std::make_unique<ControlServer>(network.get());
        a = network->stationById(0x01);
        b = network->stationById(0x05);
    }

    // Scans the space-separated reply of "state <station>" for a word "key=value" and returns the
    // value part. It returns empty when no such word exists. For example, "jitter=3" gives "3".
    QByteArray state(const QByteArray &station, const QByteArray &key)
    {
        for (const QByteArray &word : control->execute("state " + station).split(' ')) {
            if (word.startsWith(key + '='))
                return word.mid(key.size() + 1);
        }
        return {};
    }

    std::unique_ptr<Network> network;
    std::unique_ptr<ControlServer> control;
    Station *a = nullptr;
    Station *b = nullptr;
};

TEST_F(SimNoise, EveryStationHasItsOwnFloor)
{
    int differing = 0;
    // Channels 7 to 46 are the band's 40 channels, as the floor count below confirms.
    for (int ch = 7; ch <= 46; ++ch) {
        SCOPED_TRACE(ch);
        const int floorA = network->floorAt(*a, ch);
        const int floorB = network->floorAt(*b, ch);
        // The bool adds 0 or 1.
        differing += floorA != floorB;
        if (ch == 12) {
            EXPECT_EQ(floorA, -92) << "a channel's own noise is heard alike everywhere";
            EXPECT_EQ(floorB, -92);
            continue;
        }
        for (int floor : {floorA, floorB}) {
            EXPECT_GE(floor, -125);
            EXPECT_LE(floor, -112);
        }
        EXPECT_LE(std::abs(floorA - floorB), 6) << "the same channel, stations nearby";
    }
    // More than 10 of the 40 channels must differ, so the floors are per station rather than
    // shared.
    EXPECT_GT(differing, 10);

    // Naming station 05 limits the override to that station. The later command without a station
    // sets the channel for everyone, yet 05's own setting still takes precedence.
    ASSERT_EQ(control->execute("noise 9 -80 05"), QByteArray("ok"));
    EXPECT_EQ(network->floorAt(*b, 9), -80);
    EXPECT_NE(network->floorAt(*a, 9), -80);
    ASSERT_EQ(control->execute("noise 9 -100"), QByteArray("ok"));
    EXPECT_EQ(network->floorAt(*a, 9), -100);
    EXPECT_EQ(network->floorAt(*b, 9), -80) << "the station's own floor wins";

    const QList<QByteArray> floors = state("05", "noise").split(',');
    ASSERT_EQ(floors.size(), 40) << "every channel of the band";
    // The list index is the channel minus 7, the band's first channel.
    EXPECT_EQ(floors.at(9 - 7), QByteArray("-80"));
    EXPECT_EQ(floors.at(12 - 7), QByteArray("-92"));
    EXPECT_EQ(state("05", "jammed"), QByteArray("19"));
    EXPECT_EQ(network->noiseAt(*b, 19), Network::kJamLevel);
}

TEST_F(SimNoise, ReadingsJitterAsTheSeedSays)
{
    // Any level serves here, because with jitter 0 a reading returns its input unchanged.
    const int level = network->levelAt(*a, 7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(network->reading(*a, level), level) << "no jitter unless asked for";

    // Each call sets jitter 3 on station 01 again, which is needed after a rebuild, then takes 200
    // readings. The test expects both extremes, level - 3 and level + 3, to appear among them.
    auto readings = [&] {
        EXPECT_EQ(control->execute("jitter 01 3"), QByteArray("ok"));
        QList<int> out;
        for (int i = 0; i < 200; ++i)
            out.append(network->reading(*a, level));
        return out;
    };
    const QList<int> first = readings();
    EXPECT_EQ(state("01", "jitter"), QByteArray("3"));
    EXPECT_EQ(state("05", "jitter"), QByteArray("0"));
    const auto [low, high] = std::minmax_element(first.begin(), first.end());
    EXPECT_EQ(*low, level - 3);
    EXPECT_EQ(*high, level + 3);

    // The same seed must replay identical readings, and another seed must not.
    rebuild(1);
    EXPECT_EQ(readings(), first) << "the same seed reads the same";
    rebuild(2);
    EXPECT_NE(readings(), first);
}

TEST_F(SimNoise, InterfererBurstsRaiseTheNoiseAndBlockSending)
{
    // This is channel 7's noise before any interferer exists.
    const int quiet = network->noiseAt(*a, 7);
    // Commands read channel, level, on ms, off ms. A -60 burst that is always on dominates and
    // busies the channel. A -100 burst only counts where it is above the quiet level and does not
    // block. A zero on time leaves the channel quiet, and "off" removes the interferer.
    const struct
    {
        const char *command;
        int noise;
        bool busy;
    } cases[] = {
        {"interferer 7 -60 100 0", -60, true},
        {"interferer 7 -100 100 0", std::max(quiet, -100), false},
        {"interferer 7 -60 0 100", quiet, false},
        {"interferer 7 off", quiet, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(control->execute(c.command), QByteArray("ok"));
        EXPECT_EQ(network->noiseAt(*a, 7), c.noise);
        // Station b hears the larger of its own floor and the interferer's level.
        EXPECT_EQ(network->noiseAt(*b, 7), std::max(network->floorAt(*b, 7), c.noise))
            << "everyone hears it";
        EXPECT_EQ(network->channelBusy(*a), c.busy);
    }
    ASSERT_EQ(control->execute("interferer 30 -75 250 750"), QByteArray("ok"));
    // The state reply lists each interferer as channel:level:on:off.
    EXPECT_EQ(state("01", "interferers"), QByteArray("30:-75:250:750"));
    EXPECT_EQ(network->noiseAt(*a, 8), network->floorAt(*a, 8)) << "only its own channel";
}

TEST_F(SimNoise, ControlRefusesWhatItCannotUse)
{
    // Every command here has a wrong station, value, channel, mode or argument count, and each
    // must get the usage error.
    for (const char *bad : {"noise 9 -80 77", "noise 9 -80 05 x", "jitter 05 21", "jitter 05",
                            "jitter 77 2", "interferer 6 -60 100 100", "interferer 7 -60 100",
                            "interferer 7 5 100 100", "interferer 7 -60 0 0", "interferer 7 on",
                            "lose 01 0A data 0", "lose 01 05 data 1", "lose 01 0A both 1"})
        EXPECT_TRUE(control->execute(bad).startsWith("error: usage:")) << bad;
}

} // namespace
