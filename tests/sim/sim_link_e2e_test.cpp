// The tool's link core against the simulator: opening the port of station A completes
// the port-open sequence and captures the station's channel and equipment ID.

#include "bytesprinter.h"
#include "link/linkengine.h"
#include "link/serialmoduleport.h"
#include "simfixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace qx7;
using namespace qx7::test;

namespace {

// Polls `done` while pumping the event loop, sleeping 1 ms per pass, so that queued signals from
// the port and the engine get delivered. It returns a fresh check, so a condition that becomes
// true right at the deadline still counts.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    return done();
}

TEST(SimWithLinkCore, PortOpenSequenceCapturesChannelAndEquipmentId)
{
    ensureCoreApplication();
    QTemporaryDir dir;
    const QString network = dir.filePath(QStringLiteral("net.ini"));
    QFile file(network);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Station 2F sits on PC port A with channel 10, and those are exactly the two values the test
    // later expects to be captured.
    file.write("[station 2F]\npc = A\nchannel = 10\n[station 05]\n[link 2F 05]\n");
    file.close();

    SimFixture sim;
    SimStart start;
    start.pacing = true;
    start.networkFile = network;
    ASSERT_TRUE(sim.start(start)) << sim.errorString().toStdString();

    SerialModulePort device;
    ASSERT_TRUE(device.open(PortSettings{sim.portPath(QStringLiteral("A"))}))
        << device.errorText().toStdString();
    LinkEngine engine;
    engine.setPort(&device);
    QByteArray console;
    QObject::connect(&engine, &LinkEngine::consoleOutput,
                     [&](const QByteArray &text) { console += text; });
    QString fatal;
    QObject::connect(&engine, &LinkEngine::fatalError, [&](const QString &m) { fatal = m; });

    TSession &s = engine.session();
    // These flags set the session up as after a user opens the port, so the engine reads the
    // replies as the port-open capture sequence starting at capture::Start.
    s.PortOpen = true;
    s.UserCommand = true;
    s.CaptureStep = capture::Start;
    // The expected console transcript shows the three commands go out in reverse argument order:
    // @MDCD first, then @CH, then @EI.
    engine.CommandOut(3, "@EI", "@CH", "@MDCD");

    ASSERT_TRUE(waitUntil(
        [&] { return s.CaptureStage == capture::Idle && s.CommandCount == 0 && s.ResponseDone; }));
    EXPECT_EQ(s.SavedChannel, 10);
    // The values arrive as hex, so "*CH=0A" gives 10 and "*EI=2F" gives 0x2F.
    EXPECT_EQ(s.SavedEquipmentId, 0x2F);
    EXPECT_EQ(engine.linkMode(), LinkMode::Command);
    EXPECT_TRUE(fatal.isEmpty()) << fatal.toStdString();
    // Console text can lag behind the session state, so the test waits for the last echoed reply
    // before comparing the whole transcript.
    EXPECT_TRUE(waitUntil([&] { return console.endsWith("*EI=2F\r\n"); }));
    EXPECT_EQ(console, QByteArray("@MDCD\r\n*MD=CD\r\n@CH\r\n*CH=0A\r\n@EI\r\n*EI=2F\r\n"));

    device.close();
    EXPECT_TRUE(sim.stop());
}

} // namespace
