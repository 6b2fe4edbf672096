#include "tools/dataframerouter.h"

#include "link/session.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qx7 {
namespace {

TEST(DataFrameRouter, KindFirstThenSampleByFirstByte)
{
    QStringList calls;
    DataFrameRouter router;
    for (int kind = 1; kind <= 6; ++kind)
        router.registerKind(kind, [&calls, kind](int n) {
            calls << QStringLiteral("kind%1:%2").arg(kind).arg(n);
            return true;
        });
    for (int byte = 4; byte <= 7; ++byte)
        router.registerSample(byte, [&calls, byte](int n) {
            calls << QStringLiteral("sample%1:%2").arg(byte).arg(n);
        });

    struct Case
    {
        int kind;
        int firstByte;
        QStringList expected;
    };
    const Case cases[] = {
        {framekind::SourceSettings, 0x30, {"kind1:99"}},
        {framekind::DestinationSettings, 5, {"kind2:99", "sample5:99"}},
        {framekind::RouteTest, 7, {"kind6:99", "sample7:99"}},
        {framekind::None, 6, {"sample6:99"}},
        {framekind::None, 0, {}},
        {framekind::NothingSinceStart, 5, {}},
        {7, 4, {"sample4:99"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " byte " << c.firstByte);
        calls.clear();
        EXPECT_TRUE(router.route(c.kind, c.firstByte, 99));
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(DataFrameRouter, RefusedFrameDoesNotReachTheSamples)
{
    bool sampleCalled = false;
    DataFrameRouter router;
    router.registerKind(framekind::DestinationSettings, [](int) { return false; });
    router.registerSample(5, [&sampleCalled](int) { sampleCalled = true; });
    EXPECT_FALSE(router.route(framekind::DestinationSettings, 5, 10));
    EXPECT_FALSE(sampleCalled);
}

} // namespace
} // namespace qx7
