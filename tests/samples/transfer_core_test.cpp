#include "samples/boardframe.h"
#include "samples/filetransfer.h"
#include "samples/jpegdecoder.h"
#include "samples/roundtripestimator.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qx7;
using Result = TransferReceiver::Result;

namespace {

QByteArray fileOf(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

/// The data of a packet as it arrives: the command without "@DTnn", suffix and CR LF.
QByteArray dataOf(const QByteArray &packet, QByteArrayView suffix)
{
    return packet.sliced(5, packet.size() - 5 - suffix.size() - 2);
}

QByteArray frame(int type, int total, int sequence, QByteArrayView payload = {})
{
    QByteArray f;
    f.append(char(type)).append(char(total)).append(char(sequence)).append(payload);
    return f;
}

QByteArray sample(int n)
{
    QFile f(QString::fromLocal8Bit(qgetenv("QX7_SOURCE_DIR")) +
            QStringLiteral("/src/samples/pictures/sample%1.jpg").arg(n));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TransferPackets, Layout)
{
    struct Case
    {
        int size;
        int type;
        int total;
        QByteArray lastDigits;
        int lastPayload;
    };
    const Case cases[] = {
        {600, sampleframe::TextFile, 4, "63", 96},   {252, sampleframe::Picture, 3, "03", 0},
        {20000, sampleframe::Picture, 81, "5F", 92}, {1, sampleframe::TextFile, 2, "04", 1},
        {251, sampleframe::TextFile, 2, "FE", 251},
    };
    const QByteArray suffix = "/A0A,05";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray file = fileOf(c.size);
        const auto packets = transfer::buildPackets(file, c.type, suffix);
        ASSERT_TRUE(packets);
        ASSERT_EQ(packets->size(), c.total);
        EXPECT_EQ(packets->front(),
                  "@DT03" + frame(c.type, c.total, 0) + suffix + QByteArray("\r\n"));
        QByteArray joined;
        for (int i = 0; i < c.total; ++i) {
            const QByteArray &p = packets->at(i);
            EXPECT_TRUE(p.endsWith(suffix + "\r\n"));
            const QByteArray data = dataOf(p, suffix);
            EXPECT_EQ(p.mid(3, 2).toInt(nullptr, 16), data.size());
            EXPECT_EQ(data.left(3), frame(c.type, c.total, i));
            if (i > 0 && i < c.total - 1) {
                EXPECT_EQ(p.mid(3, 2), "FF");
            }
            if (i > 0)
                joined += data.sliced(3);
        }
        EXPECT_EQ(packets->back().mid(3, 2), c.lastDigits);
        EXPECT_EQ(dataOf(packets->back(), suffix).size() - 3, c.lastPayload);
        EXPECT_EQ(joined, file);
    }
    EXPECT_FALSE(transfer::buildPackets(fileOf(20001), sampleframe::Picture, suffix));
    EXPECT_FALSE(transfer::buildPackets({}, sampleframe::Picture, suffix));
    EXPECT_FALSE(transfer::buildPackets(fileOf(10), sampleframe::MessageBoard, suffix));
}

TEST(TransferReceiver, Sequences)
{
    // A 600-byte text file: header, then data packets 1..3.
    const QByteArray file = fileOf(600);
    const auto packets = *transfer::buildPackets(file, sampleframe::TextFile, "/A");
    auto data = [&](int i) {
        return dataOf(packets.at(i), "/A");
    };
    struct Case
    {
        const char *name;
        std::vector<int> order; // packets in arrival order, -1: a header of another size
        std::vector<Result> results;
        bool complete;
    };
    const Case cases[] = {
        {"in order",
         {0, 1, 2, 3},
         {Result::Header, Result::Stored, Result::Stored, Result::Complete},
         true},
        {"a gap abandons",
         {0, 1, 3, 2},
         {Result::Header, Result::Stored, Result::Abandoned, Result::Discarded},
         false},
        {"a resend is ignored",
         {0, 1, 1, 2, 3},
         {Result::Header, Result::Stored, Result::Repeat, Result::Stored, Result::Complete},
         true},
        {"repeated header before data",
         {0, 0, 1, 2, 3},
         {Result::Header, Result::Header, Result::Stored, Result::Stored, Result::Complete},
         true},
        {"no header", {1, 2, 3}, {Result::Discarded, Result::Discarded, Result::Discarded}, false},
        {"last packet again after completion",
         {0, 1, 2, 3, 3},
         {Result::Header, Result::Stored, Result::Stored, Result::Complete, Result::Repeat},
         true},
        {"a new header starts over",
         {0, 1, 0, 1, 2, 3},
         {Result::Header, Result::Stored, Result::Header, Result::Stored, Result::Stored,
          Result::Complete},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TransferReceiver rx;
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(rx.accept(data(c.order[i])), c.results[i]) << "step " << i;
        EXPECT_EQ(rx.file(), c.complete ? file : QByteArray());
    }
}

TEST(TransferReceiver, MalformedPacketsNeverMakeAFile)
{
    const QByteArray full(252, 'x');
    struct Case
    {
        const char *name;
        std::vector<QByteArray> frames;
        Result last;
    };
    const Case cases[] = {
        {"too short", {QByteArray("\x06\x03", 2)}, Result::Discarded},
        {"T below 2", {frame(6, 1, 0), frame(6, 1, 1, "a")}, Result::Discarded},
        {"T above 81", {frame(6, 82, 0), frame(6, 82, 1, full)}, Result::Discarded},
        {"T 255", {frame(7, 255, 0), frame(7, 255, 1, full)}, Result::Discarded},
        {"T disagrees with the header", {frame(6, 3, 0), frame(6, 4, 1, full)}, Result::Discarded},
        {"type disagrees", {frame(6, 3, 0), frame(7, 3, 1, full)}, Result::Discarded},
        {"header with payload", {frame(6, 3, 0, "x"), frame(6, 3, 1, full)}, Result::Discarded},
        {"short middle packet", {frame(6, 3, 0), frame(6, 3, 1, "abc")}, Result::Abandoned},
        {"over-long last packet",
         {frame(6, 3, 0), frame(6, 3, 1, full), frame(6, 3, 2, full)},
         Result::Abandoned},
        {"sequence beyond T",
         {frame(6, 3, 0), frame(6, 3, 1, full), frame(6, 3, 5, "a")},
         Result::Abandoned},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TransferReceiver rx;
        Result r = Result::Discarded;
        for (const QByteArray &f : c.frames)
            r = rx.accept(f);
        EXPECT_EQ(r, c.last);
        EXPECT_TRUE(rx.file().isEmpty());
        EXPECT_LE(rx.stored(), transfer::kMaxPackets - 1);
    }
}

TEST(RoundTripEstimator, SmoothsRoundTripsAndTheirVariation)
{
    const struct
    {
        const char *name;
        QList<int> samples;
        int smoothed;
        int variation;
        int wait;
    } cases[] = {
        {"nothing learnt", {}, 0, 0, 0},
        {"first answer: variation half of it", {100}, 100, 50, 100 + 4 * 50},
        {"steady answers: the margin is the least", QList<int>(20, 100), 100, 0, 100 + 100},
        {"one slow answer: the variation grows", {100, 300}, 125, 88, 125 + 350},
        {"gains of 1/8 and 1/4", {80, 80, 80, 160}, 90, 37, 238},
        {"an answer sooner than the least is taken as none beyond it", {-20}, 0, 0, 100},
    };
    for (const auto &c : cases) {
        RoundTripEstimator e;
        for (int ms : c.samples)
            e.sample(ms);
        EXPECT_EQ(e.hasSample(), !c.samples.isEmpty()) << c.name;
        EXPECT_EQ(e.smoothedMs(), c.smoothed) << c.name;
        EXPECT_EQ(e.variationMs(), c.variation) << c.name;
        EXPECT_NEAR(e.waitMs(), c.wait, 1) << c.name;
    }
}

namespace {

/// One event of a sender's life: a copy goes out ('S'), the module's acknowledgement ('A')
/// or a frame with data ('D') arrives, the clock is looked at ('P').
struct Event
{
    char what;
    qint64 at;
    int expected = -1; ///< the packet sent; an Ack or an Action::Kind; -1: anything
};

using Ack = TransferSender::Ack;
using Kind = TransferSender::Action::Kind;

void play(TransferSender &tx, const char *name, const QList<Event> &events)
{
    int step = 0;
    for (const Event &e : events) {
        SCOPED_TRACE(testing::Message()
                     << name << ", event " << ++step << " '" << e.what << "' at " << e.at);
        switch (e.what) {
        case 'S':
            tx.sent(e.expected, e.at);
            break;
        case 'A':
        case 'D': {
            const Ack ack =
                tx.acknowledged(e.at, e.what == 'A' ? TransferSender::AckSource::Module
                                                    : TransferSender::AckSource::DataFrame);
            if (e.expected >= 0) {
                EXPECT_EQ(int(ack), e.expected);
            }
            break;
        }
        case 'P': {
            const TransferSender::Action a = tx.poll(e.at);
            if (e.expected >= 0) {
                EXPECT_EQ(int(a.kind), e.expected);
            }
            break;
        }
        }
    }
}

constexpr int NotCounted = int(Ack::NotCounted);
constexpr int Counted = int(Ack::Counted);
constexpr int Complete = int(Ack::Complete);
constexpr int None = int(Kind::None);
constexpr int Resend = int(Kind::Resend);
constexpr int Fail = int(Kind::Fail);

} // namespace

TEST(TransferSender, AcknowledgementsAreCountedOnlyForACopyThatCanHaveBeenAnswered)
{
    // Packets of 50 (header) and 100 ms least answer time; 1000 ms at most.
    const QList<int> soonest{50, 100, 100, 100};
    const struct
    {
        const char *name;
        QList<Event> events;
        TransferSender::State end;
        int current;
    } cases[] = {
        {"clean run",
         {{'S', 0, 0},
          {'A', 60, Counted},
          {'S', 60, 1},
          {'A', 170, Counted},
          {'S', 170, 2},
          {'A', 280, Counted},
          {'S', 280, 3},
          {'A', 390, Complete}},
         TransferSender::State::Done,
         3},
        // Packet 1's answer is late: it comes after the copy sent again, sooner than that copy
        // could be answered. The copy's own answer then counts for packet 1, and packet 2,
        // which is lost, is sent again instead of being taken as delivered.
        {"late answer right after the resend",
         {{'S', 0, 0},
          {'A', 60, Counted},
          {'S', 60, 1},
          {'P', 1060, Resend},
          {'S', 1060, 1},
          {'A', 1100, NotCounted},
          {'A', 1170, Counted},
          {'S', 1170, 2},
          {'P', 2169, None},
          {'P', 2170, Resend},
          {'S', 2170, 2},
          {'A', 2280, Counted}},
         TransferSender::State::Sending,
         3},
        // The late answer comes when the resent copy could have been answered: it counts for
        // packet 1 (it is one of its copies); the resent copy's answer then comes sooner than
        // packet 2 could be answered.
        {"late answer after the resend could be answered",
         {{'S', 0, 0},
          {'A', 60, Counted},
          {'S', 60, 1},
          {'P', 1060, Resend},
          {'S', 1060, 1},
          {'A', 1165, Counted},
          {'S', 1165, 2},
          {'A', 1175, NotCounted},
          {'P', 2165, Resend}},
         TransferSender::State::Sending,
         2},
        {"between a time-out and the resend nothing is in flight",
         {{'S', 0, 0},
          {'P', 1000, Resend},
          {'A', 1010, NotCounted},
          {'S', 1020, 0},
          {'A', 1075, Counted}},
         TransferSender::State::Sending,
         1},
        {"an answer before any copy went out",
         {{'A', 10, NotCounted}, {'S', 20, 0}},
         TransferSender::State::Sending,
         0},
        {"three resends, then it fails",
         {{'S', 0, 0},
          {'P', 999, None},
          {'P', 1000, Resend},
          {'S', 1000, 0},
          {'P', 2000, Resend},
          {'S', 2000, 0},
          {'P', 3000, Resend},
          {'S', 3000, 0},
          {'P', 3999, None},
          {'P', 4000, Fail},
          {'A', 4100, NotCounted},
          {'P', 9000, None}},
         TransferSender::State::Failed,
         0},
        // Nothing else is owed an answer, so an answer sooner than the route's least time
        // says the route is faster (another model chosen than the one attached): it counts,
        // and the least times shrink by as much.
        {"the route is faster than modelled",
         {{'S', 0, 0},
          {'A', 10, Counted},
          {'S', 10, 1},
          {'A', 35, Counted},
          {'S', 35, 2},
          {'A', 55, Counted}},
         TransferSender::State::Sending,
         3},
        // ... but not once a copy was given up on: its answer may still come.
        {"faster than modelled, after a resend",
         {{'S', 0, 0},
          {'P', 1000, Resend},
          {'S', 1000, 0},
          {'A', 1010, NotCounted},
          {'A', 1050, Counted},
          {'S', 1050, 1},
          {'A', 1060, NotCounted}},
         TransferSender::State::Sending,
         1},
        // A frame with data stands for an acknowledgement (when it can be one); the module's
        // own answer to the packet is then still to come and is not taken for the next one.
        {"a data frame, then the module's answer",
         {{'S', 0, 0},
          {'D', 20, NotCounted},
          {'D', 70, Counted},
          {'S', 70, 1},
          {'A', 80, NotCounted},
          {'A', 175, Counted}},
         TransferSender::State::Sending,
         2},
    };
    for (const auto &c : cases) {
        TransferSender tx;
        tx.start(soonest, 1000);
        play(tx, c.name, c.events);
        EXPECT_EQ(tx.state(), c.end) << c.name;
        EXPECT_EQ(tx.current(), c.current) << c.name;
    }

    TransferSender tx;
    tx.start(soonest, 1000);
    play(tx, "stopped", {{'S', 0, 0}});
    tx.stop();
    EXPECT_EQ(tx.acknowledged(500), Ack::NotCounted);
    tx.start({}, 1000);
    EXPECT_EQ(tx.state(), TransferSender::State::Idle);
}

TEST(TransferSender, WaitsAsLongAsAnswersTakeWithinTheRoutesLimits)
{
    // A header, three full packets, a short last one; 5000 ms at most.
    TransferSender tx;
    tx.start({100, 1000, 1000, 1000, 500}, 5000);
    play(tx, "header", {{'S', 0, 0}});
    EXPECT_EQ(tx.waitMs(), 5000) << "nothing learnt yet: the longest wait";
    play(tx, "header answered", {{'A', 160, Counted}, {'S', 160, 1}});
    EXPECT_FALSE(tx.roundTrip().hasSample()) << "only full packets are timed";
    EXPECT_EQ(tx.waitMs(), 5000);

    // 60 ms beyond the least: a wait of 1000 + 60 + 4 * 30.
    play(tx, "first full packet answered", {{'A', 1220, Counted}, {'S', 1220, 2}});
    EXPECT_EQ(tx.roundTrip().smoothedMs(), 60);
    EXPECT_EQ(tx.waitMs(), 1180);
    // Each time-out doubles the wait, up to the longest.
    for (int wait : {2360, 4720, 5000}) {
        play(tx, "time-out", {{'P', tx.deadline(), Resend}, {'S', tx.deadline(), 2}});
        EXPECT_EQ(tx.waitMs(), wait);
    }
    // A packet answered after a resend says nothing about round trips: the next one is
    // waited for as long until one sent once is answered.
    const qint64 t = tx.deadline() - 100;
    play(tx, "answered at the last try", {{'A', t, Counted}, {'S', t, 3}});
    EXPECT_EQ(tx.roundTrip().samples(), 1);
    EXPECT_EQ(tx.waitMs(), 5000);
    play(tx, "next answered at once", {{'A', t + 1060, Counted}, {'S', t + 1060, 4}});
    EXPECT_EQ(tx.roundTrip().samples(), 2);
    // The short last packet: its least time and what full packets take beyond theirs.
    EXPECT_EQ(tx.waitMs(), 500 + tx.roundTrip().waitMs());
    EXPECT_GE(tx.waitMs(), 500 + RoundTripEstimator::kMinMarginMs);
}

TEST(TransferSender, LeastAndLongestAcknowledgementTimesFromRouteAndRate)
{
    // The air time of the packet over every hop and of the empty answer back: 12 header
    // bytes and two bytes for every station of the path besides the data.
    EXPECT_EQ(TransferSender::soonestAckMs(2, 4800, 255), 3 * (2 * 20 + 255) * 8000 / 4800);
    EXPECT_EQ(TransferSender::soonestAckMs(0, 9600, 3), (2 * 16 + 3) * 8000 / 9600);
    EXPECT_EQ(TransferSender::ackTimeoutMs(0, 9600), TransferSender::kMinAckTimeoutMs);
    const int oneRelay = TransferSender::ackTimeoutMs(1, 4800);
    EXPECT_GT(oneRelay, TransferSender::kMinAckTimeoutMs);
    EXPECT_GT(TransferSender::ackTimeoutMs(10, 4800), oneRelay);
    EXPECT_LT(TransferSender::ackTimeoutMs(1, 9600), oneRelay);
    for (int relays = 0; relays <= 10; ++relays) {
        for (int rate : {4800, 9600}) {
            const int full = TransferSender::soonestAckMs(relays, rate, 255);
            EXPECT_LT(TransferSender::soonestAckMs(relays, rate, 3), full);
            EXPECT_LT(full + RoundTripEstimator::kMinMarginMs,
                      TransferSender::ackTimeoutMs(relays, rate))
                << relays << " relays at " << rate;
        }
    }
}

TEST(JpegDecoder, PicturesAndGarbage)
{
    for (int n = 1; n <= 3; ++n) {
        const QByteArray bytes = sample(n);
        ASSERT_FALSE(bytes.isEmpty());
        const auto picture = decodeJpeg(bytes);
        ASSERT_TRUE(picture) << n;
        EXPECT_GT(picture->width, 0);
        EXPECT_EQ(picture->rgb.size(), qsizetype(picture->width) * picture->height * 3);
    }
    const QByteArray jpeg = sample(1);
    QByteArray badMarker = jpeg;
    badMarker[3] = char(0x01);
    for (const QByteArray &bad : {QByteArray(), QByteArray("not a picture"), jpeg.left(2),
                                  jpeg.left(200), badMarker, QByteArray(20000, '\xFF')}) {
        // Whatever libjpeg makes of these, nothing leaks and nothing jumps past us.
        (void)decodeJpeg(bad);
    }
    EXPECT_FALSE(decodeJpeg(QByteArray("not a picture")));
    // A header announcing a giant picture is refused before anything is allocated.
    QByteArray giant = jpeg;
    const qsizetype sof = giant.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    giant[sof + 5] = char(0xFF);
    giant[sof + 6] = char(0xFF);
    EXPECT_FALSE(decodeJpeg(giant));
}
