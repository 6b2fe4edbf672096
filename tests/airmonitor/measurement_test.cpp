/*
 * Tests the level helpers, destination-scan decoding, and the frequency sweep and time sampling
 * loops, driving a real LinkEngine through a scripted port. The Measurement fixture makes
 * ScriptedModule the engine's port: each write is recorded as a line, and answerNext replies to
 * the oldest unanswered one, then spins the event loop until the engine has consumed the reply.
 * `answered` marks how far replies have got, so a test simulates a lost answer by advancing it
 * without replying. Cases that loop clear the recorded lines, unregister their level handler and
 * call resetPump, so the next case starts on an idle link.
 */
#include "airmonitor/airlevels.h"
#include "airmonitor/frequencysweep.h"
#include "airmonitor/timesampling.h"

#include "link/linkengine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace qx7;

namespace {

// Builds the application once, on first call, so that processEvents and queued invocations have an
// instance to run on. argc and argv are static because QCoreApplication keeps referring to them
// for as long as it lives.
QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "airmonitor_measurement_tests";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

/// The module's end of the line: records every line the engine writes; the test answers.
class ScriptedModule : public PortInterface
{
public:
    bool isOpen() const override { return true; }
    bool write(const QByteArray &bytes) override
    {
        // Drops the two-byte line ending, so recorded lines compare directly against bare commands
        // such as "@RA".
        lines.append(bytes.chopped(2));
        // Queued, so the engine only sees outputEmpty once control is back in the event loop,
        // never inside its own write call.
        QMetaObject::invokeMethod(this, &ScriptedModule::outputEmpty, Qt::QueuedConnection);
        return true;
    }
    void discardBuffers() override {}
    bool dsr() const override { return true; }
    bool cts() const override { return true; }
    void setDtr(bool) override {}

    // Adds the "\r\n" ending that write strips from outgoing lines.
    void answer(const QByteArray &response) { emit bytesReceived(response + "\r\n"); }

    QByteArrayList lines;
};

class Measurement : public ::testing::Test
{
protected:
    Measurement()
    {
        app();
        engine.setPort(&module);
        // Frequency mode is the default; the time-sampling tests switch to TimeDomain themselves.
        engine.setScreenMode(ScreenMode::FrequencyDomain);
    }

    /// Runs the engine until `done` holds (the limit only ends a broken test).
    bool runUntil(const std::function<bool()> &done, int limitMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        // Each pass handles events for at most 20 ms. done() is checked once more on return, so
        // the caller learns whether the condition or the time limit ended the wait.
        while (!done() && clock.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    /// Waits for the next line and answers it as the module does.
    QByteArray answerNext(int raValue)
    {
        const qsizetype seen = answered;
        // On a timeout this returns an empty line and leaves `answered` unchanged.
        if (!runUntil([&] { return module.lines.size() > seen; }))
            return {};
        const QByteArray line = module.lines.at(answered++);
        // "@RA" gets its level as two uppercase hex digits: 0x5 gives "*RA=05" and 0x60 gives
        // "*RA=60". Any other line is echoed back: "@CH0A" gives "*CH=0A" and "@RMCD" gives
        // "*RM=CD". leftJustified pads on the right with '0' only when fewer than two characters
        // follow the name.
        if (line == "@RA")
            module.answer("*RA=" +
                          QByteArray::number(raValue, 16).toUpper().rightJustified(2, '0'));
        else
            module.answer("*" + line.mid(1, 2) + "=" + line.mid(3).leftJustified(2, '0'));
        // Waits for the engine to take the whole reply, with an empty ring buffer and an idle
        // parser, so the next expectation sees its effect. The result is ignored.
        runUntil([&] {
            return engine.ringBuf().isEmpty() && engine.parser().state() == ParserState::Idle;
        });
        return line;
    }

    ScriptedModule module;
    LinkEngine engine;
    // Index of the next line to answer. Raising it without replying makes that line's answer lost.
    qsizetype answered = 0;
};

} // namespace

TEST(AirLevels, AnswersThresholdsAndTexts)
{
    // Magnitudes become negative levels: 0x50 is 80, so -80; 0x8C is 140, so -140.
    EXPECT_EQ(airlevel::levelFromAnswer(0x50), -80);
    EXPECT_EQ(airlevel::levelFromAnswer(0x8C), -140);

    struct Case
    {
        double level;
        double threshold;
        bool over;
    };
    // A level equal to its threshold counts as over, and so does -100 against -100.5. -101 against
    // -100.5 does not.
    for (const Case c : {Case{-100, -100, true}, Case{-100, -100.5, true},
                         Case{-101, -100.5, false}, Case{-60, -140, true}})
        EXPECT_EQ(airlevel::isOver(c.level, c.threshold), c.over) << c.level << " " << c.threshold;

    // The threshold line truncates toward zero: -100.5 gives -100 and -99.9 gives -99.
    EXPECT_EQ(airlevel::thresholdLine(-100.5), -100);
    EXPECT_EQ(airlevel::thresholdLine(-99.9), -99);
    // Whole levels print without decimals, and long fractions are cut to six significant digits.
    EXPECT_EQ(airlevel::levelText(-80), "-80");
    EXPECT_EQ(airlevel::levelText(-100.5), "-100.5");
    EXPECT_EQ(airlevel::levelText(-12.345678), "-12.3457");
    // Channels go out as two uppercase hex digits: 46 is "2E" and 7 is "07".
    EXPECT_EQ(airlevel::channelCommand(46), "@CH2E");
    EXPECT_EQ(airlevel::channelCommand(7), "@CH07");
}

TEST(AirLevels, DestinationScanCoversTheModelsChannels)
{
    struct Case
    {
        int minCh;
        int maxCh;
        qsizetype characters;
    };
    // Each channel is sent as the two hex digits of 100 + ch and decodes to -(100 + ch). For 7..46
    // that is 40 channels, so 80 characters; 0..63 gives 128 and 2..20 gives 38.
    for (const Case c : {Case{7, 46, 80}, Case{0, 63, 128}, Case{2, 20, 38}}) {
        QByteArray payload;
        for (int ch = c.minCh; ch <= c.maxCh; ++ch)
            payload += QByteArray::number(100 + ch, 16).toUpper();
        ASSERT_EQ(payload.size(), c.characters);
        const auto levels = airlevel::decodeDestinationScan(payload, c.minCh, c.maxCh);
        ASSERT_TRUE(levels);
        ASSERT_EQ(levels->size(), c.maxCh - c.minCh + 1);
        EXPECT_EQ(levels->front(), -(100 + c.minCh));
        EXPECT_EQ(levels->back(), -(100 + c.maxCh));
        // A payload one character short, or one that contains the non-hex 'G', must decode to
        // nothing.
        EXPECT_FALSE(airlevel::decodeDestinationScan(payload.chopped(1), c.minCh, c.maxCh));
        payload[4] = 'G';
        EXPECT_FALSE(airlevel::decodeDestinationScan(payload, c.minCh, c.maxCh));
    }
}

TEST_F(Measurement, SourceSweepAsksEveryChannelAndDrawsOncePerSweep)
{
    // A start channel above the end channel is measured again and again, and its sweep
    // never completes: no bar, peak or average is redrawn.
    struct Case
    {
        int startCh;
        int endCh;
        int answers;
        qsizetype sweeps;
    };
    // Every channel costs two lines, its channel command and then "@RA". In the first case, 40
    // answered levels cover 7..46 exactly once, giving one completion.
    for (const Case c : {Case{7, 46, 40, 1}, Case{20, 10, 3, 0}}) {
        module.lines.clear();
        answered = 0;
        FrequencySweep sweep(engine);
        engine.registerLevelAnswer(ScreenMode::FrequencyDomain,
                                   [&](int v) { sweep.levelAnswer(v); });
        QSignalSpy completed(&sweep, &FrequencySweep::sweepCompleted);
        sweep.startSource(c.startCh, c.endCh);
        QByteArrayList expected;
        int ch = c.startCh;
        for (int i = 0; i < c.answers; ++i) {
            expected << airlevel::channelCommand(ch) << "@RA";
            EXPECT_EQ(completed.size(), 0);
            // The first answer only acknowledges the channel command; the second carries the
            // level.
            answerNext(0);
            answerNext(0x60 + i);
            EXPECT_EQ(sweep.level(ch), -(0x60 + i));
            // Next expected channel: after 46 it wraps to 7. For 20..10, 21 is already above 10,
            // so it stays on 20.
            ch = ch + 1 > c.endCh ? c.startCh : ch + 1;
        }
        EXPECT_EQ(completed.size(), c.sweeps) << c.startCh;
        // The next channel's command is already out, so the sweep keeps going after a completion.
        ASSERT_TRUE(runUntil([&] { return module.lines.size() > answered; }));
        expected << airlevel::channelCommand(ch);
        EXPECT_EQ(module.lines, expected);
        // Cleanup for each case, so the next case's sweep does not inherit this one's handler or
        // pump state.
        sweep.stop();
        engine.unregisterLevelAnswer(ScreenMode::FrequencyDomain);
        engine.resetPump();
    }
}

TEST_F(Measurement, PeaksHoldUntilClearedAndSurviveARestart)
{
    FrequencySweep sweep(engine);
    engine.registerLevelAnswer(ScreenMode::FrequencyDomain, [&](int v) { sweep.levelAnswer(v); });
    sweep.startSource(10, 10);
    // Levels -90, -70 and -85 arrive in turn. The level shows the last one, while the peak keeps
    // the strongest, -70.
    for (int magnitude : {90, 70, 85}) {
        answerNext(0);
        answerNext(magnitude);
    }
    EXPECT_EQ(sweep.level(10), -85);
    EXPECT_EQ(sweep.peak(10), -70);
    sweep.stop();
    sweep.startSource(12, 12);
    // Starting a new range blanks the levels of the previous range, but leaves its peaks in place.
    EXPECT_EQ(sweep.level(10), airlevel::EmptyLevel) << "the previous range is blank at a start";
    EXPECT_EQ(sweep.peak(10), -70);
    sweep.clearPeaks(7, 46);
    EXPECT_EQ(sweep.peak(10), airlevel::EmptyLevel);
}

TEST_F(Measurement, ALostAnswerIsAskedForAgain)
{
    FrequencySweep sweep(engine);
    engine.registerLevelAnswer(ScreenMode::FrequencyDomain, [&](int v) { sweep.levelAnswer(v); });
    QSignalSpy completed(&sweep, &FrequencySweep::sweepCompleted);
    sweep.startSource(20, 21);
    answerNext(0);
    ASSERT_TRUE(runUntil([&] { return module.lines.size() == 2; }));
    answered = 2; // the "@RA" of channel 20 is never answered
    ASSERT_TRUE(runUntil([&] { return module.lines.size() > 2; }));
    EXPECT_EQ(module.lines.mid(2, 1), QByteArrayList{"@CH14"});
    answerNext(0);
    answerNext(0x55);
    answerNext(0);
    answerNext(0x56);
    EXPECT_EQ(completed.size(), 1);
    EXPECT_EQ(sweep.level(20), -0x55);
    EXPECT_EQ(sweep.level(21), -0x56);
}

TEST_F(Measurement, AStopRightAfterALostAnswerLetsOtherCommandsOut)
{
    // The measurement ends while the pump still waits for its lost answer: what another
    // feature queues next (the restore on leaving the tab, a station change) must go out.
    enum class Kind { Sweep, Scan, Sampling };
    struct Case
    {
        Kind kind;
        const char *name;
        qsizetype answeredLines; ///< lines answered before the one whose answer is lost
        QByteArray lostLine;
    };
    // The lost line differs per kind: the sweep's first "@RA" after one answered channel command,
    // the scan's very first line, and the sampling "@RA" after "@RMCD" and "@CH14" have been
    // answered.
    for (const Case &c :
         {Case{Kind::Sweep, "sweep", 1, "@RA"}, Case{Kind::Scan, "destination scan", 0, "@CA/0A"},
          Case{Kind::Sampling, "sampling", 2, "@RA"}}) {
        module.lines.clear();
        answered = 0;
        FrequencySweep sweep(engine);
        TimeSampling sampling(engine);
        sampling.setMode(TimeSampling::Mode::OneStep);
        if (c.kind == Kind::Sweep)
            sweep.startSource(20, 21);
        else if (c.kind == Kind::Scan)
            sweep.startDestination(20, 21, "/0A", 60000, 0, 79);
        else
            sampling.start(0x14);
        while (answered < c.answeredLines)
            answerNext(0);
        ASSERT_TRUE(runUntil([&] { return module.lines.size() > answered; })) << c.name;
        ASSERT_EQ(module.lines.last(), c.lostLine) << c.name;
        if (c.kind == Kind::Sampling)
            sampling.stop();
        else
            sweep.stop();
        // Stands for the next command another feature queues. It must reach the port even though
        // the stopped measurement's answer never came.
        engine.CommandOut({"@EIFF"});
        EXPECT_TRUE(runUntil([&] { return module.lines.contains("@EIFF"); }))
            << c.name << " stopped: " << module.lines.join(' ').data();
        engine.resetPump();
    }
}

TEST_F(Measurement, SamplingModesEndWhereTheyShould)
{
    struct Case
    {
        TimeSampling::Mode mode;
        int answers;
        bool finished;
        int nextIndex;
    };
    // Ten samples per run. OneShot fills indices 1..10 and finishes with the index back at 1.
    // Repeat keeps going, so an eleventh sample lands on index 1 and leaves the next index at 2.
    // OneStep needs an oneStep() call before each sample after the first.
    for (const Case c : {Case{TimeSampling::Mode::OneShot, 10, true, 1},
                         Case{TimeSampling::Mode::Repeat, 11, false, 2},
                         Case{TimeSampling::Mode::OneStep, 10, true, 1}}) {
        module.lines.clear();
        answered = 0;
        TimeSampling sampling(engine);
        engine.setScreenMode(ScreenMode::TimeDomain);
        engine.registerLevelAnswer(ScreenMode::TimeDomain, [&](int v) { sampling.levelAnswer(v); });
        QSignalSpy stored(&sampling, &TimeSampling::sampleStored);
        QSignalSpy finished(&sampling, &TimeSampling::runFinished);
        sampling.setMode(c.mode);
        sampling.setSampleCount(10);
        sampling.start(0x0A);
        // These two answers acknowledge "@RMCD" and "@CH0A"; only the "@RA" answers that follow
        // carry levels.
        answerNext(0);
        answerNext(0);
        for (int i = 0; i < c.answers; ++i) {
            if (c.mode == TimeSampling::Mode::OneStep && i > 0)
                sampling.oneStep();
            // Between samples only "@RA" goes out; the start commands are not repeated.
            EXPECT_EQ(answerNext(0x50 + i), "@RA");
        }
        EXPECT_EQ(module.lines.mid(0, 3), (QByteArrayList{"@RMCD", "@CH0A", "@RA"}));
        EXPECT_EQ(stored.size(), c.answers);
        EXPECT_EQ(finished.size(), c.finished ? 1 : 0);
        EXPECT_EQ(sampling.running(), !c.finished);
        EXPECT_EQ(sampling.sampleIndex(), c.nextIndex);
        // Samples are indexed from 1, so the tenth answer, 0x50 + 9, lands at index 10.
        EXPECT_EQ(sampling.level(10), -(0x50 + 9));
        if (c.mode == TimeSampling::Mode::Repeat) {
            EXPECT_EQ(sampling.level(1), -(0x50 + 10))
                << "the eleventh sample overwrites the first";
        }
        sampling.stop();
        engine.unregisterLevelAnswer(ScreenMode::TimeDomain);
        engine.resetPump();
    }
}

TEST_F(Measurement, ALostSampleIsAskedForAgain)
{
    // Lines in the order they leave: @RMCD, @CH0A, @RA (sample 1), then one step's @RA
    // (sample 2). The answer to line `lost` never comes: a lost start is made again.
    struct Case
    {
        int lost;
        QByteArrayList resent;
    };
    const QByteArrayList start{"@RMCD", "@CH0A", "@RA"};
    // Losing "@RMCD" (case 0) or the first "@RA" (case 2) resends the whole start sequence. Losing
    // a step's "@RA" (case 3) resends only that "@RA".
    for (const Case &c : {Case{0, start}, Case{2, start}, Case{3, {"@RA"}}}) {
        module.lines.clear();
        answered = 0;
        TimeSampling sampling(engine);
        engine.setScreenMode(ScreenMode::TimeDomain);
        engine.registerLevelAnswer(ScreenMode::TimeDomain, [&](int v) { sampling.levelAnswer(v); });
        QSignalSpy stored(&sampling, &TimeSampling::sampleStored);
        sampling.setMode(TimeSampling::Mode::OneStep);
        sampling.setSampleCount(10);
        sampling.start(0x0A);
        for (int line = 0; line < c.lost; ++line)
            answerNext(0x50);
        if (c.lost == 3)
            sampling.oneStep();
        ASSERT_TRUE(runUntil([&] { return module.lines.size() > c.lost; })) << c.lost;
        // Skips the lost line without replying to it.
        ++answered;
        for (const QByteArray &line : c.resent)
            EXPECT_EQ(answerNext(0x30), line) << c.lost;
        // When the start is lost, its resent "@RA" becomes sample 1. When case 3's step is lost,
        // sample 1 already holds -0x50 and the resent answer becomes sample 2.
        const int samples = c.lost < 3 ? 1 : 2;
        EXPECT_EQ(stored.size(), samples) << c.lost;
        EXPECT_EQ(sampling.level(samples), -0x30) << c.lost;

        // A further step lands at the following index, and OneStep mode is still running because
        // 10 samples have not been reached.
        sampling.oneStep();
        EXPECT_EQ(answerNext(0x40), "@RA") << c.lost;
        EXPECT_EQ(sampling.level(samples + 1), -0x40) << c.lost;
        EXPECT_TRUE(sampling.running()) << c.lost;
        sampling.stop();
        engine.unregisterLevelAnswer(ScreenMode::TimeDomain);
        engine.resetPump();
    }
}

TEST_F(Measurement, OneStepWhileStoppedStillAsks)
{
    TimeSampling sampling(engine);
    sampling.setMode(TimeSampling::Mode::OneStep);
    // oneStep on a run that was never started still sends "@RA".
    sampling.oneStep();
    ASSERT_TRUE(runUntil([&] { return !module.lines.isEmpty(); }));
    EXPECT_EQ(module.lines, QByteArrayList{"@RA"});
    QSignalSpy stored(&sampling, &TimeSampling::sampleStored);
    // The answer is fed in directly, since no handler is registered, and no sample is stored
    // because no run is active.
    sampling.levelAnswer(0x50);
    EXPECT_EQ(stored.size(), 0);
}
