/*
 * Tests LinkEngine, which sends queued command lines to a module port and parses what comes back
 * into responses, frames, console output and status panels. Some tests run it through a
 * pseudo-terminal whose far end the test plays as the module. Others feed bytes straight into
 * receive(), or call idlePass(), outputEmpty() and the line-event methods by hand. Screen records
 * every user-facing signal, and drained() is the wait that tests use after receive() before they
 * check session state. RefusingPort and HeldPort model a port that rejects every write and one
 * whose CTS stays off.
 */
#include "link/linkengine.h"
#include "link/serialmoduleport.h"
#include "link/texts.h"
#include "pseudoterminal.h"

#include <QElapsedTimer>
#include <QTimer>

#include <limits>
#include <thread>

#include <gtest/gtest.h>

using namespace qx7;
using qx7::test::waitUntil;

namespace {

// Everything the engine tells the user, in order.
struct Screen
{
    // Echoed and received bytes are appended in signal order, so a test can compare a whole
    // exchange as one byte string.
    QByteArray console;
    QStringList messages;
    QStringList panels;
    int beeps = 0;
    QString fatal;

    explicit Screen(LinkEngine &engine)
    {
        QObject::connect(&engine, &LinkEngine::consoleOutput,
                         [this](const QByteArray &text) { console += text; });
        QObject::connect(&engine, &LinkEngine::consoleMessage,
                         [this](const QString &text) { messages << text; });
        QObject::connect(&engine, &LinkEngine::statusPanelChanged,
                         [this](int panel, const QString &text) {
                             // Stored as "panel:text", for example "2:Value > 0Ah ( 10 )", so a
                             // test can find one update with contains().
                             panels << QString::number(panel) + u':' + text;
                         });
        QObject::connect(&engine, &LinkEngine::warningBeep, [this] { ++beeps; });
        QObject::connect(&engine, &LinkEngine::fatalError,
                         [this](const QString &message) { fatal = message; });
    }
};

bool drained(LinkEngine &engine)
{
    // True once the ring buffer holds no unparsed bytes and no idle processing is scheduled.
    // Callers wrap it in ASSERT_TRUE so that a timeout fails the test.
    return waitUntil([&] { return engine.ringBuf().isEmpty() && !engine.idleRunning(); });
}

// A port that is open but refuses every write: what a vanished device does.
class RefusingPort : public PortInterface
{
public:
    bool isOpen() const override { return true; }
    // Returning false here drives the fatal-error path tested in
    // PumpHoldsLinesWhileThePortIsClosedAndEndsTheProgramWhenAWriteFails.
    bool write(const QByteArray &) override { return false; }
    void discardBuffers() override {}
    bool dsr() const override { return true; }
    bool cts() const override { return true; }
    void setDtr(bool) override {}
};

// A port whose written bytes never leave: a module that holds CTS off.
class HeldPort : public PortInterface
{
public:
    bool isOpen() const override { return true; }
    bool write(const QByteArray &bytes) override
    {
        // Keeps every byte handed over, so a test can see which line the engine wrote first.
        written += bytes;
        return true;
    }
    // Counts calls, so the write-timeout test can check that the stuck bytes were dropped exactly
    // once.
    void discardBuffers() override { ++discards; }
    bool dsr() const override { return true; }
    // CTS held off is what makes the engine's write timeout fire in
    // WriteThatDoesNotLeaveIsGivenUpAndThePumpGoesOn.
    bool cts() const override { return false; }
    void setDtr(bool) override {}

    QByteArray written;
    int discards = 0;
};

// The engine on one end of a pseudo-terminal, the test playing the module on the other.
class LinkOverPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        // The device is opened on the slave side; the test reads and writes the master side
        // through pty.
        ASSERT_TRUE(device.open(PortSettings{pty.slavePath()})) << device.errorText().toStdString();
        engine.setPort(&device);
        // PortOpen is set directly because these tests never run an opening sequence.
        engine.session().PortOpen = true;
    }

    test::Pty pty;
    SerialModulePort device;
    LinkEngine engine;
};

} // namespace

TEST_F(LinkOverPty, PendingLinesGoOutLastGivenFirstOnePerResponse)
{
    Screen screen(engine);
    // With capture started, the *CH and *EI answers are stored in SavedChannel and
    // SavedEquipmentId: "0A" gives 10 and "05" gives 5.
    engine.session().CaptureStep = capture::Start;
    // Lines are given last-first after their count, so "@MDCD" goes out first, then "@CH", then
    // "@EI".
    engine.CommandOut(3, "@EI", "@CH", "@MDCD");

    EXPECT_EQ(pty.readLine(), "@MDCD\r\n");
    EXPECT_EQ(pty.readFor(150), "") << "the next line waits for the response";
    pty.write("*MD=CD\r\n");
    EXPECT_EQ(pty.readLine(), "@CH\r\n");
    pty.write("*CH=0A\r\n");
    EXPECT_EQ(pty.readLine(), "@EI\r\n");
    pty.write("*EI=05\r\n");
    ASSERT_TRUE(waitUntil([&] { return engine.session().CaptureStage == capture::Idle; }));

    EXPECT_EQ(engine.session().SavedChannel, 10);
    EXPECT_EQ(engine.session().SavedEquipmentId, 5);
    EXPECT_EQ(engine.session().CommandCount, 0);
    EXPECT_EQ(pty.readFor(100), "");
    // Each sent line is echoed and followed by its response, in the order of the exchange.
    EXPECT_EQ(screen.console, "@MDCD\r\n*MD=CD\r\n@CH\r\n*CH=0A\r\n@EI\r\n*EI=05\r\n");
    // Panel 2 shows the value in hex and decimal: "0A" becomes 0Ah and 10.
    EXPECT_TRUE(screen.panels.contains(QStringLiteral("2:Value > 0Ah ( 10 )")));
}

TEST_F(LinkOverPty, CommandOutDiscardsWhatIsStillPending)
{
    // "@MDCD" goes out at once, and "@CH" and "@EI" stay pending behind it.
    engine.CommandOut(3, "@EI", "@CH", "@MDCD");
    EXPECT_EQ(pty.readLine(), "@MDCD\r\n");
    // The new call replaces the pending "@CH" and "@EI". After the answer to "@MDCD" only "@GI"
    // follows, and nothing comes after its answer.
    engine.CommandOut(1, "@GI");
    pty.write("*MD=CD\r\n");
    EXPECT_EQ(pty.readLine(), "@GI\r\n");
    pty.write("*GI=00\r\n");
    EXPECT_EQ(pty.readFor(150), "");
}

TEST_F(LinkOverPty, InTextModeLinesFollowEachOtherWithoutResponses)
{
    engine.setLinkMode(LinkMode::Text);
    // ResponseDone is false, which would hold a command-mode line, but text mode sends without
    // waiting.
    engine.session().ResponseDone = false;
    engine.CommandOut({"third", "second", "first"});
    // 22 bytes is the three lines with their CRLFs: 7 + 8 + 7.
    EXPECT_EQ(pty.read(22), "first\r\nsecond\r\nthird\r\n");
}

TEST_F(LinkOverPty, ALineWaitsForTheOutputEmptyEvent)
{
    // With the transmitter marked busy the line stays queued until outputEmpty() is called.
    engine.session().TxIdle = false;
    engine.CommandOut(1, "@CH");
    EXPECT_EQ(pty.readFor(100), "");
    engine.outputEmpty();
    EXPECT_EQ(pty.readLine(), "@CH\r\n");
}

TEST_F(LinkOverPty, EchoFollowsTheScreenModes)
{
    struct Case
    {
        ScreenMode screenMode;
        bool hex;
        QByteArray echo;
    };
    // ControlAndTest echoes the line, as text or as hex bytes followed by CRLF ("@CH\r\n" is 40 43
    // 48 0D 0A). MessageBoard and FrequencyDomain echo nothing, yet the line still reaches the pty
    // in every case.
    const Case cases[] = {
        {ScreenMode::ControlAndTest, false, "@CH\r\n"},
        {ScreenMode::ControlAndTest, true, "4043480D0A\r\n"},
        {ScreenMode::MessageBoard, false, ""},
        {ScreenMode::FrequencyDomain, true, ""},
    };
    for (const Case &c : cases) {
        Screen screen(engine);
        engine.setScreenMode(c.screenMode);
        engine.session().HexScreen = c.hex;
        // Each iteration's line would otherwise wait for an answer to the previous iteration's
        // unanswered line.
        engine.session().ResponseDone = true;
        engine.CommandOut(1, "@CH");
        EXPECT_EQ(pty.readLine(), "@CH\r\n");
        EXPECT_EQ(screen.console, c.echo) << int(c.screenMode) << c.hex;
        // Each Screen dies at the end of its iteration, and its lambdas capture it, so all engine
        // connections are cut before the next pass.
        QObject::disconnect(&engine, nullptr, nullptr, nullptr);
    }
}

TEST_F(LinkOverPty, BulkItemsGoOnePerAcknowledgement)
{
    int sent = 0;
    int acks = 0;
    int resets = 0;
    QObject::connect(&engine, &LinkEngine::bulkItemSent, [&] { ++sent; });
    QObject::connect(&engine, &LinkEngine::indicatorsReset, [&] { ++resets; });
    QObject::connect(&engine, &LinkEngine::ackReceived, [&] { ++acks; });
    const QList<QByteArray> items = {"@DT03abc/A05\r\n", "@DT03def/A05\r\n", "@DT03ghi/A05\r\n"};
    // A FileTransfer claim makes an empty "*DR=00" frame count as the acknowledgement (see
    // EmptyFrameIsAnAcknowledgementOnlyDuringATransfer). startBulk needs the ClaimId this returns.
    const ClaimId transfer =
        engine.takeOver(LinkClaim::operation(FrameKind::FileTransfer, {}, nullptr, {}));
    engine.session().AckReceived = true;
    ASSERT_TRUE(engine.startBulk(transfer, items));

    // Each item is answered first by "*DT=03" and then by "*DR=00"; only the second releases the
    // next item.
    for (const QByteArray &item : items) {
        EXPECT_EQ(pty.read(item.size()), item);
        pty.write("*DT=03\r\n");
        EXPECT_EQ(pty.readFor(100), "") << "no item before the acknowledgement";
        pty.write("*DR=00\r\n");
    }
    ASSERT_TRUE(waitUntil([&] { return !engine.session().BulkActive; }));
    // Once the last item is acknowledged, BulkActive clears and BulkIndex goes back to 0.
    EXPECT_EQ(engine.session().BulkIndex, 0);
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(acks, 3);
    EXPECT_EQ(pty.readFor(50), "");
    EXPECT_TRUE(waitUntil([&] { return resets > 0; })) << "indicators go back after a while";
}

TEST_F(LinkOverPty, ReceivedBytesReachTheRingAndTheConsoleByMode)
{
    struct Case
    {
        LinkMode linkMode;
        ScreenMode screenMode;
        bool hex;
        QByteArray shown;
    };
    using L = LinkMode;
    using S = ScreenMode;
    const Case cases[] = {
        {L::Command, S::ControlAndTest, false, "A\r\n"},
        {L::Command, S::ControlAndTest, true, "410D0A"},
        {L::Command, S::MessageBoard, false, ""},
        {L::Command, S::TimeDomain, true, ""},
        {L::Binary, S::MessageBoard, false, "A\r\n"},
        {L::Text, S::FrequencyDomain, true, "410D0A"},
    };
    for (const Case &c : cases) {
        // A fresh engine per case, so link and screen modes from an earlier case cannot carry
        // over.
        LinkEngine local;
        local.setPort(&device);
        // The fixture engine is detached so that only local handles the bytes the device receives.
        engine.setPort(nullptr);
        Screen screen(local);
        local.setLinkMode(c.linkMode);
        local.setScreenMode(c.screenMode);
        local.session().HexScreen = c.hex;
        int stored = 0;
        // The byte count ends the wait once all three bytes of "A\r\n" are delivered. Because
        // local is the context object, Qt drops this connection when local is destroyed at the end
        // of the iteration.
        QObject::connect(&device, &PortInterface::bytesReceived, &local,
                         [&](const QByteArray &bytes) { stored += int(bytes.size()); });
        pty.write("A\r\n");
        ASSERT_TRUE(waitUntil([&] { return stored == 3; }));
        // Command mode shows the bytes only on ControlAndTest. Binary and Text show them on any
        // screen. Hex mode shows them as "410D0A", with no line break.
        EXPECT_EQ(screen.console, c.shown)
            << int(c.linkMode) << "/" << int(c.screenMode) << "/" << c.hex;
        // Parsing must finish before local is destroyed at the end of the iteration.
        ASSERT_TRUE(drained(local));
    }
}

TEST(LinkEngine, PumpHoldsLinesWhileThePortIsClosedAndEndsTheProgramWhenAWriteFails)
{
    LinkEngine engine;
    Screen screen(engine);
    // Never opened, so the engine sees a closed port.
    SerialModulePort closed;
    engine.setPort(&closed);
    engine.CommandOut(1, "@CH");
    ASSERT_TRUE(waitUntil([&] { return !engine.idleRunning(); }));
    // While the port is closed the line stays queued and the pump stops, with no error.
    EXPECT_EQ(engine.session().CommandCount, 1);
    EXPECT_TRUE(screen.fatal.isEmpty());

    RefusingPort refusing;
    engine.setPort(&refusing);
    // With a port that refuses writes, waking the pump makes the write fail. That fail ends in
    // fatalError and stops idle processing.
    engine.wake();
    ASSERT_TRUE(waitUntil([&] { return !screen.fatal.isEmpty(); }));
    EXPECT_EQ(screen.fatal, QStringLiteral("受信中にｴﾗｰが発生しました。ﾌﾟﾛｸﾞﾗﾑを終了します。"));
    EXPECT_FALSE(engine.idleRunning());
}

TEST(LinkEngine, WriteThatDoesNotLeaveIsGivenUpAndThePumpGoesOn)
{
    HeldPort port;
    LinkEngine engine;
    engine.setPort(&port);
    engine.session().PortOpen = true;
    Screen screen(engine);
    // "@MDCD" goes out first and sticks, because CTS is off; "@CH" waits behind it.
    engine.CommandOut(2, "@CH", "@MDCD");
    ASSERT_TRUE(waitUntil([&] { return !port.written.isEmpty(); }));
    EXPECT_EQ(port.written, "@MDCD\r\n");

    ASSERT_TRUE(
        waitUntil([&] { return !screen.messages.isEmpty(); }, 2 * LinkEngine::kWriteTimeoutMs));
    EXPECT_EQ(screen.messages,
              QStringList{
                  QStringLiteral("書き込みﾀｲﾑｱｳﾄが発生しました。送信待ちのｺﾏﾝﾄﾞを破棄しました。") +
                  "\r\n"});
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(port.discards, 1) << "the stuck bytes are dropped with the pending line";
    // When the timeout fires, the engine emits one message and one beep, discards the port buffers
    // once, and drops the pending "@CH", so CommandCount falls to 0 with no fatal error.
    EXPECT_EQ(engine.session().CommandCount, 0);
    EXPECT_TRUE(screen.fatal.isEmpty());

    port.written.clear();
    // The pump keeps working after the timeout: sendNow still reaches the port even though CTS is
    // still off.
    engine.sendNow({"@EI"});
    EXPECT_TRUE(waitUntil([&] { return port.written == "@EI\r\n"; }));
}

TEST(LinkEngine, ResponsesUpdateStatusCaptureAndSourceNumber)
{
    LinkEngine engine;
    Screen screen(engine);
    QList<int> sourceNumbers;
    QObject::connect(&engine, &LinkEngine::sourceNumberChanged, [&](int n) { sourceNumbers << n; });
    TSession &s = engine.session();
    s.CaptureStep = capture::Start;
    // Capture saves only the first *CH and the first *EI, then returns to Idle. The later "*EI=30"
    // and "*CH=01" leave the saved values alone, and sourceNumberChanged fires only for 0x2F.
    engine.receive("*CH=0A\r\n*EI=2F\r\n*EI=30\r\n*CH=01\r\n");
    ASSERT_TRUE(drained(engine));
    EXPECT_EQ(s.SavedChannel, 10);
    EXPECT_EQ(s.SavedEquipmentId, 0x2F);
    EXPECT_EQ(s.CaptureStage, capture::Idle);
    EXPECT_EQ(sourceNumbers, QList<int>({0x2F}));
    EXPECT_EQ(s.SourceNumberRefresh, 3);
    // The first two panel updates give the response code (panel 1) and then the value (panel 2).
    EXPECT_EQ(screen.panels.mid(0, 2), QStringList({"1:Response > CH", "2:Value > 0Ah ( 10 )"}));

    // With capture back at Idle, a new *CH answer no longer overwrites SavedChannel.
    engine.receive("*CH=0C\r\n");
    ASSERT_TRUE(drained(engine));
    EXPECT_EQ(s.SavedChannel, 10) << "no capture pending";
}

TEST(LinkEngine, AMalformedResponseCostsOnlyItself)
{
    LinkEngine engine;
    QList<int> channels;
    int frames = 0;
    engine.unregisterHandler("CH");
    engine.registerHandler("CH", [&](int v) { channels << v; });
    // The kSettingsImage flag lets this handler receive PR frames while the engine holds no claim,
    // which endForegroundClaim() leaves it in.
    engine.frameRouter().registerKind(FrameKind::None, FrameRouter::kSettingsImage,
                                      [&](const Frame &) { ++frames; });
    engine.endForegroundClaim();
    TSession &s = engine.session();

    s.ResponseDone = false;
    s.UserCommand = true;
    // "ZZ" is not a hex value, so that response never reaches the handler. The valid one right
    // after it does, and it completes the exchange: ResponseDone is set, UserCommand is cleared
    // and the parser returns to Idle.
    engine.receive("*CH=ZZ\r\n*CH=0A\r\n");
    ASSERT_TRUE(drained(engine));
    EXPECT_EQ(channels, QList<int>({10}));
    EXPECT_TRUE(s.ResponseDone);
    EXPECT_FALSE(s.UserCommand);
    EXPECT_EQ(engine.parser().state(), ParserState::Idle);

    // An over-long frame is dropped; the response right behind its bytes is not.
    engine.receive("*PR=FF" + QByteArray(255, '\x11') + "*CH=0C\r\n*PR=02\x01\x02");
    // Of the two PR frames, only the final two-byte one reaches the handler, while "*CH=0C", which
    // follows the dropped frame's bytes, is still dispatched.
    ASSERT_TRUE(drained(engine));
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(channels, QList<int>({10, 12}));
}

// Responses numbered in their values: "*CH=00" ... "*CH=FF", round and round.
QByteArray numberedResponses(int count)
{
    // Each response is 8 bytes, with its value given as i modulo 256 in two uppercase hex digits:
    // i = 10 gives "*CH=0A" and i = 256 gives "*CH=00" again.
    QByteArray stream;
    for (int i = 0; i < count; ++i)
        stream +=
            "*CH=" + QByteArray::number(i % 256, 16).rightJustified(2, '0').toUpper() + "\r\n";
    return stream;
}

TEST_F(LinkOverPty, AStreamWrittenInOneGoIsDispatchedCompletelyAndInOrder)
{
    constexpr int kCount = 10000;
    QList<int> channels;
    engine.unregisterHandler("CH");
    engine.registerHandler("CH", [&](int v) { channels << v; });
    // The write runs on its own thread so that the main thread stays free to run waitUntil while
    // the 80000 bytes arrive.
    std::thread writer([&] { pty.write(numberedResponses(kCount)); });
    const bool all = waitUntil([&] { return channels.size() == kCount; }, 20000);
    // The thread is joined before any assertion can return, so it never outlives the pty it writes
    // to.
    writer.join();
    ASSERT_TRUE(all) << channels.size();
    // The value of each response encodes its position, so any loss or reordering shows up as a
    // mismatch at that index.
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(channels.at(i), i % 256) << i;
    EXPECT_EQ(engine.ringBuf().dropped(), 0u);
    EXPECT_EQ(engine.heldBack(), 0) << "the port paused instead of handing over more than fits";
}

TEST(LinkEngine, PauseAnswersInAStreamDelayNothingBehindThem)
{
    for (const QByteArray pauseAnswer : {"*RT=NA\r\n", "*SN=01\r\n"}) {
        LinkEngine engine;
        QList<bool> duringPause;
        engine.unregisterHandler("CH");
        engine.registerHandler("CH", [&](int) { duringPause << engine.isWaiting(); });
        const QByteArray half = numberedResponses(500);
        engine.receive(half + pauseAnswer + half);
        ASSERT_TRUE(waitUntil([&] { return duringPause.size() == 1000; }))
            << pauseAnswer.constData();
        // The first 500 responses come before the pause answer and see no wait. The 500 after it
        // are dispatched during the wait, not after it.
        EXPECT_EQ(duringPause.count(true), 500) << pauseAnswer.constData();
        EXPECT_TRUE(duringPause.at(500)) << pauseAnswer.constData();
    }
}

TEST(LinkEngine, BytesFromAPortThatCannotPauseAreHeldBackNotDropped)
{
    LinkEngine engine;
    QList<int> channels;
    engine.unregisterHandler("CH");
    engine.registerHandler("CH", [&](int v) { channels << v; });
    // count responses of 8 bytes each make 3 × kCells bytes in one receive() call. There is no
    // port here that can pause, so the excess must be held back rather than stored or dropped.
    const int count = 3 * RingBuf::kCells / 8;
    engine.receive(numberedResponses(count));
    EXPECT_GT(engine.heldBack(), 0);
    EXPECT_TRUE(engine.readingPaused());
    ASSERT_TRUE(drained(engine));
    ASSERT_EQ(channels.size(), count);
    EXPECT_EQ(channels.last(), (count - 1) % 256);
    // Draining takes in the held-back bytes, so the hold count returns to zero and reading
    // resumes.
    EXPECT_EQ(engine.heldBack(), 0);
    EXPECT_FALSE(engine.readingPaused());
    EXPECT_EQ(engine.ringBuf().dropped(), 0u);
}

TEST(LinkEngine, TextAndBinaryModeDrainWithoutParsing)
{
    for (const LinkMode mode : {LinkMode::Text, LinkMode::Binary}) {
        LinkEngine engine;
        Screen screen(engine);
        engine.setLinkMode(mode);
        engine.session().CaptureStage = capture::Start;
        engine.receive("*CH=0A\r\n");
        ASSERT_TRUE(drained(engine));
        // Text and Binary modes show the raw bytes on the console but parse nothing: no panel
        // update and no pending channel.
        EXPECT_TRUE(screen.panels.isEmpty());
        EXPECT_EQ(engine.session().CaptureStep, capture::Idle);
        EXPECT_EQ(engine.session().PendingChannel, 0);
        EXPECT_EQ(screen.console, "*CH=0A\r\n");
    }
}

TEST(LinkEngine, FramesReachTheirOwnersWithTheirBytesInOrder)
{
    LinkEngine engine;
    QStringList calls;
    engine.setRoundTripStop([&] { calls << "roundtrip"; });
    engine.frameRouter().registerKind(
        FrameKind::DestinationSettings, FrameRouter::kReceivedData | FrameRouter::kSettingsImage,
        [&](const Frame &frame) {
            calls << QStringLiteral("frame %1 %2")
                         .arg(int(frame.code))
                         .arg(QString::fromLatin1(frame.bytes.toByteArray().toHex()));
        });
    engine.setArrivalNotification([&] { calls << "arrival"; });
    // The claim makes DestinationSettings the current kind, so both the PR and the DR frame go to
    // the handler registered above.
    engine.takeOver(LinkClaim::request(FrameKind::DestinationSettings));
    engine.receive(QByteArray("*PR=0412345*DR=03*\r\n", 21));
    ASSERT_TRUE(drained(engine));
    // The order must hold: the PR frame with its four bytes, then the round-trip stop, then the DR
    // frame ("*\r\n" as 2a0d0a), then the arrival notification.
    EXPECT_EQ(calls, QStringList({"frame 3 31323334", "roundtrip", "frame 1 2a0d0a", "arrival"}));
}

TEST(LinkEngine, EmptyFrameIsAnAcknowledgementOnlyDuringATransfer)
{
    for (const FrameKind kind :
         {FrameKind::FileTransfer, FrameKind::None, FrameKind::NothingSinceStart}) {
        LinkEngine engine;
        int acks = 0;
        QObject::connect(&engine, &LinkEngine::ackReceived, [&] { ++acks; });
        TSession &s = engine.session();
        // NothingSinceStart is the case where no claim was ever taken.
        if (kind != FrameKind::NothingSinceStart)
            engine.takeOver(LinkClaim::request(kind));
        s.ResponseDone = false;
        engine.receive("*DR=00\r\n");
        ASSERT_TRUE(drained(engine));
        const bool transfer = kind == FrameKind::FileTransfer;
        EXPECT_EQ(s.AckReceived, transfer) << int(kind);
        EXPECT_EQ(acks, transfer ? 1 : 0) << int(kind);
        // Only a FileTransfer claim turns "*DR=00" into an acknowledgement. In no case does it
        // complete a pending response.
        EXPECT_FALSE(s.ResponseDone) << int(kind);
    }
}

TEST(LinkEngine, RegisteredHandlersSeeUserCommand)
{
    LinkEngine engine;
    Screen screen(engine);
    QList<std::pair<int, bool>> modes;
    engine.registerHandler(
        "MD", [&](int v) { modes << std::make_pair(v, engine.session().UserCommand); });
    engine.session().UserCommand = true;
    engine.receive("*MD=TX\r\n*MD=BI\r\n*ZZ=00\r\n");
    ASSERT_TRUE(drained(engine));
    // "*MD=TX" maps to 1 and "*MD=BI" to 2. The first response clears UserCommand, so the second
    // handler call sees false.
    EXPECT_EQ(modes, (QList<std::pair<int, bool>>{{1, true}, {2, false}}));
    // An unknown code such as "ZZ" is ignored without a beep.
    EXPECT_EQ(screen.beeps, 0);
}

#ifdef QT_NO_DEBUG
// In a debug build a second owner stops the program at once.
TEST(LinkEngine, EachCodeAndScreenHasOneOwner)
{
    LinkEngine engine;
    Screen screen(engine);
    int mine = 0;
    // Built-in codes and unknown codes both refuse a handler.
    EXPECT_FALSE(engine.registerHandler("IR", [&](int) { ++mine; })) << "built in";
    EXPECT_FALSE(engine.registerHandler("ZZ", [&](int) { ++mine; })) << "no such code";
    EXPECT_TRUE(engine.registerLevelAnswer(ScreenMode::ControlAndTest, [&](int) { ++mine; }));
    // A screen takes only one level-answer owner; the second registration fails and is never
    // called, so mine stays 1, not 11.
    EXPECT_FALSE(engine.registerLevelAnswer(ScreenMode::ControlAndTest, [&](int) { mine += 10; }));
    engine.receive("*IR=01\r\n*RA=50\r\n");
    ASSERT_TRUE(drained(engine));
    EXPECT_EQ(screen.beeps, 1) << "the built-in handler stayed";
    EXPECT_EQ(mine, 1);
}
#endif

TEST(LinkEngine, LevelAnswersGoToTheOwnerOfTheScreen)
{
    LinkEngine engine;
    QStringList seen;
    for (const ScreenMode screen :
         {ScreenMode::ControlAndTest, ScreenMode::FrequencyDomain, ScreenMode::TimeDomain})
        engine.registerLevelAnswer(screen, [&seen, screen](int v) {
            seen << QStringLiteral("%1:%2").arg(int(screen)).arg(v);
        });
    for (const ScreenMode screen :
         {ScreenMode::ControlAndTest, ScreenMode::MessageBoard, ScreenMode::Transfer,
          ScreenMode::FrequencyDomain, ScreenMode::TimeDomain}) {
        engine.setScreenMode(screen);
        // "*RA=50" carries 0x50, which is 80. MessageBoard and Transfer have no owner here, so
        // nothing is recorded for them.
        engine.receive("*RA=50\r\n");
        ASSERT_TRUE(drained(engine));
    }
    // Entries read "screen:value" with the screen enum as a number: ControlAndTest is 0,
    // FrequencyDomain 4, TimeDomain 5.
    EXPECT_EQ(seen, QStringList({"0:80", "4:80", "5:80"}));
}

TEST(LinkEngine, TransmissionImpossibleBeepsAndTellsTheConsole)
{
    LinkEngine engine;
    Screen screen(engine);
    engine.receive("*IR=01\r\n");
    ASSERT_TRUE(drained(engine));
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(screen.messages, QStringList({">Can not transmit the data.\r\n"}));
}

TEST(LinkEngine, WaitTimeIsAPauseWithAContinuation)
{
    LinkEngine engine;
    QList<int> channels;
    engine.unregisterHandler("CH");
    engine.registerHandler("CH", [&](int v) { channels << v; });
    QElapsedTimer clock;
    clock.start();
    qint64 continuedAt = -1;
    // WaitTime returns at once; the continuation runs only after at least 150 ms, and received
    // bytes are parsed while it waits.
    engine.WaitTime(150, [&] { continuedAt = clock.elapsed(); });
    EXPECT_TRUE(engine.isWaiting());
    EXPECT_EQ(continuedAt, -1) << "returns at once";
    engine.receive("*CH=0A\r\n");
    ASSERT_TRUE(waitUntil([&] { return !channels.isEmpty(); }));
    EXPECT_LT(clock.elapsed(), 150) << "received bytes are parsed during the pause";
    ASSERT_TRUE(waitUntil([&] { return continuedAt >= 0; }));
    EXPECT_GE(continuedAt, 150);
    EXPECT_FALSE(engine.isWaiting());
}

TEST_F(LinkOverPty, RouteRegisterAnswerHoldsTheNextLineButNotTheParser)
{
    QList<int> channels;
    engine.unregisterHandler("CH");
    engine.registerHandler("CH", [&](int v) { channels << v; });
    engine.CommandOut(2, "@GI", "@RT");
    // "@GI" is held behind "@RT" until its answer arrives.
    EXPECT_EQ(pty.readLine(), "@RT\r\n");
    QElapsedTimer clock;
    // The "*RT=NA" answer starts a pause before the next line goes out, but the "*CH=01" right
    // behind it is handled at once.
    pty.write("*RT=NA\r\n*CH=01\r\n");
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return !channels.isEmpty(); }));
    EXPECT_LT(clock.elapsed(), 150) << "the answer after the route register is not delayed";
    EXPECT_EQ(pty.readLine(), "@GI\r\n");
    EXPECT_GE(clock.elapsed(), 200) << "the next line waits out the pause";
}

TEST_F(LinkOverPty, AnswerThatNeverComesReleasesTheWaitAndTellsTheCaller)
{
    int lost = 0;
    // Arms a 150 ms limit with a callback for an answer that does not come.
    engine.awaitAnswer(150, [&] { ++lost; });
    engine.CommandOut(2, "@RA", "@CH07");
    EXPECT_EQ(pty.readLine(), "@CH07\r\n");
    pty.write("*CH=07\r\n");
    // "@RA" is left unanswered. After the limit the callback runs exactly once and ResponseDone is
    // set, so the pump is not stuck.
    EXPECT_EQ(pty.readLine(), "@RA\r\n");
    EXPECT_EQ(pty.readFor(100), "");
    EXPECT_EQ(lost, 0);
    ASSERT_TRUE(waitUntil([&] { return lost == 1; }));
    EXPECT_TRUE(engine.session().ResponseDone);

    // Asked again and answered: no second report.
    engine.awaitAnswer(150, [&] { ++lost; });
    engine.CommandOut(1, "@RA");
    EXPECT_EQ(pty.readLine(), "@RA\r\n");
    pty.write("*RA=50\r\n");
    EXPECT_EQ(pty.readFor(300), "");
    EXPECT_EQ(lost, 1);
}

TEST_F(LinkOverPty, SendNowStartsANewExchange)
{
    engine.CommandOut(1, "@MDCD");
    EXPECT_EQ(pty.readLine(), "@MDCD\r\n");
    // Given last-first, so "@RMCD" goes out at once, with no wait for the unanswered "@MDCD", and
    // "@CAQ" waits behind it.
    engine.sendNow({"@CAQ", "@RMCD"});
    EXPECT_EQ(pty.readLine(), "@RMCD\r\n") << "no wait for the unanswered line";
    // resetPump drops the pending "@CAQ", so answering "@RMCD" releases nothing.
    engine.resetPump();
    pty.write("*RM=CD\r\n");
    EXPECT_EQ(pty.readFor(150), "") << "the reset dropped the pending line";
}

TEST(LinkEngine, IdlePassesStopAfterCpuPowerPlusOneEmptyPasses)
{
    for (int power : {1, 3}) {
        LinkEngine engine;
        TSession &s = engine.session();
        s.CpuPower = power;
        // With CpuPower n, n passes without work count IdleSpins from 1 to n. Pass n + 1 sets
        // IdleDone and resets the count; for n = 3 the spins run 1, 2, 3, then done.
        for (int pass = 1; pass <= power; ++pass) {
            engine.idlePass();
            EXPECT_FALSE(s.IdleDone);
            EXPECT_EQ(s.IdleSpins, pass);
        }
        engine.idlePass();
        EXPECT_TRUE(s.IdleDone);
        EXPECT_EQ(s.IdleSpins, 0);

        // New bytes clear IdleDone and restart idle processing, and a pass that finds work leaves
        // the spin count at 0.
        engine.receive("x");
        EXPECT_FALSE(s.IdleDone);
        EXPECT_TRUE(engine.idleRunning());
        engine.idlePass();
        EXPECT_EQ(s.IdleSpins, 0);
        ASSERT_TRUE(drained(engine));
    }
}

TEST(LinkEngine, LargestIdleLimitNeverOverflowsTheSpinCount)
{
    LinkEngine engine;
    TSession &s = engine.session();
    // With the limit at INT_MAX the count reaches INT_MAX on one pass, and the next pass finishes
    // instead of incrementing past it.
    s.CpuPower = std::numeric_limits<int>::max();
    s.IdleSpins = s.CpuPower - 1;
    engine.idlePass();
    EXPECT_EQ(s.IdleSpins, s.CpuPower);
    EXPECT_FALSE(s.IdleDone);
    engine.idlePass();
    EXPECT_TRUE(s.IdleDone);
    EXPECT_EQ(s.IdleSpins, 0);
}

TEST(LinkEngine, LineErrorsAndLostDsrAreReportedOnTheConsole)
{
    LinkEngine engine;
    Screen screen(engine);
    // Three errors at once give one beep and one message each, in a fixed order (framing, break,
    // then output full) rather than the order the flags are given in.
    engine.lineErrors(LineError::OutputFull | LineError::Framing | LineError::Break);
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(screen.messages,
              QStringList({"ﾌﾚｰﾐﾝｸﾞｴﾗｰが発生しました。\r\n",
                           "ﾊｰﾄﾞｳｪｱがﾌﾞﾚｰｸ状態を検知しました。\r\n", "出力ﾊﾞｯﾌｧが一杯です。\r\n"}));
    screen.messages.clear();
    engine.dsrChanged(false);
    engine.dsrChanged(true);
    // DSR changes are ignored while the session's port is not open.
    EXPECT_TRUE(screen.messages.isEmpty()) << "port not open";
    engine.session().PortOpen = true;
    engine.dsrChanged(false);
    EXPECT_EQ(screen.beeps, 2);
    EXPECT_EQ(screen.messages, QStringList({"DSR信号エラーです。接続を確認して下さい。\r\n"}));
}
