/*
 * Tests the air monitor's survey parts: the sweep ring buffer, per-channel level statistics, CSV
 * formatting, and the recorder that streams CSV to disk. The local sweep() helper fills a
 * throw-away SweepHistory and returns its only row, so the recorder tests get rows exactly as the
 * history produces them. Every timestamp comes from at(): a fixed local time at a +9 hour offset
 * with 250 ms, which the expected CSV text spells out. The recorder fixture creates the Qt
 * application on first use, because signal spies need one, and writes into a temporary folder.
 */
#include "airmonitor/channelplan.h"
#include "airmonitor/channelstatistics.h"
#include "airmonitor/surveycsv.h"
#include "airmonitor/surveyrecorder.h"
#include "airmonitor/sweephistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace qx7;

namespace {

// Built once on the first call and kept for the whole run. argc and argv are static because
// QCoreApplication keeps referring to them after construction.
QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "airmonitor_survey_tests";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

QDateTime at(int second)
{
    // The 250 ms and the +09:00 offset appear verbatim in the ISO times the CSV tests expect.
    return QDateTime(QDate(2024, 5, 1), QTime(14, 3, second, 250), QTimeZone(9 * 3600));
}

/// A sweep of `first`..`last` whose channel ch reads -100 - ch - `shift`.
SweepRow sweep(int first, int last, int shift, int second = 0)
{
    SweepHistory one(SweepHistory::kMinRows);
    // One row over channels first..last, so any other channel reads as no level. For example, with
    // shift 5, channel 9 reads -100 - 9 - 5 = -114.
    one.add(at(second), first, last, [shift](int ch) { return -100 - ch - shift; });
    return one.row(0);
}

} // namespace

TEST(SweepHistory, HoldsTheNewestRowsOfItsRingNewestFirst)
{
    SweepHistory history(SweepHistory::kMinRows);
    // Capacity is kMinRows (20), so the first five of these 25 rows are pushed out, while added()
    // still counts all 25.
    for (int n = 0; n < 25; ++n)
        history.add(at(n), 7, 9, [n](int ch) { return -n - ch; });
    ASSERT_EQ(history.size(), SweepHistory::kMinRows);
    EXPECT_EQ(history.added(), 25);
    for (int age = 0; age < history.size(); ++age) {
        // Age 0 is the newest row, written with n = 24, and age 19 is n = 5.
        const int n = 24 - age;
        EXPECT_EQ(history.row(age).time, at(n)) << age;
        EXPECT_EQ(history.row(age).level(8), -n - 8) << age;
    }
    // Channels outside the row's 7..9 span read as nullopt, not as zero.
    EXPECT_EQ(history.row(0).level(6), std::nullopt);
    EXPECT_EQ(history.row(0).level(10), std::nullopt);

    // More rows keep all there are; fewer keep the newest.
    history.setCapacity(500);
    EXPECT_EQ(history.capacity(), 500);
    EXPECT_EQ(history.size(), SweepHistory::kMinRows);
    EXPECT_EQ(history.row(0).time, at(24));
    // Now 21 rows are held, which fits only because the capacity grew to 500.
    history.add(at(30), 7, 9, [](int) { return -50; });
    EXPECT_EQ(history.row(1).time, at(24));
    history.setCapacity(3); // below the least: 20
    // Capacities are clamped into kMinRows..kMaxRows. Shrinking back to 20 drops the oldest of the
    // 21 rows, at(5).
    EXPECT_EQ(history.capacity(), SweepHistory::kMinRows);
    history.setCapacity(SweepHistory::kMaxRows + 1);
    EXPECT_EQ(history.capacity(), SweepHistory::kMaxRows);
    ASSERT_EQ(history.size(), SweepHistory::kMinRows);
    EXPECT_EQ(history.row(0).level(7), -50);
    // Row 0 is at(30), then at(24) down to at(6) at age 19.
    EXPECT_EQ(history.row(19).time, at(6));
    history.clear();
    EXPECT_EQ(history.size(), 0);
}

TEST(ChannelStatistics, MinMeanMaxAndOccupancyOfScriptedLevels)
{
    struct Case
    {
        const char *name;
        std::vector<int> levels;
        int min;
        double mean;
        int max;
        double occupancy;
    };
    // Threshold -100.
    const Case cases[] = {
        {"always over", {-60, -80, -99}, -99, -79.6667, -60, 1.0},
        {"never over", {-140, -120, -101}, -140, -120.3333, -101, 0.0},
        {"half the sweeps", {-90, -110, -95, -130}, -130, -106.25, -90, 0.5},
        {"equal to the threshold counts as over",
         {-100, -100, -101},
         -101,
         -100.3333,
         -100,
         2.0 / 3},
        {"one sweep", {-45}, -45, -45, -45, 1.0},
    };
    ChannelStatistics stats;
    // Each case goes into its own channel, numbered by its index, so channel 3 is the
    // threshold-equality case and channel 2 the half-over one.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        for (int level : cases[i].levels)
            stats.add(i, level);
    }
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        const std::optional<ChannelSummary> s = stats.summary(i);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->sweeps, int(c.levels.size())) << c.name;
        EXPECT_EQ(s->min, c.min) << c.name;
        EXPECT_NEAR(s->mean, c.mean, 1e-4) << c.name;
        EXPECT_EQ(s->max, c.max) << c.name;
        EXPECT_NEAR(s->occupancy, c.occupancy, 1e-9) << c.name;
    }
    EXPECT_FALSE(stats.summary(20)) << "a channel without a sweep has nothing";

    // A new threshold counts the sweeps already taken against it; a half dBm between whole
    // levels takes those above it.
    stats.setThreshold(-100.5);
    // Channel 3 holds -100, -100, -101. At -100.5 the two -100 readings count, giving 2/3; at
    // -99.5 none do.
    EXPECT_NEAR(stats.summary(3)->occupancy, 2.0 / 3, 1e-9);
    stats.setThreshold(-99.5);
    EXPECT_NEAR(stats.summary(3)->occupancy, 0.0, 1e-9);
    // Channel 2 holds -90, -110, -95, -130. Only -90 and -95 lie above -99.5, two of four.
    EXPECT_NEAR(stats.summary(2)->occupancy, 0.5, 1e-9);
    stats.setThreshold(-140);
    EXPECT_NEAR(stats.summary(1)->occupancy, 1.0, 1e-9);
    // At -140 all three readings of channel 1 count. Adding -141 below it makes 3 of 4, 0.75.
    stats.add(1, -141);
    EXPECT_NEAR(stats.summary(1)->occupancy, 0.75, 1e-9);

    // Fields are min, mean to one decimal, max, occupancy in percent, and sweep count. With the
    // threshold still -140, all four sweeps of channel 2 count, giving 100.0, and the mean -106.25
    // prints as -106.3.
    EXPECT_EQ(ChannelStatistics::csvFields(stats.summary(2)),
              (QStringList{"-130", "-106.3", "-90", "100.0", "4"}));
    // No summary gives empty value fields but still a sweep count of 0.
    EXPECT_EQ(ChannelStatistics::csvFields(std::nullopt), (QStringList{"", "", "", "", "0"}));
    stats.clear();
    EXPECT_FALSE(stats.summary(0));
}

TEST(SurveyCsv, HeaderOfFrequenciesAndRowsWithTimeAndLevels)
{
    ChannelPlan plan;
    plan.FillModelList(QStringLiteral("All"));
    // The first model of the full list. Its channels 7..9 become column headers printed with four
    // decimals.
    const int model = *plan.modelIndex(0);
    const QStringList frequencies = surveycsv::frequencies(model, 7, 9);
    EXPECT_EQ(surveycsv::headerRow(frequencies), "Time,429.2500,429.2625,429.2750\r\n");
    // A channel the model has no frequency for is labelled by its channel number instead.
    EXPECT_EQ(surveycsv::frequencies(model, 80, 80), QStringList{"CH80"});
    // A missing level leaves its field empty. Data rows end in CRLF, like the header.
    EXPECT_EQ(surveycsv::row(at(7), {-118, std::nullopt, -45}),
              "2024-05-01T14:03:07.250+09:00,-118,,-45\r\n");
    const QDateTime utc(QDate(2024, 1, 2), QTime(3, 4, 5, 6), QTimeZone::utc());
    // A UTC time is written with Z rather than an offset, keeping its milliseconds.
    EXPECT_EQ(surveycsv::row(utc, {-90}), "2024-01-02T03:04:05.006Z,-90\r\n");
}

class SurveyRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Spies and the recorder need the application to exist before the test body runs.
        app();
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        // An unreadable file reads as empty, which fails the content comparisons rather than the
        // fixture.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    SurveyRecorder m_recorder;
};

TEST_F(SurveyRecorderTest, OneRowPerSweepInTheColumnsChosenAtTheStart)
{
    QSignalSpy running(&m_recorder, &SurveyRecorder::runningChanged);
    {
        QFile old(path("s.csv"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file, replaced\n");
    }
    // An empty string means the recording started. The columns are channels 8..10 under the given
    // labels, and the older file's content is replaced.
    ASSERT_EQ(m_recorder.start(path("s.csv"), 0, 8, 10, {"a", "b", "c"}), QString());
    EXPECT_TRUE(m_recorder.isRunning());
    EXPECT_EQ(readAll(path("s.csv")), "Time,a,b,c\r\n") << "the header is on disk at once";
    // Of channels 7..46, only 8..10 are written: -100 - 8 = -108, then -109 and -110.
    m_recorder.record(sweep(7, 46, 0, 1));
    // Each row is on disk as soon as it is recorded.
    EXPECT_EQ(readAll(path("s.csv")),
              "Time,a,b,c\r\n2024-05-01T14:03:01.250+09:00,-108,-109,-110\r\n");
    // This sweep starts at channel 9, so channel 8's field is empty. Shift 5 gives -114 and -115.
    m_recorder.record(sweep(9, 30, 5, 2));
    m_recorder.stop();
    // After stop() this sweep is not written, and rows() stays at 2.
    m_recorder.record(sweep(7, 46, 0, 3));
    EXPECT_EQ(readAll(path("s.csv")), "Time,a,b,c\r\n"
                                      "2024-05-01T14:03:01.250+09:00,-108,-109,-110\r\n"
                                      "2024-05-01T14:03:02.250+09:00,,-114,-115\r\n");
    EXPECT_EQ(m_recorder.rows(), 2);
    // One emission on start and one on stop, the second carrying false.
    ASSERT_EQ(running.size(), 2);
    EXPECT_EQ(running.at(1).at(0).toBool(), false);
}

TEST_F(SurveyRecorderTest, AFullDiskOrAVanishedFolderStopsTheRecordingWithTheReason)
{
    // Nothing fits on a full disk: the recording does not start.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // Writing to /dev/full always fails, so start() returns a reason and leaves the recorder
        // idle.
        const QString why =
            m_recorder.start(QStringLiteral("/dev/full"), 0, 7, 46, QStringList(40, "f"));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_FALSE(m_recorder.isRunning());
    }

    QSignalSpy failed(&m_recorder, &SurveyRecorder::failed);
    // The disk fills up while recording: the file may grow no further than the header and
    // two rows.
    ASSERT_EQ(m_recorder.start(path("full.csv"), 0, 7, 46, QStringList(40, "429.0000")), QString());
    m_recorder.record(sweep(7, 46, 0));
    m_recorder.record(sweep(7, 46, 0));
    const qint64 size = QFileInfo(path("full.csv")).size();
    {
        // Passing RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write fails instead and the recorder sees the error.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limited = old;
        // Leaves room for only ten bytes beyond the header and two rows, too few for a third row.
        limited.rlim_cur = rlim_t(size + 10);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        m_recorder.record(sweep(7, 46, 0));
        // Limit and handler go back right after the one failing write, so the file work that
        // follows is unaffected.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_FALSE(m_recorder.isRunning());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), path("full.csv"));
    EXPECT_FALSE(failed.at(0).at(1).toString().isEmpty());
    // The row that failed to write is not counted.
    EXPECT_EQ(m_recorder.rows(), 2);

    // The folder is taken away under a running recording.
    ASSERT_TRUE(QDir().mkpath(path("stick")));
    ASSERT_EQ(m_recorder.start(path("stick/s.csv"), 0, 7, 8, {"a", "b"}), QString());
    m_recorder.record(sweep(7, 46, 0));
    // The folder goes away while the recording's file is still open there; the next record() has
    // to notice.
    ASSERT_TRUE(QDir(path("stick")).removeRecursively());
    m_recorder.record(sweep(7, 46, 0));
    EXPECT_FALSE(m_recorder.isRunning());
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed.at(1).at(0).toString(), path("stick/s.csv"));
    // The reason is compared exactly, as the user-facing message text.
    EXPECT_EQ(failed.at(1).at(1).toString(),
              QString::fromUtf8("ﾌｧｲﾙまたはﾌｫﾙﾀﾞｰが見つかりません。"));
}
