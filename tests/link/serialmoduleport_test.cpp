/*
 * Exercises SerialModulePort on a pseudo-terminal whose master end plays the module. It covers COM
 * name mapping, two-way transfer of binary bytes, pausing reads so data waits in the driver, large
 * pieces read across pauses, and failure to open a missing device. waitUntil turns the event loop
 * while the tests wait for the port's signals.
 */
#include "link/serialmoduleport.h"
#include "pseudoterminal.h"

#include <QElapsedTimer>

#include <poll.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace qx7;
using qx7::test::waitUntil;

TEST(SerialModulePort, PortNamesMapToDevices)
{
    struct Case
    {
        const char *name;
        const char *device;
    };
    // Only "COM" followed by a number of 1 or more maps, case-insensitively, to ttyS with the
    // number less one; COM0, a bare COM, trailing characters and other names pass through
    // unchanged.
    const Case cases[] = {
        {"COM1", "/dev/ttyS0"}, {"COM12", "/dev/ttyS11"},
        {"com3", "/dev/ttyS2"}, {"COM0", "COM0"},
        {"COM", "COM"},         {"COM1x", "COM1x"},
        {"ttyUSB0", "ttyUSB0"}, {"/dev/pts/7", "/dev/pts/7"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SerialModulePort::deviceFor(QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.device))
            << c.name;
    }
}

TEST(SerialModulePort, CarriesBytesBothWaysOnAPseudoTerminal)
{
    test::Pty pty;
    ASSERT_TRUE(pty.isValid());
    SerialModulePort device;
    // Only the port is given, so the other settings keep their defaults.
    ASSERT_TRUE(device.open(PortSettings{pty.slavePath()})) << device.errorText().toStdString();
    EXPECT_TRUE(device.isOpen());
    EXPECT_TRUE(device.dsr()) << "a pseudo-terminal has no modem lines: they count as on";
    EXPECT_TRUE(device.cts());

    int empties = 0;
    QByteArray received;
    QObject::connect(&device, &PortInterface::outputEmpty, [&] { ++empties; });
    QObject::connect(&device, &PortInterface::bytesReceived,
                     [&](const QByteArray &bytes) { received += bytes; });

    // The payload holds NUL, 0xFF and CR LF to show bytes go out unchanged; the explicit length 15
    // keeps the NUL from cutting the literal short.
    const QByteArray binary("@DT04\x00\xFF\r\n/R01\r\n", 15);
    ASSERT_TRUE(device.write(binary));
    // The bytes are on their way when write returns, before the event loop turns again, and
    // output-empty comes later, never from inside the write.
    EXPECT_EQ(empties, 0);
    pollfd far{pty.masterFd(), POLLIN, 0};
    // Polling the master end directly, without turning the event loop, shows the bytes have
    // already left.
    EXPECT_EQ(::poll(&far, 1, 1000), 1);
    EXPECT_EQ(pty.read(binary.size()), binary);
    EXPECT_TRUE(waitUntil([&] { return empties > 0; }));

    // Incoming bytes include 0x80 and LF and must reach bytesReceived unchanged.
    pty.write(QByteArray("*DR=02\x80\x0A", 8));
    EXPECT_TRUE(waitUntil([&] { return received.size() == 8; }));
    EXPECT_EQ(received, QByteArray("*DR=02\x80\x0A", 8));

    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.write("x"));
    // After close the modem lines read false, unlike the open pseudo-terminal, where they read
    // true.
    EXPECT_FALSE(device.dsr());
    EXPECT_FALSE(device.cts());
}

TEST(SerialModulePort, PausedReadingLeavesBytesWithTheDriverUntilResumed)
{
    test::Pty pty;
    ASSERT_TRUE(pty.isValid());
    SerialModulePort device;
    ASSERT_TRUE(device.open(PortSettings{pty.slavePath()})) << device.errorText().toStdString();
    QByteArray received;
    QObject::connect(&device, &PortInterface::bytesReceived,
                     [&](const QByteArray &bytes) { received += bytes; });

    QByteArray stream;
    for (int i = 0; i < 60000; ++i)
        stream.append(char(i % 253));
    // Reading is paused before the writer starts, so every byte must wait.
    device.setReadingPaused(true);
    // More than the driver holds: the writer blocks until reading resumes.
    std::thread writer([&] { pty.write(stream); });
    QElapsedTimer settle;
    settle.start();
    // Events keep turning for 200 ms, and nothing may arrive while reading is paused.
    waitUntil([&] { return settle.elapsed() > 200; });
    EXPECT_TRUE(received.isEmpty());

    device.setReadingPaused(false);
    // After resuming, the blocked writer completes and all 60000 bytes must arrive in order.
    EXPECT_TRUE(waitUntil([&] { return received.size() >= stream.size(); }));
    writer.join();
    EXPECT_EQ(received, stream);
}

// A module streaming in pieces large enough that the port lets the next ones wait in the
// driver: every byte still arrives once and in order, through pauses of the reading too.
TEST(SerialModulePort, AStreamTakenInHeldReadsArrivesWhole)
{
    test::Pty pty;
    ASSERT_TRUE(pty.isValid());
    SerialModulePort device;
    ASSERT_TRUE(device.open(PortSettings{pty.slavePath()})) << device.errorText().toStdString();
    QByteArray received;
    QObject::connect(&device, &PortInterface::bytesReceived,
                     [&](const QByteArray &bytes) { received += bytes; });

    QByteArray stream;
    for (int i = 0; i < 40000; ++i)
        stream.append(char(i % 251));
    constexpr int kPiece = 300;
    // The piece size lies between the streaming read size and the largest held read, so each piece
    // is large enough to make the port hold reads.
    static_assert(kPiece >= SerialModulePort::kStreamingRead &&
                  kPiece <= SerialModulePort::kLargestHeldRead);
    std::thread writer([&] {
        for (qsizetype at = 0; at < stream.size(); at += kPiece) {
            pty.write(stream.mid(at, kPiece));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Reading pauses twice, at 5000 and 20000 bytes received, for about 20 ms each, so reads held
    // over a pause must be neither lost nor repeated.
    for (const qsizetype pauseAt : {qsizetype(5000), qsizetype(20000)}) {
        ASSERT_TRUE(waitUntil([&] { return received.size() >= pauseAt; }));
        device.setReadingPaused(true);
        QElapsedTimer paused;
        paused.start();
        waitUntil([&] { return paused.elapsed() > 20; });
        device.setReadingPaused(false);
    }
    EXPECT_TRUE(waitUntil([&] { return received.size() >= stream.size(); }));
    writer.join();
    EXPECT_EQ(received, stream);
}

TEST(SerialModulePort, OpeningANonexistentDeviceFails)
{
    SerialModulePort device;
    EXPECT_FALSE(device.open(PortSettings{QStringLiteral("/dev/qx7-no-such-port")}));
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.errorText().isEmpty());
    // A missing device is reported as an error with text, but not as a permission problem.
    EXPECT_FALSE(device.permissionDenied());
}
