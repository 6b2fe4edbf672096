// Module byte streams through the link engine's receive path and idle passes, with the
// session set up by the first bytes of the input.

#include "check.h"
#include "fakeport.h"
#include "link/linkengine.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdint>

namespace {

using namespace qx7;

// The screen modes a run can start in; (modes >> 2) % 5 picks one, so modes 0x85 gives 133 >> 2 =
// 33, index 3, FrequencyDomain.
constexpr ScreenMode kScreenModes[] = {ScreenMode::ControlAndTest, ScreenMode::MessageBoard,
                                       ScreenMode::Transfer, ScreenMode::FrequencyDomain,
                                       ScreenMode::TimeDomain};
// The frame kinds that each get the checking handler and that a claim can be taken for; kinds % 8
// picks one, e.g. kinds 0x0B gives index 3, FileTransfer. Picking NothingSinceStart takes no claim
// and leaves the claim id 0.
constexpr FrameKind kFrameKinds[] = {
    FrameKind::None,         FrameKind::SourceSettings,    FrameKind::DestinationSettings,
    FrameKind::FileTransfer, FrameKind::DestinationSignal, FrameKind::DestinationSpectrum,
    FrameKind::RouteTest,    FrameKind::NothingSinceStart};
// Upper bound on idle passes after the last chunk, so a stream that never drains still ends the
// run; the drain loop stops sooner once the ring and held-back bytes are both empty.
constexpr int kDrainPasses = 4096;

// Size of the buffer a frame of this code comes from; every handed frame's byte count is checked
// against it, and any other code value gives 0.
int frameBufferSize(FrameCode code)
{
    switch (code) {
    case FrameCode::DS:
    case FrameCode::DR:
        return ResponseParser::kFrameBufASize;
    case FrameCode::DC:
        return ResponseParser::kFrameBufBSize;
    case FrameCode::PR:
        return ResponseParser::kFrameBufCSize;
    }
    return 0;
}

// The frame buffer the parser fills in its current state, or 0 outside a frame body.
int currentFrameBuffer(ParserState state)
{
    switch (state) {
    case ParserState::DataBody:
        return ResponseParser::kFrameBufASize;
    case ParserState::DcBody:
        return ResponseParser::kFrameBufBSize;
    case ParserState::SettingsBody:
        return ResponseParser::kFrameBufCSize;
    // Outside a frame body the position bounds below are not checked.
    default:
        return 0;
    }
}

// Invariants checked after every receive and every idle pass. For the ring, read position plus
// count wraps to the write position: in a ring of 8 cells, read 6 with count 4 puts write at 2.
void checkState(LinkEngine &engine)
{
    const RingBuf &ring = engine.ringBuf();
    FUZZ_CHECK(ring.count() >= 0 && ring.count() <= RingBuf::kCells);
    FUZZ_CHECK(ring.readPos() >= 0 && ring.readPos() < RingBuf::kCells);
    FUZZ_CHECK(ring.writePos() >= 0 && ring.writePos() < RingBuf::kCells);
    FUZZ_CHECK((ring.readPos() + ring.count()) % RingBuf::kCells == ring.writePos());

    const ResponseParser &parser = engine.parser();
    FUZZ_CHECK(parser.ResponseCode().size() <= 2);
    FUZZ_CHECK(parser.valueText().size() <= 4);
    FUZZ_CHECK(parser.FramePos() >= 0);
    if (const int size = currentFrameBuffer(parser.state()); size > 0) {
        FUZZ_CHECK(parser.FramePos() <= size);
        // Inside a body the position stays within the buffer, and below the frame length whenever
        // a length is set.
        FUZZ_CHECK(parser.FrameLength() == 0 || parser.FramePos() < parser.FrameLength());
    }

    const TSession &s = engine.session();
    FUZZ_CHECK(s.CommandCount >= 0 && s.CommandCount <= kCommandSlots);
    FUZZ_CHECK(s.BulkIndex >= 0 && s.BulkIndex <= s.BulkList.size());
    FUZZ_CHECK(!engine.isWaiting());
}

// The statics make one QCoreApplication for the whole process on the first input; later calls only
// reapply the filter that silences the qx7 logging categories.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_linkengine";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qx7.*=false"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureApplication();
    // Four setup bytes (modes, kinds, flags, pacing) come before the stream.
    if (size < 4) {
        return 0;
    }
    const uint8_t modes = data[0];
    const uint8_t kinds = data[1];
    const uint8_t flags = data[2];
    const uint8_t pacing = data[3];
    const QByteArray stream(reinterpret_cast<const char *>(data) + 4, qsizetype(size) - 4);

    FakePort port;
    // Flag bit 3 starts the port closed.
    port.setOpen((flags & 0x08) == 0);
    // Seven queued lines and the top bit: the port refuses writes (the fatal path).
    const bool refusing = (flags & 0xF0) == 0xF0;
    port.setAcceptWrites(!refusing);
    LinkEngine engine;
    engine.setPort(&port);

    int routeRegisterAnswers = 0;
    int serialNumberAnswers = 0;
    // The pauses these answers start are replaced by counters.
    engine.unregisterHandler("RT");
    engine.unregisterHandler("SN");
    FUZZ_CHECK(engine.registerHandler("RT", [&](int) { ++routeRegisterAnswers; }));
    FUZZ_CHECK(engine.registerHandler("SN", [&](int) { ++serialNumberAnswers; }));
    // Every kind and every sample type has an owner that checks what it is handed.
    const auto checkFrame = [&](const Frame &frame) {
        const int count = int(frame.bytes.size());
        // A handed frame holds no more bytes than its code's buffer and exactly the parser's
        // current frame length; only a PR frame may be empty.
        FUZZ_CHECK(count >= 0 && count <= frameBufferSize(frame.code));
        FUZZ_CHECK(count == engine.parser().FrameLength());
        FUZZ_CHECK(count > 0 || frame.code == FrameCode::PR);
    };
    // Both the received-data and settings-image flags are given, so frames of either sort reach
    // the check.
    for (const FrameKind kind : kFrameKinds)
        engine.frameRouter().registerKind(
            kind, FrameRouter::kReceivedData | FrameRouter::kSettingsImage, checkFrame);
    for (int type = 0; type < 256; ++type)
        engine.frameRouter().registerSample(type, checkFrame);
    bool fatal = false;
    // A fatal error is only recorded here; after the stream it is allowed only when writes were
    // refused.
    QObject::connect(&engine, &LinkEngine::fatalError, [&](const QString &) { fatal = true; });
    // Console output is collected so the text and binary cases can compare it with what was
    // received.
    QByteArray shown;
    QObject::connect(&engine, &LinkEngine::consoleOutput,
                     [&](const QByteArray &bytes) { shown += bytes; });

    TSession &s = engine.session();
    // modes % 3 picks the link mode and bit 7 the hex screen: modes 0x85 gives link mode 1 with
    // hex on.
    engine.setLinkMode(static_cast<LinkMode>(modes % 3));
    engine.setScreenMode(kScreenModes[(modes >> 2) % 5]);
    s.HexScreen = (modes & 0x80) != 0;
    s.PortOpen = port.isOpen();
    const FrameKind kind = kFrameKinds[kinds % std::size(kFrameKinds)];
    ClaimId claim = 0;
    // Bit 3 of kinds takes the claim as an operation, otherwise as a request.
    if (kind != FrameKind::NothingSinceStart)
        claim = engine.takeOver((kinds & 0x08) != 0 ? LinkClaim::operation(kind, {}, nullptr, {})
                                                    : LinkClaim::request(kind));
    // Kinds bits 4-5 give the capture stage and bits 6-7 the capture step; flags bits 1 and 2 give
    // the ack state and tools page.
    s.CaptureStage = (kinds >> 4) & 3;
    s.CaptureStep = (kinds >> 6) & 3;
    s.AckReceived = (flags & 0x02) != 0;
    s.ToolsPageIndex = (flags >> 2) & 1;
    // Flag bit 0 starts a bulk send of three data lines under the claim.
    if ((flags & 0x01) != 0) {
        engine.startBulk(claim, {"@DT03abc/A01\r\n", "@DT01x/A0102\r\n", "@DT00/A01\r\n"});
    }
    // The queued count, 0 to 7, comes from flags bits 4-6 and is passed with the seven command
    // lines.
    engine.CommandOut((flags >> 4) & 7, "@CH", "@EI", "@RT", "@SN", "@MD", "@UI", "@PR");

    // Received chunks of 1..128 bytes, each followed by 0..31 idle passes: few passes
    // against large chunks fill the receive buffer past its size.
    const qsizetype chunk = qsizetype(1) << (pacing & 7);
    // For example, pacing 0x2B gives chunks of 1 << 3 = 8 bytes and 43 >> 3 = 5 passes per chunk.
    const int passes = pacing >> 3;
    qsizetype written = 0;
    // One idle pass followed by the invariants. When the port has taken new lines since the last
    // pass, outputEmpty tells the engine its output went out; written keeps the line count already
    // reported.
    const auto pass = [&] {
        engine.idlePass();
        checkState(engine);
        if (port.written().size() != written) {
            written = port.written().size();
            engine.outputEmpty();
        }
    };

    for (qsizetype at = 0; at < stream.size(); at += chunk) {
        const QByteArray bytes = stream.mid(at, chunk);
        const qsizetype before = engine.ringBuf().count() + engine.heldBack();
        // Text and binary mode with nothing waiting only show what comes.
        const bool onlyShown = !engine.commandMode() && before == 0;
        const qsizetype shownBefore = shown.size();
        engine.receive(bytes);
        // Nothing received is dropped: what the buffer cannot take is held back in order.
        if (onlyShown) {
            FUZZ_CHECK(before == engine.ringBuf().count() + engine.heldBack());
            FUZZ_CHECK(engine.session().HexScreen || shown.sliced(shownBefore) == bytes);
        } else {
            // Otherwise every received byte ends up either in the ring or held back.
            FUZZ_CHECK(engine.ringBuf().count() + engine.heldBack() == before + bytes.size());
        }
        FUZZ_CHECK(engine.ringBuf().dropped() == 0);
        checkState(engine);
        for (int i = 0; i < passes; ++i) {
            pass();
        }
    }
    for (int i = 0; i < kDrainPasses && (!engine.ringBuf().isEmpty() || engine.heldBack() > 0);
         ++i) {
        pass();
    }

    // Without a fatal error, every received byte must have been consumed within the drain passes.
    FUZZ_CHECK(!fatal || refusing);
    FUZZ_CHECK(fatal || (engine.ringBuf().isEmpty() && engine.heldBack() == 0));
    const bool bulkSent = (flags & 0x01) != 0;
    // Every line written ends in CRLF, and lines without a leading '@' are allowed only when the
    // bulk send was started.
    for (const QByteArray &line : port.written()) {
        FUZZ_CHECK(line.endsWith("\r\n"));
        FUZZ_CHECK(bulkSent || line.startsWith('@'));
    }
    // The shortest of these responses, "*SN=xx", is six bytes.
    FUZZ_CHECK(6 * (routeRegisterAnswers + serialNumberAnswers) <= int(size));
    return 0;
}
