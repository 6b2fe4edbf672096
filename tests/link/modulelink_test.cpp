/*
 * Tests ModuleLink, which opens a SerialModulePort on a pseudo-terminal and runs command sequences
 * through its engine. These cover opening with or without set-up lines, air-monitor capture and
 * restore, direct-mode switches, write-back on close, reopening, and reporting a missing device.
 * The fixture counts opened and closed signals. play() checks that each expected line arrives only
 * after the answer to the one before it, and that nothing else follows.
 */
#include "link/modulelink.h"
#include "link/serialmoduleport.h"
#include "pseudoterminal.h"

#include <QElapsedTimer>

#include <optional>

#include <gtest/gtest.h>

using namespace qx7;
using qx7::test::waitUntil;

namespace {

struct Exchange
{
    QByteArray line;   ///< what the module must receive next
    QByteArray answer; ///< what it says back (nothing: stays silent)
};

// The controller on one end of a pseudo-terminal, the test playing the module.
class ModuleLinkOverPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        // The link kind is set before any open(), since the opening tests expect the normal
        // capture sequence.
        link.session().LinkKind = QString::fromLatin1(kLinkNormal);
        link.setPortSettings(PortSettings{pty.slavePath()});
        QObject::connect(&link, &ModuleLink::opened, [this] { ++opened; });
        QObject::connect(&link, &ModuleLink::closed, [this] { ++closed; });
    }

    /// Each line arrives on its own, after the answer to the one before.
    void play(const QList<Exchange> &exchanges)
    {
        // An empty answer leaves the module silent, so the next expected line must come without
        // one.
        for (const auto &[line, answer] : exchanges) {
            EXPECT_EQ(pty.readLine(), line);
            if (!answer.isEmpty())
                pty.write(answer);
        }
        // After the last exchange, no further line may appear within 150 ms.
        EXPECT_EQ(pty.readFor(150), "") << "nothing more";
    }

    void openAndCapture()
    {
        link.open(false);
        ASSERT_TRUE(waitUntil([this] { return opened == 1; }));
        play({{"@MDCD\r\n", "*MD=CD\r\n"}, {"@CH\r\n", "*CH=0A\r\n"}, {"@EI\r\n", "*EI=05\r\n"}});
        // The three capture lines run in the same order as the opening sequence, and the wait
        // lasts until the equipment id is saved.
        ASSERT_TRUE(waitUntil([this] { return link.session().EquipmentIdSaved; }));
    }

    test::Pty pty;
    ModuleLink link{std::make_unique<SerialModulePort>()};
    int opened = 0;
    int closed = 0;
};

} // namespace

TEST_F(ModuleLinkOverPty, OpeningSequences)
{
    struct Case
    {
        bool sg;
        QList<Exchange> exchanges;
    };
    // With set-up lines, "@SG00" and "@SG10" precede the capture lines, and each is answered
    // "*SG=00".
    const Case cases[] = {
        {false,
         {{"@MDCD\r\n", "*MD=CD\r\n"}, {"@CH\r\n", "*CH=0A\r\n"}, {"@EI\r\n", "*EI=05\r\n"}}},
        {true,
         {{"@SG00\r\n", "*SG=00\r\n"},
          {"@SG10\r\n", "*SG=00\r\n"},
          {"@MDCD\r\n", "*MD=CD\r\n"},
          {"@CH\r\n", "*CH=0A\r\n"},
          {"@EI\r\n", "*EI=05\r\n"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sg ? "with set-up lines" : "plain");
        opened = 0;
        QElapsedTimer clock;
        clock.start();
        link.open(c.sg);
        EXPECT_TRUE(link.deviceOpen());
        // Right after open(), the device is open but PortOpen stays false; opened fires no sooner
        // than kOpenSettleMs later.
        EXPECT_FALSE(link.session().PortOpen) << "not before the lines settled";
        ASSERT_TRUE(waitUntil([this] { return opened == 1; }));
        EXPECT_GE(clock.elapsed(), ModuleLink::kOpenSettleMs);
        EXPECT_TRUE(link.session().PortOpen);
        play(c.exchanges);
        ASSERT_TRUE(waitUntil([this] { return link.session().EquipmentIdSaved; }));
        EXPECT_EQ(link.session().SavedChannel, 10);
        EXPECT_EQ(link.session().SavedEquipmentId, 5);
        link.close();
        EXPECT_FALSE(link.deviceOpen());
        EXPECT_FALSE(link.port()->isOpen());
    }
    // One closed signal for each close() call in the loop.
    EXPECT_EQ(closed, 2);
}

TEST_F(ModuleLinkOverPty, AirMonitorCaptureAndRestore)
{
    openAndCapture();
    link.engine().setScreenMode(ScreenMode::FrequencyDomain);
    link.captureForAirMonitor();
    // On a FrequencyDomain screen the capture reads the channel and equipment id again, then sends
    // "@EIFF".
    play({{"@CH\r\n", "*CH=11\r\n"}, {"@EI\r\n", "*EI=07\r\n"}, {"@EIFF\r\n", "*EI=FF\r\n"}});
    ASSERT_TRUE(waitUntil([this] { return link.session().EquipmentIdSaved; }));
    EXPECT_EQ(link.session().SavedChannel, 0x11);
    EXPECT_EQ(link.session().SavedEquipmentId, 7);

    link.restoreAfterAirMonitor();
    // The restore writes back the values saved by the capture: channel 0x11 and equipment id 07.
    play({{"@CH11\r\n", "*CH=11\r\n"}, {"@EI07\r\n", "*EI=07\r\n"}});
}

TEST_F(ModuleLinkOverPty, CommandModeRightAfterADirectModeLineIsNotHeldUp)
{
    openAndCapture();
    for (const auto &[enter, line] : {std::pair{&ModuleLink::textMode, "@MD TX\r\n"},
                                      std::pair{&ModuleLink::binaryMode, "@MD BI\r\n"}}) {
        SCOPED_TRACE(line);
        // Calls textMode or binaryMode through the member pointer; each returns whether the switch
        // was accepted.
        ASSERT_TRUE((link.*enter)());
        // One pass sends the line; the user switches back before another pass runs.
        link.engine().idlePass();
        ASSERT_TRUE(link.commandMode());
        // Neither line is answered, and the switch back must not wait for a response to the
        // direct-mode line.
        play({{line, ""}, {"@MD CD\r\n", ""}});
    }
}

TEST_F(ModuleLinkOverPty, CloseBoxGivesBackOnlyWhatWasRead)
{
    struct Case
    {
        const char *name;
        QList<QByteArray> answers; ///< answers to "@MDCD", "@CH", "@EI"
        QByteArray written;
    };
    // Only the values answered before closing are written back: both lines if *CH and *EI both
    // came, "@CH0A" alone if only the channel did, and nothing if "@MDCD" went unanswered.
    const Case cases[] = {
        {"both read", {"*MD=CD\r\n", "*CH=0A\r\n", "*EI=05\r\n"}, "@CH0A\r\n@EI05\r\n"},
        {"channel only", {"*MD=CD\r\n", "*CH=0A\r\n"}, "@CH0A\r\n"},
        {"nothing answered", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        opened = 0;
        link.open(false);
        ASSERT_TRUE(waitUntil([this] { return opened == 1; }));
        EXPECT_EQ(pty.readLine(), "@MDCD\r\n");
        for (const QByteArray &answer : c.answers) {
            pty.write(answer);
            // Reads away the line each answer releases, so it is not taken for write-back output.
            pty.readFor(100);
        }
        pty.readFor(100);
        bool done = false;
        QElapsedTimer clock;
        clock.start();
        link.writeBackAndClose([&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_EQ(pty.readFor(50), c.written);
        // Each written-back line adds at least kRestorePauseMs, with 10 ms of slack for timer
        // resolution.
        EXPECT_GE(clock.elapsed(), c.written.count('@') * ModuleLink::kRestorePauseMs - 10);
        EXPECT_FALSE(link.port()->isOpen());
    }
}

TEST_F(ModuleLinkOverPty, ReopeningAfterAnUnansweredLineStartsAfresh)
{
    link.open(false);
    ASSERT_TRUE(waitUntil([this] { return opened == 1; }));
    EXPECT_EQ(pty.readLine(), "@MDCD\r\n"); // never answered: a wrong line rate, say
    // suspendForSettings closes the device. The next open must start the capture sequence from
    // "@MDCD" again, not wait for the lost answer.
    link.suspendForSettings();
    EXPECT_FALSE(link.deviceOpen());
    link.open(false);
    ASSERT_TRUE(waitUntil([this] { return opened == 2; }));
    play({{"@MDCD\r\n", "*MD=CD\r\n"}, {"@CH\r\n", "*CH=0A\r\n"}, {"@EI\r\n", "*EI=05\r\n"}});
}

TEST(ModuleLink, OpeningAMissingDeviceNamesIt)
{
    ModuleLink link;
    link.setPortSettings(PortSettings{QStringLiteral("/dev/qx7-no-such-port")});
    std::optional<ModuleLink::OpenFailure> failure;
    QObject::connect(&link, &ModuleLink::openFailed,
                     [&](const ModuleLink::OpenFailure &f) { failure = f; });
    link.open(false);
    // open() reports the failure before it returns, naming the device and giving a non-empty
    // reason.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->device, QStringLiteral("/dev/qx7-no-such-port"));
    EXPECT_FALSE(failure->reason.isEmpty());
    EXPECT_FALSE(link.deviceOpen());
}
