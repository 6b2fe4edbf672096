/*
 * Checks how DataFrameRouter dispatches a frame by its kind, frame code and first byte. Handlers
 * are registered per kind, each tagged as a settings image or as received data, and per first byte
 * as sample handlers. The table expects the kind handler to run first and then the sample handler
 * for the first byte. It expects no sample handler for PR or DC frames, nor for kind
 * NothingSinceStart. Kind 7, which has no handler of its own, still reaches a sample handler.
 */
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
    // Kind 1 is SourceSettings and the only kind tagged as a settings image; kinds 1 to 6 all
    // record their number and accept the frame.
    for (int kind = 1; kind <= 6; ++kind)
        router.registerKind(kind,
                            kind == framekind::SourceSettings ? DataFrameRouter::kSettingsImage
                                                              : DataFrameRouter::kReceivedData,
                            [&calls, kind](int n) {
                                calls << QStringLiteral("kind%1:%2").arg(kind).arg(n);
                                return true;
                            });
    // Sample handlers exist only for first bytes 4 to 7, so bytes 0 and 0x30 find none.
    for (int byte = 4; byte <= 7; ++byte)
        router.registerSample(byte, [&calls, byte](int n) {
            calls << QStringLiteral("sample%1:%2").arg(byte).arg(n);
        });

    struct Case
    {
        int kind;
        FrameCode code;
        int firstByte;
        QStringList expected;
    };
    const Case cases[] = {
        {framekind::SourceSettings, FrameCode::PR, 0x30, {"kind1:99"}},
        // A settings image or a remote answer is no sample frame, whatever its first byte.
        {framekind::SourceSettings, FrameCode::PR, 5, {"kind1:99"}},
        {framekind::None, FrameCode::DC, 5, {}},
        {framekind::DestinationSettings, FrameCode::DR, 5, {"kind2:99", "sample5:99"}},
        {framekind::DestinationSettings, FrameCode::PR, 5, {}},
        {framekind::RouteTest, FrameCode::DS, 7, {"kind6:99", "sample7:99"}},
        {framekind::None, FrameCode::DR, 6, {"sample6:99"}},
        {framekind::None, FrameCode::DR, 0, {}},
        {framekind::NothingSinceStart, FrameCode::DR, 5, {}},
        {7, FrameCode::DR, 4, {"sample4:99"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " code " << int(c.code) << " byte " << c.firstByte);
        calls.clear();
        // route returns true in every case here, including those where no handler ran.
        EXPECT_TRUE(router.route(c.kind, c.code, c.firstByte, 99));
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(DataFrameRouter, RefusedFrameDoesNotReachTheSamples)
{
    bool sampleCalled = false;
    DataFrameRouter router;
    router.registerKind(framekind::DestinationSettings, DataFrameRouter::kReceivedData,
                        [](int) { return false; });
    router.registerSample(5, [&sampleCalled](int) { sampleCalled = true; });
    // The refusing kind handler makes route return false before any sample handler is reached.
    EXPECT_FALSE(router.route(framekind::DestinationSettings, FrameCode::DR, 5, 10));
    EXPECT_FALSE(sampleCalled);
}

#ifdef QT_NO_DEBUG
// Built only when QT_NO_DEBUG is defined. A second registration for the same byte or kind returns
// false and the first handler keeps it: kind 4 then accepts, and byte 5 reaches the first sample
// handler exactly once.
TEST(DataFrameRouter, SecondOwnerIsRefused)
{
    DataFrameRouter router;
    int first = 0;
    EXPECT_TRUE(router.registerSample(5, [&first](int) { ++first; }));
    EXPECT_FALSE(router.registerSample(5, [](int) {}));
    EXPECT_TRUE(router.registerKind(4, DataFrameRouter::kReceivedData, [](int) { return true; }));
    EXPECT_FALSE(router.registerKind(4, DataFrameRouter::kReceivedData, [](int) { return false; }));
    EXPECT_TRUE(router.route(4, FrameCode::DR, 5, 1));
    EXPECT_EQ(first, 1);
}
#endif

} // namespace
} // namespace qx7
