// Throughput of the receive side: response parser plus dispatch over a mixed stream of
// responses, full data frames, settings frames and line noise, in characters per second.
#include "link/linkengine.h"
#include "link/protocol.h"
#include "link/responseparser.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <random>

using namespace qx7;

namespace {

// Builds a stream of at least 1 MiB from a fixed seed, so every run and both benchmarks see the
// same bytes; the last piece appended may carry it a little past 1 << 20.
QByteArray mixedStream()
{
    std::mt19937 rng(42);
    // Returns 0 to n - 1, the generator's output taken modulo n.
    const auto pick = [&](int n) {
        return int(rng() % unsigned(n));
    };
    const QByteArray responses[] = {"*CH=0A\r\n", "*RA=50\r\n",   "*MD=CD\r\n", "*EI=01\r\n",
                                    "*RS=4B\r\n", "*UI=0100\r\n", "*DT=05\r\n", "*VR=12\r\n",
                                    "*XY=00\r\n", "*RT=01\r\n"};
    QByteArray stream;
    while (stream.size() < 1 << 20) {
        // Six draws in ten add a response, two a data frame, one a settings frame and one noise.
        const int kind = pick(10);
        if (kind < 6) {
            QByteArray r = responses[pick(10)];
            if (r.startsWith("*RT") || r.startsWith("*SN")) {
                continue; // their handlers pause the link; not a throughput case
            }
            stream += r;
        } else if (kind < 8) {
            // The header is followed by 255 random bytes, which may include '*', CR or LF, and
            // then CR LF.
            QByteArray frame = "*DR=FF";
            for (int i = 0; i < 255; ++i) {
                frame.append(char(pick(256)));
            }
            stream += frame + "\r\n";
        } else if (kind == 8) {
            // 151 random bytes, with no CR LF after them.
            QByteArray frame = "*PR=97";
            for (int i = 0; i < 151; ++i) {
                frame.append(char(pick(256)));
            }
            stream += frame;
        } else {
            // Between 0 and 39 noise bytes; turning '*' into '.' keeps the noise free of the
            // character that opens every response and frame here.
            for (int i = pick(40); i > 0; --i) {
                const char c = char(pick(256));
                stream.append(c == '*' ? '.' : c);
            }
        }
    }
    return stream;
}

const QByteArray &stream()
{
    // Built on the first call only, so the generation time falls outside the timed loops.
    static const QByteArray s = mixedStream();
    return s;
}

// The dispatch a running program does: status texts kept, handlers looked up by code.
class Dispatch : public ParserEvents
{
public:
    QString panel1;
    QString panel2;
    // Indexed by the response index the parser reports, starting at zero for each code.
    std::array<int, kResponseCodeCount> lastValue{};
    long frameBytes = 0;

    void responseCodeSeen(QByteArrayView code) override { panel1 = responseStatusText(code); }
    void valueShown(const QString &text) override { panel2 = text; }
    void response(int index, int value) override { lastValue[index] = value; }
    void dataFrame(FrameCode, int count) override { frameBytes += count; }
};

void BM_ParserAndDispatch(benchmark::State &state)
{
    const QByteArray &data = stream();
    TSession session;
    Dispatch dispatch;
    ResponseParser parser(session, dispatch);
    RingBuf ring;
    // Each iteration pushes the whole stream through one ring, topping it up before each parser
    // step.
    for (auto _ : state) {
        qsizetype pos = 0;
        // Keeps stepping after the input runs out, until the ring holds nothing more.
        while (pos < data.size() || !ring.isEmpty()) {
            while (pos < data.size() && !ring.isFull()) {
                ring.put(static_cast<quint8>(data[pos++]));
            }
            // On a parse error the buffered bytes are dropped and the parser starts afresh; the
            // stream then goes on from pos.
            if (parser.step(ring) == ResponseParser::StepResult::Error) {
                ring.ClearRingBuf();
                parser.reset();
            }
        }
        // Keeps the dispatch work from being optimised away.
        benchmark::DoNotOptimize(dispatch.frameBytes);
    }
    // Items are characters, so the items-per-second figure reads as characters per second.
    state.SetItemsProcessed(state.iterations() * data.size());
    state.SetLabel("items = received characters");
}
BENCHMARK(BM_ParserAndDispatch)->Unit(benchmark::kMillisecond);

// The whole idle pass of the engine: parser step, status signals, handlers, pump and
// capture, fed in receive-sized chunks.
void BM_EngineIdlePasses(benchmark::State &state)
{
    const QByteArray &data = stream();
    LinkEngine engine;
    long values = 0;
    engine.registerHandler("RA", [&](int v) { values += v; });
    engine.registerHandler("RS", [&](int v) { values += v; });
    engine.endForegroundClaim();
    engine.frameRouter().registerKind(FrameKind::None,
                                      FrameRouter::kReceivedData | FrameRouter::kSettingsImage |
                                          frameCodeBit(FrameCode::DC),
                                      [&](const Frame &frame) { values += frame.bytes.size(); });
    // The last chunk from mid() may be shorter than 256.
    constexpr qsizetype kChunk = 256;
    for (auto _ : state) {
        for (qsizetype pos = 0; pos < data.size(); pos += kChunk) {
            engine.receive(data.mid(pos, kChunk));
            // Each chunk is fully drained by idle passes before the next is received.
            while (!engine.ringBuf().isEmpty()) {
                engine.idlePass();
            }
        }
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * data.size());
    state.SetLabel("items = received characters");
}
BENCHMARK(BM_EngineIdlePasses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The benchmarks run with this Qt application object in place for the whole run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
