// The source sweep of the frequency page against the module simulator, which paces what the
// module sends at the line rate, compared with the line's real limit: a bare client (no
// window) that runs the same "@CH" + hh / "@RA" exchanges, one line at a time as soon as
// the answer to the last one is in, against a simulator started alike. Each run measures
// both; printed for each rate: channels per second of each, and the tool's time per channel
// over the bare client's (median and spread of the runs).
//
//   sweep_bench [--seconds N] [--runs N] [--rate 19200|115200] [--shot FILE]
//   (FILE: the window after the last run)
//
// The simulator's stations go no faster than 57 600 bit/s; 115 200 bit/s is 19 200 bit/s run
// six times as fast (--speed 6), which also speeds up its air, not used by this exchange.
// Last, what the waterfall adds to the drawing of each sweep (its own section below).
#include "airmonitor/airlevels.h"
#include "airmonitor/airmonitorset.h"

#include "mainwindow/objectnames.h"

#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/objectnames.h"
#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/cautiondialog.h"
#include "mainwindow/qx7application.h"
#include "mainwindow/tmainform.h"
#include "mainwindow/toolsintegration.h"

#include "benchwindow.h"
#include "eventwait.h"
#include "simfixture.h"
#include "spread.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace qx7;
using qx7::bench::Spread;
using qx7::bench::spread;
using qx7::bench::startWindow;
using qx7::bench::waitFor;

namespace {

constexpr int kStartTimeoutMs = 15000;
constexpr int kAnswerTimeoutMs = 2000;

struct Rate
{
    int bitsPerSecond;
    int simSpeed; // the simulator's stations run at 19 200 bit/s times this
};
constexpr Rate kRates[] = {{19200, 1}, {115200, 6}};

struct Range
{
    int first = 0;
    int last = -1;
};

bool startSim(test::SimFixture &sim, const Rate &rate)
{
    test::SimStart options;
    options.speed = rate.simSpeed;
    options.pacing = true;
    if (!sim.start(options)) {
        std::fprintf(stderr, "qx7sim did not start: %s\n", qPrintable(sim.errorString()));
        return false;
    }
    return true;
}

/// Channels per second of the tool's source sweep over `seconds`, after one whole sweep;
/// `range` is the sweep's channels. 0 when it fails.
double toolSweep(const Rate &rate, int seconds, const QString &shot, Range &range)
{
    test::SimFixture sim;
    if (!startSim(sim, rate))
        return 0;
    QTemporaryDir dir;
    const std::unique_ptr<MainWindowAssembly> window =
        startWindow(dir, sim.portPath(QStringLiteral("A")), rate.bitsPerSecond);
    if (!window)
        return 0;
    TMainForm *form = &window->form();
    window->show();
    form->cautionDialog()->findChild<QPushButton *>(QStringLiteral("CautionOkButton"))->click();
    auto *models = form->findChild<QComboBox *>(mainwindownames::kModelList);
    const int item = models->findText(QStringLiteral("QX7-KTA    429MHz"));
    if (item < 0)
        return 0;
    models->setCurrentIndex(item);
    form->applyModelChoice(item);
    form->findChild<QPushButton *>(QStringLiteral("PortButton"))->click();
    if (!waitFor([&] { return form->session().EquipmentIdSaved; }, kStartTimeoutMs)) {
        std::fprintf(stderr, "the port did not open on %s\n",
                     qPrintable(sim.portPath(QStringLiteral("A"))));
        return 0;
    }
    form->findChild<QTabWidget *>(mainwindownames::kPages)
        ->setCurrentIndex(TMainForm::AirMonitorPage);
    // What the window asks when the page opens is answered before the sweep starts.
    qx7::bench::pause(1000);

    FrequencySweep &sweep = window->airMonitor().frequencyPage()->sweep();
    qint64 channels = 0;
    qint64 sweeps = 0;
    QObject::connect(&sweep, &FrequencySweep::progressChanged, [&] { ++channels; });
    QObject::connect(&sweep, &FrequencySweep::sweepCompleted, [&] { ++sweeps; });
    auto *startButton = form->findChild<QPushButton *>(airmonitornames::kFrequencyStartButton);
    startButton->click();
    range = {sweep.startChannel(), sweep.endChannel()};
    if (!waitFor([&] { return sweeps >= 1; }, kStartTimeoutMs)) {
        std::fprintf(stderr, "the sweep did not complete\n");
        return 0;
    }
    const qint64 before = channels;
    QElapsedTimer clock;
    clock.start();
    timespec cpuStart{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    qx7::bench::pause(seconds * 1000);
    const qint64 counted = channels - before;
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    timespec cpuEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
    if (qEnvironmentVariableIsSet("QX7_BENCH_VERBOSE"))
        std::fprintf(stderr, "tool sweep: CPU %.1f %%\n",
                     100.0 *
                         (double(cpuEnd.tv_sec - cpuStart.tv_sec) +
                          double(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9) /
                         elapsed);
    if (!shot.isEmpty())
        form->grab().save(shot);
    startButton->click();
    return double(counted) / elapsed;
}

/// The PC end of the simulator's port for the bare client: raw, and as quick as the line:
/// a line goes out the moment the answer's value is in, as the tool's parser takes a
/// response as complete with its last value character.
class BareClient
{
public:
    ~BareClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool open(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        if (m_fd < 0 || ::tcgetattr(m_fd, &tio) != 0)
            return false;
        ::cfmakeraw(&tio);
        return ::tcsetattr(m_fd, TCSANOW, &tio) == 0;
    }
    /// Sends `line` + CR LF and waits for "*" `code` "=" and two value characters.
    bool exchange(const QByteArray &line, QByteArrayView code)
    {
        const QByteArray out = line + "\r\n";
        if (::write(m_fd, out.constData(), size_t(out.size())) != out.size())
            return false;
        const QByteArray head = "*" + code.toByteArray() + "=";
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const qsizetype at = m_buffer.indexOf(head);
            if (at >= 0 && m_buffer.size() >= at + head.size() + 2) {
                m_buffer.remove(0, at + head.size() + 2);
                return true;
            }
            const qint64 left = kAnswerTimeoutMs - clock.elapsed();
            pollfd p{m_fd, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, int(left)) <= 0)
                return false;
            char buffer[512];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0)
                m_buffer.append(buffer, n);
        }
    }

private:
    int m_fd = -1;
    QByteArray m_buffer;
};

/// Channels per second of a bare client running the sweep's exchanges over `range`.
double bareSweep(const Rate &rate, int seconds, const Range &range)
{
    test::SimFixture sim;
    if (!startSim(sim, rate))
        return 0;
    BareClient port;
    if (!port.open(sim.portPath(QStringLiteral("A"))))
        return 0;
    const auto exchange = [&](int channel) {
        return port.exchange(airlevel::channelCommand(channel), "CH") && port.exchange("@RA", "RA");
    };
    // One whole sweep first, as for the tool.
    for (int ch = range.first; ch <= range.last; ++ch) {
        if (!exchange(ch)) {
            std::fprintf(stderr, "bare client: channel %d not answered\n", ch);
            return 0;
        }
    }
    qint64 counted = 0;
    QElapsedTimer clock;
    clock.start();
    for (int ch = range.first; clock.elapsed() < seconds * 1000;
         ch = ch == range.last ? range.first : ch + 1) {
        if (!exchange(ch)) {
            std::fprintf(stderr, "bare client: channel %d not answered\n", ch);
            return 0;
        }
        ++counted;
    }
    return double(counted) / (double(clock.nsecsElapsed()) / 1e9);
}

// ---- what the waterfall adds to each sweep -----------------------------------------------------
//
// The frequency page in the real window, 1366 x 768, its chart drawn at once after each sweep of
// the 429 MHz band (40 channels): the time from a completed sweep to the drawn chart, without
// the waterfall, with it at 200 and at 1000 rows, and with the occupancy trace as well.

struct WaterfallCase
{
    const char *name;
    bool waterfall;
    int rows;
    bool occupancy;
};
constexpr WaterfallCase kWaterfallCases[] = {{"chart alone", false, 0, false},
                                             {"waterfall, 200 rows", true, 200, false},
                                             {"waterfall, 1000 rows", true, 1000, false},
                                             {"waterfall 1000 + occupancy", true, 1000, true}};
constexpr int kDrawnSweeps = 300;

/// Milliseconds per sweep, from the sweep's end to its chart drawn; negative when the window
/// did not start.
double drawnSweepMs(const WaterfallCase &c)
{
    // The page as the user has it: the link open, the air monitor in front.
    test::SimFixture sim;
    if (!startSim(sim, kRates[0]))
        return -1;
    QTemporaryDir dir;
    const std::unique_ptr<MainWindowAssembly> window =
        startWindow(dir, sim.portPath(QStringLiteral("A")), kRates[0].bitsPerSecond);
    if (!window)
        return -1;
    TMainForm *form = &window->form();
    window->show();
    form->resize(1366, 768);
    form->cautionDialog()->findChild<QPushButton *>(QStringLiteral("CautionOkButton"))->click();
    auto *models = form->findChild<QComboBox *>(mainwindownames::kModelList);
    const int item = models->findText(QStringLiteral("QX7-KTA    429MHz"));
    if (item < 0)
        return -1;
    models->setCurrentIndex(item);
    form->applyModelChoice(item);
    form->findChild<QPushButton *>(QStringLiteral("PortButton"))->click();
    form->findChild<QTabWidget *>(mainwindownames::kPages)
        ->setCurrentIndex(TMainForm::AirMonitorPage);
    if (!waitFor([&] { return form->session().EquipmentIdSaved; }, kStartTimeoutMs))
        return -1;
    FrequencyPage *page = window->airMonitor().frequencyPage();
    FrequencyChart *chart = page->chart();
    if (c.waterfall) {
        page->setWaterfallRows(c.rows);
        page->setWaterfallShown(true);
    }
    page->setOccupancyShown(c.occupancy);
    waitFor([] { return false; }, 300);
    FrequencySweep &sweep = page->sweep();
    sweep.setRange(7, 46);
    // The waterfall full from the start: the cost of a full one is what hours of watching see.
    const int warmUp = c.waterfall ? c.rows : 10;
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (int n = 0; n < warmUp + kDrawnSweeps; ++n) {
        for (int ch = 7; ch <= 46; ++ch)
            sweep.setLevel(ch, -125 + (n * 7 + ch * 13) % 60);
        clock.start();
        emit sweep.sweepCompleted();
        chart->replot(QCustomPlot::rpImmediateRefresh);
        if (n >= warmUp)
            nanoseconds += clock.nsecsElapsed();
        QCoreApplication::processEvents();
    }
    return double(nanoseconds) / 1e6 / kDrawnSweeps;
}

int reportWaterfallCost()
{
    std::printf("\nwaterfall: a completed sweep (40 channels) until its chart is drawn, "
                "1366 x 768\n");
    std::printf("%-28s %12s %12s\n", "", "ms/sweep", "added ms");
    double alone = 0;
    for (const WaterfallCase &c : kWaterfallCases) {
        const double ms = drawnSweepMs(c);
        if (ms < 0) {
            std::printf("%-28s %12s\n", c.name, "failed");
            return 1;
        }
        if (!c.waterfall)
            alone = ms;
        std::printf("%-28s %12.2f %12.2f\n", c.name, ms, ms - alone);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qx7.*=false");
    Qx7Application app(argc, argv);
    int seconds = 5;
    int runs = 3;
    int onlyRate = 0;
    QString shot;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--seconds"))
            seconds = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--shot"))
            shot = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--rate"))
            onlyRate = args.at(i + 1).toInt();
    }

    std::printf("source sweep of the frequency page against qx7sim (paced), against a bare\n"
                "client on the same exchanges; %d runs of %d s each per rate\n",
                runs, seconds);
    std::printf("%-8s %-22s %-22s %s\n", "bit/s", "bare channels/s", "qx7eval channels/s",
                "time ratio qx7eval/bare");
    int status = 0;
    for (const Rate &rate : kRates) {
        if (onlyRate != 0 && rate.bitsPerSecond != onlyRate)
            continue;
        QList<double> bare;
        QList<double> tool;
        QList<double> ratios;
        for (int run = 0; run < runs; ++run) {
            Range range;
            const double t = toolSweep(rate, seconds, run + 1 == runs ? shot : QString(), range);
            const double b = t > 0 ? bareSweep(rate, seconds, range) : 0;
            if (t <= 0 || b <= 0)
                break;
            tool << t;
            bare << b;
            ratios << b / t;
        }
        if (ratios.size() < runs) {
            std::printf("%-8d failed\n", rate.bitsPerSecond);
            status = 1;
            continue;
        }
        const Spread b = spread(bare);
        const Spread t = spread(tool);
        const Spread r = spread(ratios);
        std::printf("%-8d %6.1f (%5.1f-%5.1f)   %6.1f (%5.1f-%5.1f)   %.3f (%.3f-%.3f)\n",
                    rate.bitsPerSecond, b.median, b.low, b.high, t.median, t.low, t.high, r.median,
                    r.low, r.high);
        // One line per figure for the summary of `make bench`.
        std::printf("result sweep-%d %.3f %.3f %.3f\n", rate.bitsPerSecond, r.median, r.low,
                    r.high);
        std::fflush(stdout);
    }
    status |= reportWaterfallCost();
    return status;
}
