/*
 * Tests how LinkEngine hands out its single claim on the link. claim refuses while another claim
 * holds it, takeOver ends the holder and takes its place, and page changes, bulk sends and link
 * resets each end claims by their own rules. Holder builds claims whose end callback writes
 * "<name> ended" into a shared log, and the operationEnded signal is collected on its own. A test
 * can thus tell a claim that was ended from one that was also announced.
 */
#include "link/linkengine.h"

#include <QStringList>

#include <memory>

#include <gtest/gtest.h>

using namespace qx7;

namespace {

// A port that takes every write, so that bulk items can go out.
class OpenPort : public PortInterface
{
public:
    // Reports the port open with DSR and CTS high and accepts every write.
    bool isOpen() const override { return true; }
    bool write(const QByteArray &) override { return true; }
    void discardBuffers() override {}
    bool dsr() const override { return true; }
    bool cts() const override { return true; }
    void setDtr(bool) override {}
};

struct Holder
{
    QStringList *log;
    QString name;

    // The claim is built as kind, background flag, name, null object, then end callback. The
    // callback captures the log pointer and a copy of the name, so it still works after the
    // temporary Holders in the tests are gone.
    LinkClaim claim(FrameKind kind, bool background) const
    {
        return {kind, background, name, nullptr, [log = log, n = name] {
                    *log << n + " ended";
                }};
    }
};

} // namespace

TEST(LinkClaims, NothingIsExpectedUntilTheFirstPageChangeSaysSo)
{
    LinkEngine engine;
    // A new engine expects NothingSinceStart. The first endForegroundClaim turns that into None.
    EXPECT_EQ(engine.expectedFrame(), FrameKind::NothingSinceStart);
    engine.endForegroundClaim();
    EXPECT_EQ(engine.expectedFrame(), FrameKind::None);
}

TEST(LinkClaims, ASecondClaimIsRefusedAndNeverOverwritesTheFirst)
{
    LinkEngine engine;
    QStringList log;
    const Holder transfer{&log, "transfer"};
    const Holder settings{&log, "settings"};
    // Runs once with a foreground holder and once with a background one. Each round releases its
    // claim so the next starts free.
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background holder" : "foreground holder");
        const ClaimId held = engine.takeOver(transfer.claim(FrameKind::FileTransfer, background));
        ASSERT_NE(held, 0u);
        // A refused claim returns 0, and the callback of the claim already held is not run, as the
        // empty log shows.
        EXPECT_EQ(engine.claim(settings.claim(FrameKind::DestinationSettings, false)), 0u);
        EXPECT_TRUE(engine.holds(held));
        EXPECT_EQ(engine.expectedFrame(), FrameKind::FileTransfer);
        EXPECT_TRUE(log.isEmpty());
        EXPECT_TRUE(engine.release(held));
    }
}

TEST(LinkClaims, TakingOverEndsTheHolderAndNamesOnlyABackgroundOperation)
{
    struct Case
    {
        bool background;
        QStringList announced;
    };
    // The old holder's callback runs in both cases, but operationEnded names only a background
    // holder.
    const Case cases[] = {{true, {"transfer"}}, {false, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.background ? "background" : "foreground");
        LinkEngine engine;
        QStringList log;
        QStringList announced;
        QObject::connect(&engine, &LinkEngine::operationEnded,
                         [&](const QString &name) { announced << name; });
        const ClaimId old =
            engine.takeOver(Holder{&log, "transfer"}.claim(FrameKind::FileTransfer, c.background));
        const ClaimId now =
            engine.takeOver(Holder{&log, "settings"}.claim(FrameKind::DestinationSettings, false));
        EXPECT_EQ(log, QStringList{"transfer ended"});
        EXPECT_EQ(announced, c.announced);
        EXPECT_FALSE(engine.holds(old));
        // Once taken over, the old id is stale: holds and release both report false.
        EXPECT_FALSE(engine.release(old)) << "a stale claim gives nothing back";
        EXPECT_TRUE(engine.holds(now));
        EXPECT_EQ(engine.expectedFrame(), FrameKind::DestinationSettings);
    }
}

TEST(LinkClaims, APageChangeEndsARequestButNotABackgroundOperation)
{
    LinkEngine engine;
    QStringList log;
    const ClaimId request =
        engine.takeOver(Holder{&log, "request"}.claim(FrameKind::DestinationSignal, false));
    // A page change ends a foreground request, leaving None expected, whereas the background scan
    // below survives it and stays expected.
    engine.endForegroundClaim();
    EXPECT_FALSE(engine.holds(request));
    EXPECT_EQ(engine.expectedFrame(), FrameKind::None);

    const ClaimId scan =
        engine.takeOver(Holder{&log, "scan"}.claim(FrameKind::DestinationSpectrum, true));
    engine.endForegroundClaim();
    EXPECT_TRUE(engine.holds(scan));
    EXPECT_EQ(engine.expectedFrame(), FrameKind::DestinationSpectrum);
    EXPECT_EQ(log, QStringList{"request ended"});
}

TEST(LinkClaims, OnlyTheTransfersClaimSendsInBulkAndAnotherTransmissionEndsItVisibly)
{
    LinkEngine engine;
    OpenPort port;
    engine.setPort(&port);
    QStringList log;
    QStringList announced;
    QObject::connect(&engine, &LinkEngine::operationEnded,
                     [&](const QString &name) { announced << name; });

    const ClaimId scan =
        engine.takeOver(Holder{&log, "scan"}.claim(FrameKind::DestinationSpectrum, true));
    // A background scan claim cannot start bulk sending, and neither can id 0. Only the
    // FileTransfer claim may.
    EXPECT_FALSE(engine.startBulk(scan, {"P0\r\n"}));
    EXPECT_FALSE(engine.startBulk(0, {"P0\r\n"}));
    EXPECT_FALSE(engine.session().BulkActive);

    const ClaimId transfer =
        engine.takeOver(Holder{&log, "transfer"}.claim(FrameKind::FileTransfer, true));
    ASSERT_TRUE(engine.startBulk(transfer, {"P0\r\n", "P1\r\n"}));
    EXPECT_TRUE(engine.session().BulkActive);
    // abandonBulk clears the bulk flag and ends the transfer claim with an announcement, so both
    // background ends show in the log and in announced.
    engine.abandonBulk();
    EXPECT_FALSE(engine.session().BulkActive);
    EXPECT_FALSE(engine.holds(transfer));
    EXPECT_EQ(log, QStringList({"scan ended", "transfer ended"}));
    EXPECT_EQ(announced, QStringList({"scan", "transfer"}));
    EXPECT_FALSE(engine.startBulk(transfer, {"P1\r\n"})) << "its resend finds the link gone";
}

TEST(LinkClaims, ClosingOrOpeningTheLinkEndsEveryClaimQuietly)
{
    LinkEngine engine;
    QStringList log;
    int announced = 0;
    QObject::connect(&engine, &LinkEngine::operationEnded, [&] { ++announced; });
    const ClaimId transfer =
        engine.takeOver(Holder{&log, "transfer"}.claim(FrameKind::FileTransfer, true));
    // resetPump ends the claim through its callback but emits no operationEnded.
    engine.resetPump();
    EXPECT_FALSE(engine.holds(transfer));
    EXPECT_EQ(log, QStringList{"transfer ended"});
    EXPECT_EQ(announced, 0);
}

TEST(LinkClaims, AHolderThatWentAwayLeavesTheLinkFreeAndIsNotCalled)
{
    LinkEngine engine;
    QStringList log;
    int announced = 0;
    QObject::connect(&engine, &LinkEngine::operationEnded, [&] { ++announced; });
    auto holder = std::make_unique<QObject>();
    // operation ties the claim to holder. Once holder is destroyed, the link counts as free: a new
    // request succeeds, and the old callback neither runs nor is announced.
    engine.takeOver(LinkClaim::operation(FrameKind::FileTransfer, "transfer", holder.get(),
                                         [&log] { log << "transfer ended"; }));
    holder.reset();
    EXPECT_NE(engine.claim(LinkClaim::request(FrameKind::DestinationSettings)), 0u);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(announced, 0);
}
