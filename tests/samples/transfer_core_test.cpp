#include "samples/boardframe.h"
#include "samples/filetransfer.h"
#include "samples/jpegdecoder.h"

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

TEST(TransferSender, ResendsAfterTheAckTimeOut)
{
    TransferSender tx;
    tx.start(3, 1000);
    tx.sent(0, 0);
    EXPECT_EQ(tx.poll(999).kind, TransferSender::Action::None);
    EXPECT_FALSE(tx.acknowledged());
    tx.sent(1, 1100);
    // Three resends of packet 1, each with its own time-out, then the transfer fails.
    qint64 now = 1100;
    for (int resend = 1; resend <= TransferSender::kMaxResends; ++resend) {
        EXPECT_EQ(tx.poll(now + 999).kind, TransferSender::Action::None);
        now += 1000;
        const TransferSender::Action a = tx.poll(now);
        EXPECT_EQ(a.kind, TransferSender::Action::Resend);
        EXPECT_EQ(a.packet, 1);
        EXPECT_EQ(tx.poll(now + 5000).kind, TransferSender::Action::None) << "nothing in flight";
        tx.sent(1, now);
    }
    const TransferSender::Action a = tx.poll(now + 1000);
    EXPECT_EQ(a.kind, TransferSender::Action::Fail);
    EXPECT_EQ(a.packet, 1);
    EXPECT_EQ(tx.state(), TransferSender::State::Failed);
    EXPECT_FALSE(tx.acknowledged());

    // A resend that is acknowledged gives the next packet its own three resends.
    tx.start(3, 1000);
    tx.sent(0, 0);
    EXPECT_EQ(tx.poll(1000).kind, TransferSender::Action::Resend);
    tx.sent(0, 1000);
    EXPECT_EQ(tx.poll(2000).kind, TransferSender::Action::Resend);
    tx.sent(0, 2000);
    EXPECT_FALSE(tx.acknowledged());
    tx.sent(1, 2100);
    EXPECT_EQ(tx.resends(), 0);
    for (qint64 t = 3100; t <= 5100; t += 1000) {
        EXPECT_EQ(tx.poll(t).kind, TransferSender::Action::Resend);
        tx.sent(1, t);
    }
    EXPECT_FALSE(tx.acknowledged());
    tx.sent(2, 5200);
    EXPECT_TRUE(tx.acknowledged());
    EXPECT_EQ(tx.state(), TransferSender::State::Done);
    EXPECT_EQ(tx.poll(99999).kind, TransferSender::Action::None);
}

TEST(TransferSender, AckTimeOutFromRouteAndRate)
{
    EXPECT_EQ(TransferSender::ackTimeoutMs(0, 9600), TransferSender::kMinAckTimeoutMs);
    const int oneRelay = TransferSender::ackTimeoutMs(1, 4800);
    EXPECT_GT(oneRelay, TransferSender::kMinAckTimeoutMs);
    EXPECT_GT(TransferSender::ackTimeoutMs(10, 4800), oneRelay);
    EXPECT_LT(TransferSender::ackTimeoutMs(1, 9600), oneRelay);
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
