/*
 * Drives ResponseParser through a Fixture that copies the link's receive path. Bytes go into a
 * RingBuf, each step takes one character, and a Recorder turns every ParserEvents callback into a
 * log line so a whole stream can be compared with an expected list. The tests cover responses,
 * data frames, the TSession flags, malformed input followed by recovery, responses cut short, and
 * random streams checked for bounded parser state. After an error the Fixture clears the ring,
 * resets the parser and marks the exchange finished before feeding on.
 */
#include "link/responseparser.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using namespace qx7;

// The PrintTo overloads sit in Qt's namespace so googletest finds them by argument-dependent
// lookup and prints a failing QString or QStringList as readable text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace {

// Indexes by the enum's integer value, so the array order DS, DR, DC, PR must match FrameCode's
// order; the kBufferSize table in the random test relies on the same order.
const char *frameName(FrameCode code)
{
    static const char *const names[] = {"DS", "DR", "DC", "PR"};
    return names[int(code)];
}

// Writes down everything the parser reports, in order.
class Recorder : public ParserEvents
{
public:
    // One line per callback, in the order the parser made them.
    QStringList log;
    // Repeats each dataFrame call as code and byte count so tests can check frames without parsing
    // log text.
    std::vector<std::pair<FrameCode, int>> frames;

    void responseCodeSeen(QByteArrayView code) override
    {
        // fromLatin1 maps each byte to one character, so any byte value in a code shows up in the
        // log.
        log << QStringLiteral("code ") + QString::fromLatin1(code);
    }
    void valueShown(const QString &text) override { log << text; }
    void response(int index, int value) override
    {
        log << QStringLiteral("response %1 %2").arg(index).arg(value);
    }
    void emptyFrame(FrameCode code) override
    {
        log << QStringLiteral("empty ") + QLatin1StringView(frameName(code));
    }
    void roundTripStop() override { log << QStringLiteral("roundtrip"); }
    void dataFrame(FrameCode code, int count) override
    {
        frames.emplace_back(code, count);
        log << QStringLiteral("frame %1 %2").arg(QLatin1StringView(frameName(code))).arg(count);
    }
    void arrivalNotification() override { log << QStringLiteral("arrival"); }
};

// Members are constructed in declaration order, so session and events exist before parser takes
// references to them; moving parser above them would hand it unconstructed objects.
struct Fixture
{
    TSession session;
    Recorder events;
    ResponseParser parser{session, events};
    RingBuf ring;
    int errors = 0;

    // Feeds the stream as the link does: into the ring as space allows, one step per
    // character waiting, the receive side reset after an error.
    void feed(QByteArrayView stream)
    {
        qsizetype pos = 0;
        // Stepping goes on after the whole stream is queued until the ring drains, so the last
        // characters are parsed too.
        while (pos < stream.size() || !ring.isEmpty()) {
            // Only as much is queued as the ring accepts, so a stream longer than the ring is fed
            // in waves between steps and nothing is dropped.
            while (pos < stream.size() && !ring.isFull()) {
                ring.put(static_cast<quint8>(stream[pos++]));
            }
            if (parser.step(ring) == ResponseParser::StepResult::Error) {
                ++errors;
                // After an error the rest of the ring is discarded, so parsing resumes only with
                // characters still waiting to be queued from the stream.
                ring.ClearRingBuf();
                parser.reset();
                // The next response then starts from a session with no command pending and the
                // exchange treated as done.
                session.UserCommand = false;
                session.ResponseDone = true;
            }
        }
    }
};

} // namespace

TEST(ResponseParser, ParsesResponsesAndFrames)
{
    struct Case
    {
        QByteArray stream;
        QStringList log;
    };
    // For "*CH=0A" the code CH is reported, 0A is read as hex 10, and the handler gets CH's table
    // index 10 with value 10. Option codes such as MD give the row index instead, or 255 when no
    // row matches exactly, as with "tx". An unknown code like XY is reported but yields no value.
    // DS and DC carry two characters before their count, DR and DS frames end with round-trip and
    // arrival events, and a zero count gives "empty" for DR and DS, a zero-length frame for PR and
    // nothing for DC.
    const Case cases[] = {
        {"*CH=0A\r\n", {"code CH", "Value > 0Ah ( 10 )", "response 10 10"}},
        {"*UI=0100\r\n", {"code UI", "Value > 0100h ( 256 )", "response 4 256"}},
        {"*MD=TX\r\n*MD=tx\r\n",
         {"code MD", "Value > TX", "response 12 1", "code MD", "Value > tx", "response 12 255"}},
        {"*VR=12\r\n", {"code VR", "Value > 12", "response 20 255"}},
        {"*EC=OF", {"code EC", "Value > OF", "response 38 1"}},
        {"*XY=12\r\n*CH=0B\r\n", {"code XY", "code CH", "Value > 0Bh ( 11 )", "response 10 11"}},
        {"*CHX0A\r\n*CH=0C\r\n", {"code CH", "Value > 0Ch ( 12 )", "response 10 12"}},
        // The character after a two-letter code is consumed even when it is not "=", unless
        // it is the "*" of the next response.
        {"noise*=X\r\n*CH?01*CH=01", {"code CH", "Value > 01h ( 1 )", "response 10 1"}},
        {"noise*=*\r\n**CH=01*CH=01",
         {"code CH", "Value > 01h ( 1 )", "response 10 1", "code CH", "Value > 01h ( 1 )",
          "response 10 1"}},
        {QByteArray("*DR=03*\r\n", 9),
         {"code DR", "Value > 03h ( 3 )", "roundtrip", "frame DR 3", "arrival"}},
        {"*DS=9903abc*CH=01",
         {"code DS", "Value > 03h ( 3 )", "roundtrip", "frame DS 3", "arrival", "code CH",
          "Value > 01h ( 1 )", "response 10 1"}},
        {"*DC=xx02ab", {"code DC", "Value > 02h ( 2 )", "frame DC 2"}},
        {"*PR=02ab", {"code PR", "Value > 02h ( 2 )", "frame PR 2"}},
        {"*DR=00\r\n", {"code DR", "Value > 00h ( 0 )", "empty DR"}},
        {"*DS=..00\r\n", {"code DS", "Value > 00h ( 0 )", "empty DS"}},
        {"*PR=00\r\n", {"code PR", "Value > 00h ( 0 )", "frame PR 0"}},
        {"*DC=..00\r\n", {"code DC", "Value > 00h ( 0 )"}},
    };
    // Each case gets a fresh Fixture so no state carries over, and every stream must end back in
    // Idle without an error.
    for (const Case &c : cases) {
        Fixture f;
        f.feed(c.stream);
        EXPECT_EQ(f.events.log, c.log) << c.stream.toStdString();
        EXPECT_EQ(f.errors, 0) << c.stream.toStdString();
        EXPECT_EQ(f.parser.state(), ParserState::Idle) << c.stream.toStdString();
    }
}

TEST(ResponseParser, FrameBytesMayHoldAnyValueAndGoToTheirBuffer)
{
    Fixture f;
    QByteArray all;
    // Byte values 0 to 254 include '*', CR and LF, so the frames show data bytes are stored raw
    // and never restart parsing.
    for (int i = 0; i < 255; ++i) {
        all.append(char(i));
    }
    // Counts are hex: FF gives 255 bytes for DR and for DC (after DC's two leading characters
    // "00"), and 97 gives 151 bytes for PR.
    f.feed("*DR=FF" + all + "*DC=00FF" + all + "*PR=97" + all.left(151));
    ASSERT_EQ(f.events.frames.size(), 3u);
    EXPECT_EQ(f.events.frames[0], std::make_pair(FrameCode::DR, 255));
    EXPECT_EQ(f.events.frames[1], std::make_pair(FrameCode::DC, 255));
    EXPECT_EQ(f.events.frames[2], std::make_pair(FrameCode::PR, 151));
    // Only the first 255 bytes of buffers A and B are compared, while buffer C is compared whole
    // and must equal exactly the 151 bytes of the PR frame.
    EXPECT_EQ(f.parser.FrameBufA().first(255), all);
    EXPECT_EQ(f.parser.FrameBufB().first(255), all);
    EXPECT_EQ(f.parser.FrameBufC(), all.left(151));
    EXPECT_EQ(f.errors, 0);
}

TEST(ResponseParser, SessionFlagsFollowCompletion)
{
    struct Case
    {
        QByteArray stream;
        bool responseDone;
        bool userCommand;
    };
    // Start from ResponseDone false, UserCommand true: responses and non-empty frames
    // release the pump; empty frames only end the user's command.
    const Case cases[] = {
        {"*CH=0A\r", true, false},    {"*DR=01x", true, false},  {"*DR=00\r", false, false},
        {"*PR=00\r", false, false},   {"*XY=00\r", false, true}, {"*CH=0", false, true},
        {"*DC=..01z\r", true, false},
    };
    // "*CH=0" stops mid-value, so neither flag changes; "*XY=00" has an unknown code, so nothing
    // completes; "*DC=..01z" finishes a one-byte frame and releases both.
    for (const Case &c : cases) {
        Fixture f;
        f.session.ResponseDone = false;
        f.session.UserCommand = true;
        f.feed(c.stream);
        EXPECT_EQ(f.session.ResponseDone, c.responseDone) << c.stream.toStdString();
        EXPECT_EQ(f.session.UserCommand, c.userCommand) << c.stream.toStdString();
    }
}

TEST(ResponseParser, HandlerSeesUserCommandAsItWasWhenTheResponseArrived)
{
    struct Probe : ParserEvents
    {
        TSession *session = nullptr;
        bool seen = false;
        // Records the flag at the moment the handler runs, so the test shows UserCommand is
        // cleared only after the response callback.
        void response(int, int) override { seen = session->UserCommand; }
    } probe;
    TSession session;
    probe.session = &session;
    ResponseParser parser(session, probe);
    RingBuf ring;
    session.UserCommand = true;
    // Six characters and no CR LF: the MD response completes on its second value character.
    ring.put(QByteArrayView("*MD=TX"));
    while (!ring.isEmpty()) {
        parser.step(ring);
    }
    EXPECT_TRUE(probe.seen);
    EXPECT_FALSE(session.UserCommand);
}

TEST(ResponseParser, ArrivalNotificationOnlyOnTheArrivalTestPage)
{
    Fixture f;
    // With ToolsPageIndex 2 the DR frame still gives round-trip and frame events but no arrival,
    // which the default session in ParsesResponsesAndFrames does produce.
    f.session.ToolsPageIndex = 2;
    f.feed("*DR=01x");
    EXPECT_EQ(f.events.log,
              QStringList({"code DR", "Value > 01h ( 1 )", "roundtrip", "frame DR 1"}));
}

TEST(ResponseParser, TakesOneCharacterPerStep)
{
    Fixture f;
    const QByteArray stream = "*DR=02ab*UI=0001\r\n";
    // The whole stream is queued at once, so the count check after each step shows exactly one
    // character leaves per step, inside a data frame as well as in a response.
    f.ring.put(stream);
    for (int taken = 1; taken <= stream.size(); ++taken) {
        ASSERT_EQ(f.parser.step(f.ring), ResponseParser::StepResult::Ok);
        ASSERT_EQ(f.ring.count(), stream.size() - taken);
    }
    // A step on an empty ring still reports Ok.
    EXPECT_EQ(f.parser.step(f.ring), ResponseParser::StepResult::Ok);
    EXPECT_EQ(f.events.log.last(), QStringLiteral("response 4 1"));
}

TEST(ResponseParser, MalformedInputIsAnErrorAndTheNextResponseParses)
{
    struct Case
    {
        QByteArray bad;
        int consumed; ///< characters taken up to and including the one that fails
    };
    // "*CH=ZZ" fails on its sixth character, the second value digit, so a two-digit value is
    // checked only once complete; "*UI=01x0" likewise fails at the eighth, its fourth digit. The
    // PR frame with count FF fails at frame byte 152, one past the 151 bytes buffer C holds in
    // FrameBytesMayHoldAnyValueAndGoToTheirBuffer.
    const Case cases[] = {
        {"*CH=ZZ", 6}, {"*CH=0G", 6},   {"*UI=01x0", 8},
        {"*DR=G0", 6}, {"*DS=..0Z", 8}, {"*PR=FF" + QByteArray(255, '\xAA'), 6 + 152},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.ring.put(c.bad);
        int taken = 0;
        ResponseParser::StepResult result = ResponseParser::StepResult::Ok;
        // Stepping stops at the first Error, so taken counts characters up to and including the
        // failing one.
        while (!f.ring.isEmpty() && result == ResponseParser::StepResult::Ok) {
            result = f.parser.step(f.ring);
            ++taken;
        }
        EXPECT_EQ(result, ResponseParser::StepResult::Error) << c.bad.left(8).toStdString();
        EXPECT_EQ(taken, c.consumed) << c.bad.left(8).toStdString();
        // A bad count or an overflowing frame must not emit any frame event.
        EXPECT_TRUE(f.events.frames.empty());

        // The same recovery the Fixture performs, done by hand because this loop bypasses feed.
        f.ring.ClearRingBuf();
        f.parser.reset();
        f.events.log.clear();
        f.feed("*CH=0B\r\n");
        EXPECT_EQ(f.events.log.last(), QStringLiteral("response 10 11"));
    }
}

TEST(ResponseParser, AResponseCutShortGivesWayToTheNextOne)
{
    // The module's line broke off inside a response; the "*" of the next one starts it over,
    // wherever the cut came before the value was complete.
    const QByteArray cuts[] = {"*",     "*C",    "*CH",    "*CH=",  "*CH=0", "*UI=010",
                               "*DR=0", "*DS=5", "*DS=50", "*DC=0", "*PR=6"};
    for (const QByteArray &cut : cuts) {
        Fixture f;
        f.feed(cut + "*CH=0B\r\n");
        EXPECT_EQ(f.errors, 0) << cut.toStdString();
        // value() returns an empty string on an empty log, so a missing response fails the
        // comparison instead of crashing as last() would.
        EXPECT_EQ(f.events.log.value(f.events.log.size() - 1), QStringLiteral("response 10 11"))
            << cut.toStdString();
        EXPECT_TRUE(f.events.frames.empty()) << cut.toStdString();
    }
}

TEST(ResponseParser, RandomStreamsLeaveTheParserSound)
{
    // A fixed seed makes every reported stream number reproducible.
    std::mt19937 rng(20240607);
    const auto pick = [&](int n) {
        return int(rng() % unsigned(n));
    };
    const QByteArray pieces[] = {
        "*CH=0A\r\n", "*UI=0100\r\n", "*MD=TX\r\n", "*DR=",   "*DS=", "*DC=", "*PR=", "*",
        "=",          "\r\n",         "*CH=ZZ",     "*XY=12", "FF",   "00",   "97",   "98",
        "*RT=NA\r\n",
    };
    const int kBufferSize[] = {ResponseParser::kFrameBufASize, ResponseParser::kFrameBufASize,
                               ResponseParser::kFrameBufBSize, ResponseParser::kFrameBufCSize};

    for (int streamNo = 0; streamNo < 20000; ++streamNo) {
        Fixture f;
        QByteArray stream;
        // Up to 11 parts. A third of the time a part is a run of up to 299 random bytes, otherwise
        // one of the pieces, whose partial headers and count digits start frames of many lengths.
        const int parts = pick(12);
        for (int i = 0; i < parts; ++i) {
            if (pick(3) == 0) {
                const int n = pick(300);
                for (int k = 0; k < n; ++k) {
                    stream.append(char(pick(256)));
                }
            } else {
                stream.append(pieces[pick(int(std::size(pieces)))]);
            }
        }
        f.feed(stream);

        const int state = int(f.parser.state());
        // The state is checked as a raw integer, so a value outside these ranges fails the run
        // even if no enumerator names it.
        const bool known = (state >= 0 && state <= 4) || (state >= 10 && state <= 15) ||
                           (state >= 20 && state <= 26) || (state >= 30 && state <= 33) ||
                           (state >= 40 && state <= 44) || (state >= 90 && state <= 92);
        ASSERT_TRUE(known) << "stream " << streamNo << " state " << state;
        // After any stream the code text holds at most 2 characters, the value text at most 4 (the
        // UI width), and the frame position stays within buffer A's size.
        ASSERT_LE(f.parser.ResponseCode().size(), 2);
        ASSERT_LE(f.parser.valueText().size(), 4);
        ASSERT_GE(f.parser.FramePos(), 0);
        ASSERT_LE(f.parser.FramePos(), ResponseParser::kFrameBufASize);
        for (const auto &[code, count] : f.events.frames) {
            // Only PR may report a zero-length frame, and each count must fit the buffer its code
            // fills.
            ASSERT_GE(count, code == FrameCode::PR ? 0 : 1);
            ASSERT_LE(count, kBufferSize[int(code)]);
        }

        // Whatever state the garbage left: filler completes any frame in progress (or ends
        // in a reset), then a well-formed response is parsed.
        f.feed(QByteArray(300, 'x'));
        ASSERT_EQ(f.parser.state(), ParserState::Idle) << "stream " << streamNo;
        f.events.log.clear();
        // CR LF arriving in Idle must not disturb the CH response that follows.
        f.feed("\r\n*CH=0B\r\n");
        ASSERT_FALSE(f.events.log.isEmpty()) << "stream " << streamNo;
        ASSERT_EQ(f.events.log.last(), QStringLiteral("response 10 11")) << "stream " << streamNo;
        ASSERT_EQ(f.parser.state(), ParserState::Idle);
    }
}
