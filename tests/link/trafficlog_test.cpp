// The traffic record: its line formats, a scripted exchange with the simulator written as
// it happened, and a failing disk that stops the record but nothing else.

#include "link/serialmoduleport.h"
#include "link/trafficlog.h"
#include "simfixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

using namespace qx7;
using namespace qx7::test;

namespace {

// Polls the condition while processing events, sleeping 1 ms per turn, until it holds or the
// deadline passes (10 s by default). The final call means a condition met on the last turn still
// counts.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    return done();
}

QList<QByteArray> fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A file that ends in '\n' leaves an empty last element after the split; it is dropped so that
    // the count equals the number of written lines.
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEST(TrafficLog, LineFormats)
{
    const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 89), QTimeZone(9 * 3600));
    const QByteArray bytes("@TX\"a\\\xB1\xDF\x01\xFF\r\n", 12);
    using F = TrafficLog::Format;
    // Escaped keeps printable ASCII and doubles backslashes. It shows B1 and DF as the characters
    // in the expected text, writes 01 and FF as \xNN and writes CR LF as \r\n. Hex gives
    // upper-case pairs separated by spaces. Csv quotes the text column, doubling its inner quote,
    // and adds the hex column. Every format starts with an ISO stamp with milliseconds and the
    // offset.
    const std::pair<F, const char *> cases[] = {
        {F::Escaped, "2026-03-04T05:06:07.089+09:00 TX @TX\"a\\\\ｱﾟ\\x01\\xFF\\r\\n\n"},
        {F::Hex, "2026-03-04T05:06:07.089+09:00 TX 40 54 58 22 61 5C B1 DF 01 FF 0D 0A\n"},
        {F::Csv, "2026-03-04T05:06:07.089+09:00,TX,\"@TX\"\"a\\\\ｱﾟ\\x01\\xFF\\r\\n\","
                 "40 54 58 22 61 5C B1 DF 01 FF 0D 0A\n"},
    };
    for (const auto &[format, expected] : cases)
        EXPECT_EQ(TrafficLog::formatLine(format, t, TrafficLog::Direction::Tx, bytes).toStdString(),
                  std::string(expected));
    // An Rx record is labelled RX between spaces.
    EXPECT_TRUE(TrafficLog::formatLine(F::Hex, t, TrafficLog::Direction::Rx, "A").contains(" RX "));
}

TEST(TrafficLog, ExchangeWithTheSimulatorIsWrittenInOrderAndByteExact)
{
    ensureCoreApplication();
    SimFixture sim;
    ASSERT_TRUE(sim.start()) << sim.errorString().toStdString();
    SerialModulePort port;
    ASSERT_TRUE(port.open(PortSettings{sim.portPath(QStringLiteral("A"))}))
        << port.errorText().toStdString();
    QByteArray received;
    QObject::connect(&port, &PortInterface::bytesReceived,
                     [&](const QByteArray &bytes) { received += bytes; });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wire.csv"));
    TrafficLog log;
    log.attach(&port);
    // start returns an empty string on success and error text otherwise.
    ASSERT_EQ(log.start(path, TrafficLog::Format::Csv), QString());

    const QList<QByteArray> commands = {"@CH\r\n", "@EI\r\n", "@GI\r\n"};
    for (const QByteArray &command : commands) {
        // The count is taken before each write, so the wait below looks for exactly one TX line
        // and one RX line added.
        const int before = fileLines(path).size();
        ASSERT_TRUE(port.write(command));
        // Each answer is one response line; the next command waits for it.
        ASSERT_TRUE(waitUntil([&] { return fileLines(path).size() == before + 2; }));
    }
    log.stop();

    const QList<QByteArray> lines = fileLines(path);
    // One header line is followed by two lines per command: 1 + 2 * 3 = 7.
    ASSERT_EQ(lines.size(), 1 + 2 * commands.size());
    EXPECT_EQ(lines.first(), QByteArray("time,direction,text,hex"));
    QByteArray rxHex;
    QString previousStamp;
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> columns = lines.at(i).split(',');
        ASSERT_EQ(columns.size(), 4) << lines.at(i).toStdString();
        const QString stamp = QString::fromUtf8(columns.at(0));
        EXPECT_TRUE(QDateTime::fromString(stamp, Qt::ISODateWithMs).isValid());
        // Stamps must not go backwards. The first line is compared against a default QDateTime.
        EXPECT_GE(QDateTime::fromString(stamp, Qt::ISODateWithMs),
                  previousStamp.isEmpty()
                      ? QDateTime()
                      : QDateTime::fromString(previousStamp, Qt::ISODateWithMs));
        previousStamp = stamp;
        // Every command waits for its answer, so odd lines are TX and even lines are RX.
        const bool tx = i % 2 == 1;
        EXPECT_EQ(columns.at(1), tx ? QByteArray("TX") : QByteArray("RX"));
        // The exact bytes come from the hex column. The text column is escaped and can hold
        // commas.
        const QByteArray bytes = QByteArray::fromHex(columns.at(3));
        if (tx)
            EXPECT_EQ(bytes, commands.at((i - 1) / 2));
        else
            rxHex += bytes;
    }
    // Joined together, the RX hex columns must equal what the port delivered.
    EXPECT_EQ(rxHex, received);
    EXPECT_TRUE(received.startsWith("*CH=")) << received.toStdString();
}

TEST(TrafficLog, AFailingWriteStopsTheRecordAndReportsWhy)
{
    ensureCoreApplication();
    TrafficLog log;
    QString failedPath;
    QString reason;
    QObject::connect(&log, &TrafficLog::failed, [&](const QString &p, const QString &r) {
        failedPath = p;
        reason = r;
    });

    QTemporaryDir dir;
    // The folder "gone" does not exist, so start returns error text and the log does not run.
    EXPECT_FALSE(
        log.start(dir.filePath(QStringLiteral("gone/wire.log")), TrafficLog::Format::Escaped)
            .isEmpty());
    EXPECT_FALSE(log.isRunning());

    // A full disk: every write to this device fails.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_EQ(log.start(QStringLiteral("/dev/full"), TrafficLog::Format::Escaped), QString());
    log.record(TrafficLog::Direction::Rx, "*CH=");
    EXPECT_TRUE(log.isRunning()); // a line still waits for its end
    // The Tx record completes the waiting Rx line. Its write to /dev/full fails, so the log stops
    // and emits failed with the path and a reason.
    log.record(TrafficLog::Direction::Tx, "@EI\r\n");
    EXPECT_FALSE(log.isRunning());
    EXPECT_EQ(failedPath, QStringLiteral("/dev/full"));
    EXPECT_FALSE(reason.isEmpty());
    log.record(TrafficLog::Direction::Tx, "@EI\r\n");
    log.stop();
}
