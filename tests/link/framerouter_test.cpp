/*
 * Tests FrameRouter's dispatch of a frame, given the current FrameKind and the frame's code. The
 * handler registered for the kind is called first, if its flags accept the code: kSettingsImage
 * takes PR frames and kReceivedData takes DR and DS frames. Then, for DR and DS frames only, a
 * sample handler chosen by the first byte is called. Sample handlers are skipped under
 * NothingSinceStart, and a first byte with no registered handler reaches no sample handler.
 */
#include "link/framerouter.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qx7 {
namespace {

QString frameText(const Frame &frame)
{
    // Lowercase hex of the frame's bytes: {0x05, 0x41} gives "0541".
    return QString::fromLatin1(frame.bytes.toByteArray().toHex());
}

TEST(FrameRouter, KindFirstThenSampleByFirstByte)
{
    QStringList calls;
    FrameRouter router;
    for (const FrameKind kind :
         {FrameKind::SourceSettings, FrameKind::DestinationSettings, FrameKind::FileTransfer,
          FrameKind::DestinationSignal, FrameKind::DestinationSpectrum, FrameKind::RouteTest})
        router.registerKind(
            kind,
            kind == FrameKind::SourceSettings ? FrameRouter::kSettingsImage
                                              : FrameRouter::kReceivedData,
            [&calls, kind](const Frame &frame) {
                calls << QStringLiteral("kind%1:%2").arg(int(kind)).arg(frameText(frame));
            });
    // Sample handlers exist only for the first bytes 4 to 7, so 0 reaches none.
    for (int byte = 4; byte <= 7; ++byte)
        router.registerSample(byte, [&calls, byte](const Frame &frame) {
            calls << QStringLiteral("sample%1:%2").arg(byte).arg(frameText(frame));
        });

    struct Case
    {
        FrameKind kind;
        FrameCode code;
        QByteArray bytes;
        QStringList expected;
    };
    const Case cases[] = {
        {FrameKind::SourceSettings, FrameCode::PR, "\x30\x31", {"kind1:3031"}},
        // A settings image or a remote answer is no sample frame, whatever its first byte.
        {FrameKind::SourceSettings, FrameCode::PR, "\x05\x31", {"kind1:0531"}},
        {FrameKind::None, FrameCode::DC, "\x05", {}},
        {FrameKind::DestinationSettings, FrameCode::DR, "\x05\x41", {"kind2:0541", "sample5:0541"}},
        {FrameKind::DestinationSettings, FrameCode::PR, "\x05", {}},
        {FrameKind::RouteTest, FrameCode::DS, "\x07", {"kind6:07", "sample7:07"}},
        {FrameKind::None, FrameCode::DR, "\x06\x01", {"sample6:0601"}},
        {FrameKind::None, FrameCode::DR, QByteArray(1, '\0'), {}},
        // A message that arrives during a destination scan is the message board's all the same.
        {FrameKind::DestinationSpectrum,
         FrameCode::DR,
         QByteArray("\x05\x00\x01", 3),
         {"kind5:050001", "sample5:050001"}},
        {FrameKind::NothingSinceStart, FrameCode::DR, "\x05", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " code " << int(c.code)
                                        << " bytes " << c.bytes.toHex().constData());
        calls.clear();
        // Calls recorded by the handlers must match the expected list in content and order.
        router.route(c.kind, {c.code, c.bytes});
        EXPECT_EQ(calls, c.expected);
    }
}

#ifdef QT_NO_DEBUG
// A second registration for the same sample byte or the same kind returns false and leaves the
// first handler in place.
TEST(FrameRouter, SecondOwnerIsRefused)
{
    FrameRouter router;
    int first = 0;
    EXPECT_TRUE(router.registerSample(5, [&first](const Frame &) { ++first; }));
    EXPECT_FALSE(router.registerSample(5, [](const Frame &) {}));
    EXPECT_TRUE(router.registerKind(FrameKind::DestinationSignal, FrameRouter::kReceivedData,
                                    [](const Frame &) {}));
    EXPECT_FALSE(router.registerKind(FrameKind::DestinationSignal, FrameRouter::kReceivedData,
                                     [](const Frame &) {}));
    router.route(FrameKind::DestinationSignal, {FrameCode::DR, "\x05"});
    EXPECT_EQ(first, 1);
}
#endif

} // namespace
} // namespace qx7
