// The receive path of the real window at module line rates. The window runs with its port on
// a pseudo-terminal; a writer thread plays the module on the other end and streams for a
// fixed time at each rate, then flat out. Printed for each run: responses dispatched of those
// sent, characters per second the tool took from the port, the tool's CPU share and the
// largest gap between two turns of its event loop (a 1 ms probe timer). Then, without the
// probe, the CPU share of command mode against text mode at the same rate (each side the
// median of three runs), and where CuteCom is installed and a display is at hand, CuteCom
// showing the same text stream and the ratio of the two CPU shares (xvfb-run env
// QT_QPA_PLATFORM=xcb receive_bench draws both on the same display; without a display the
// window runs offscreen). --mode memory streams text for --seconds and compares the resident
// memory of both afterwards.
//
//   receive_bench [--seconds N] [--mode responses|text|both|memory] [--rate N]
#include "link/linkengine.h"

#include "link/session.h"
#include "mainwindow/cautiondialog.h"
#include "mainwindow/objectnames.h"
#include "mainwindow/qx7application.h"
#include "mainwindow/tmainform.h"
#include "mainwindow/toolsintegration.h"

#include "benchwindow.h"
#include "eventwait.h"
#include "spread.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <thread>

using namespace qx7;
using qx7::bench::startWindow;
using qx7::bench::waitFor;

namespace {

constexpr int kRates[] = {11520, 46080, 92160, 0}; // 0: flat out
constexpr int kTickMs = 2;
constexpr int kProbeMs = 1;
constexpr int kCompareRate = 92160; ///< the text-mode rate at which CuteCom is measured too
constexpr int kRatioRates[] = {11520, kCompareRate}; ///< command mode against text mode
// A share of a few per cent of a core, taken once for 5 s, moves by a third between runs on a
// shared machine; the ratio of two such shares moves by more. Each side of the command / text
// ratio is the median of this many shares.
constexpr int kRatioSamples = 3;

double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void settle(int ms)
{
    qx7::bench::pause(ms);
}

/// The module's end of the pseudo-terminal.
class ModuleSide
{
public:
    ModuleSide()
    {
        char name[128] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) {
            m_path = QString::fromLocal8Bit(name);
            ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        }
    }
    ~ModuleSide()
    {
        ::close(m_master);
        ::close(m_slave);
    }
    QString path() const { return m_path; }

    /// Writes everything, waiting while the tool has not taken what is in the way.
    void write(const char *data, qsizetype size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_master, data, size_t(size));
            if (n > 0) {
                data += n;
                size -= n;
            } else {
                pollfd p{m_master, POLLOUT, 0};
                ::poll(&p, 1, 5);
            }
        }
    }

    /// Answers the lines the window sends while it opens the port and changes mode.
    void answerCommands()
    {
        char buffer[512];
        for (ssize_t n; (n = ::read(m_master, buffer, sizeof buffer)) > 0;)
            m_lines.append(buffer, n);
        for (qsizetype end; (end = m_lines.indexOf("\r\n")) >= 0;) {
            const QByteArray line = m_lines.left(end);
            m_lines.remove(0, end + 2);
            QByteArray answer;
            if (line == "@MDCD" || line == "@MD CD")
                answer = "*MD=CD\r\n";
            else if (line == "@MD TX")
                answer = "*MD=TX\r\n";
            else if (line == "@CH")
                answer = "*CH=0A\r\n";
            else if (line == "@EI")
                answer = "*EI=01\r\n";
            write(answer.constData(), answer.size());
        }
    }

    /// Writes `unit` at `rate` characters a second (0: as fast as the other end takes it)
    /// for `seconds`, counting the units written.
    void stream(const QByteArray &unit, int rate, int seconds, std::atomic<qint64> &units)
    {
        const QByteArray block = unit.repeated(std::max(1, 4096 / int(unit.size())));
        const int blockUnits = int(block.size() / unit.size());
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000) {
            if (rate == 0) {
                write(block.constData(), block.size());
                units += blockUnits;
                continue;
            }
            const qint64 due = clock.nsecsElapsed() * rate / 1'000'000'000 / unit.size();
            for (qint64 n = due - units; n > 0; --n)
                write(unit.constData(), unit.size());
            units = std::max<qint64>(units, due);
            QThread::msleep(kTickMs);
        }
    }

    /// Drops whatever the tool sent.
    void discardInput()
    {
        char buffer[4096];
        while (::read(m_master, buffer, sizeof buffer) > 0) {
        }
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QByteArray m_lines;
};

struct Result
{
    qint64 sentUnits = 0;
    qint64 sentBytes = 0;
    qint64 dispatched = 0;
    double consumedPerSecond = 0;
    double cpuPercent = 0;
    qint64 largestGapMs = 0;
};

class Bench
{
public:
    Bench(ModuleSide &module, TMainForm &form)
        : m_module(module)
    {
        LinkEngine &engine = form.engine();
        QObject::connect(&engine, &LinkEngine::statusPanelChanged, &engine,
                         [this](int panel, const QString &) {
                             if (panel == statuspanel::Value)
                                 ++m_dispatched;
                         });
        QObject::connect(engine.port(), &PortInterface::bytesReceived, &engine,
                         [this](const QByteArray &bytes) { m_received += bytes.size(); });
        m_probe.setTimerType(Qt::PreciseTimer);
        m_probe.setInterval(kProbeMs);
        QObject::connect(&m_probe, &QTimer::timeout,
                         [this] { m_largestGap = std::max(m_largestGap, m_sinceProbe.restart()); });
    }

    /// Streams `unit` (holding `perUnit` responses) at `rate` characters a second (0: as fast
    /// as the tool takes them) for `seconds`. Without the gap probe (a 1 ms timer in the tool's
    /// own loop) the CPU share is the tool's alone, as for another program measured alike.
    Result run(const QByteArray &unit, int perUnit, int rate, int seconds, bool probeGaps = true)
    {
        m_module.discardInput();
        settle(200);
        const qint64 dispatchedBefore = m_dispatched;
        const qint64 receivedBefore = m_received;
        std::atomic<qint64> units{0};
        std::atomic<double> writerCpu{0};

        const double cpuBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        QElapsedTimer wall;
        wall.start();
        m_largestGap = 0;
        m_sinceProbe.start();
        if (probeGaps)
            m_probe.start();

        std::thread writer([&] {
            m_module.stream(unit, rate, seconds, units);
            writerCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        });
        qx7::bench::pause(seconds * 1000);
        const qint64 receivedInWindow = m_received - receivedBefore;
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        // The writer may be blocked on a full line; the tool keeps reading until it is done.
        waitFor([&] { return writerCpu > 0; }, 10000);
        writer.join();
        const qint64 expected = units * perUnit;
        // Then until everything sent is in, or nothing more comes.
        const auto done = [&] {
            return m_received - receivedBefore >= units * unit.size() &&
                   m_dispatched - dispatchedBefore >= expected;
        };
        for (qint64 last = -1; !done() && last != m_received + m_dispatched;) {
            last = m_received + m_dispatched;
            settle(300);
        }
        const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore - writerCpu;
        const double fullElapsed = double(wall.nsecsElapsed()) / 1e9;
        m_probe.stop();

        Result r;
        r.sentUnits = units;
        r.sentBytes = units * unit.size();
        r.dispatched = m_dispatched - dispatchedBefore;
        r.consumedPerSecond = double(receivedInWindow) / elapsed;
        r.cpuPercent = 100.0 * cpu / fullElapsed;
        r.largestGapMs = m_largestGap;
        return r;
    }

private:
    ModuleSide &m_module;
    qint64 m_dispatched = 0;
    qint64 m_received = 0;
    QTimer m_probe;
    QElapsedTimer m_sinceProbe;
    qint64 m_largestGap = 0;
};

/// CPU seconds a process has used so far (user and system), from /proc.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = double(::sysconf(_SC_CLK_TCK));
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
}

/// Resident memory of a process in kB, from /proc.
qint64 residentKb(qint64 pid)
{
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status")
                          : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

struct OtherProgram
{
    double cpuPercent = 0;
    qint64 residentKb = 0;
};

/// CuteCom's CPU share while it shows the same text stream at `rate`, and its resident memory
/// after it, or a reason why it cannot be measured here. It needs a display (xvfb-run is
/// enough) and xdotool, which presses its Open button.
std::optional<OtherProgram> cuteComRun(const QByteArray &unit, int rate, int seconds, QString *why)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("cutecom"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (program.isEmpty()) {
        *why = QStringLiteral("CuteCom is not installed here");
        return std::nullopt;
    }
    if (xdotool.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY")) {
        *why = QStringLiteral("CuteCom needs a display and xdotool (run under xvfb-run)");
        return std::nullopt;
    }
    ModuleSide module;
    QTemporaryDir config;
    QDir().mkpath(config.filePath(QStringLiteral("CuteCom")));
    QFile session(config.filePath(QStringLiteral("CuteCom/CuteCom5.conf")));
    if (!session.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("cannot write CuteCom's settings");
        return std::nullopt;
    }
    session.write("[sessions]\n1\\name=Default\n1\\Device=" + module.path().toUtf8() +
                  "\n1\\BaudRate=115200\n1\\DataBits=8\n1\\Parity=0\n1\\StopBits=1\n"
                  "1\\FlowControl=0\n1\\OpenMode=3\n1\\showTimestamp=false\n"
                  "1\\showCtrlCharacters=false\nsize=1\n");
    session.close();

    QProcess cutecom;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    cutecom.setProcessEnvironment(env);
    cutecom.start(program, {QStringLiteral("-s"), QStringLiteral("Default")});
    if (!cutecom.waitForStarted()) {
        *why = QStringLiteral("CuteCom did not start");
        return std::nullopt;
    }
    const auto stop = qScopeGuard([&] {
        cutecom.kill();
        cutecom.waitForFinished();
    });
    // Its Open button is the first control under the menu bar.
    QProcess click;
    click.start(xdotool,
                {QStringLiteral("search"), QStringLiteral("--sync"),
                 QStringLiteral("--onlyvisible"), QStringLiteral("--all"), QStringLiteral("--pid"),
                 QString::number(cutecom.processId()), QStringLiteral("--name"),
                 QStringLiteral("."), QStringLiteral("mousemove"), QStringLiteral("--window"),
                 QStringLiteral("%1"), QStringLiteral("50"), QStringLiteral("43"),
                 QStringLiteral("click"), QStringLiteral("1")});
    if (!click.waitForFinished(10000) || click.exitCode() != 0) {
        *why = QStringLiteral("CuteCom's window did not come up");
        return std::nullopt;
    }
    settle(1000);

    std::atomic<qint64> units{0};
    const double before = processCpuSeconds(cutecom.processId());
    QElapsedTimer wall;
    wall.start();
    module.stream(unit, rate, seconds, units);
    const double used = processCpuSeconds(cutecom.processId()) - before;
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    // A terminal that never opened the port leaves the writer stuck at the line's buffer.
    if (double(units * unit.size()) < 0.9 * rate * elapsed) {
        *why = QStringLiteral("CuteCom did not open the port");
        return std::nullopt;
    }
    return OtherProgram{100.0 * used / elapsed, residentKb(cutecom.processId())};
}

QString rateName(int rate)
{
    return rate == 0 ? QStringLiteral("flat out") : QString::number(rate);
}

bool openWindow(ModuleSide &module, TMainForm &form)
{
    form.show();
    form.cautionDialog()->show();
    form.cautionDialog()->findChild<QPushButton *>(QStringLiteral("CautionOkButton"))->click();
    auto *models = form.findChild<QComboBox *>(mainwindownames::kModelList);
    const int item = models->findText(QStringLiteral("QX7-USB    429MHz"));
    if (item < 0)
        return false;
    models->setCurrentIndex(item);
    form.applyModelChoice(item);
    form.findChild<QPushButton *>(QStringLiteral("PortButton"))->click();
    return waitFor(
        [&] {
            module.answerCommands();
            return form.session().EquipmentIdSaved && form.session().CommandCount == 0;
        },
        5000);
}

/// The median CPU share of kRatioSamples runs without the gap probe.
double medianCpu(Bench &bench, const QByteArray &unit, int perUnit, int rate, int seconds)
{
    QList<double> shares;
    for (int i = 0; i < kRatioSamples; ++i)
        shares << bench.run(unit, perUnit, rate, seconds, false).cpuPercent;
    return qx7::bench::spread(shares).median;
}

bool toTextMode(ModuleSide &module, TMainForm &form)
{
    form.submitConsoleLine(QStringLiteral("@MD TX"));
    return waitFor(
        [&] {
            module.answerCommands();
            return form.engine().linkMode() == LinkMode::Text;
        },
        5000);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qx7.*=false");
    Qx7Application app(argc, argv);
    int seconds = 5;
    QString mode = QStringLiteral("both");
    int onlyRate = -1;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--seconds"))
            seconds = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--mode"))
            mode = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--rate"))
            onlyRate = args.at(i + 1).toInt();
    }

    QTemporaryDir dir;
    ModuleSide module;
    const std::unique_ptr<MainWindowAssembly> window = startWindow(dir, module.path(), 115200);
    if (!window)
        return 1;
    TMainForm *form = &window->form();
    if (!openWindow(module, *form)) {
        std::fprintf(stderr, "the port did not open on %s\n", qPrintable(module.path()));
        return 1;
    }
    Bench bench(module, *form);
    const QByteArray responses = "*DT=05HELLO\r\n*MD=CD\r\n";
    const QByteArray line = "The quick brown fox jumps over the lazy dog 0123456789\r\n";

    if (mode == QLatin1String("memory")) {
        // Resident memory after a long stretch of text, beside CuteCom after the same.
        if (!toTextMode(module, *form)) {
            std::fprintf(stderr, "the window did not go to text mode\n");
            return 1;
        }
        bench.run(line, 0, kCompareRate, seconds, false);
        const qint64 own = residentKb(0);
        std::printf("resident memory after %d s of text at %d chars/s: qx7eval %.1f MB", seconds,
                    kCompareRate, double(own) / 1024);
        QString why;
        if (const auto other = cuteComRun(line, kCompareRate, seconds, &why)) {
            std::printf(", CuteCom %.1f MB; qx7eval / CuteCom = %.2f\n",
                        double(other->residentKb) / 1024, double(own) / double(other->residentKb));
            std::printf("result memory %.3f\n", double(own) / double(other->residentKb));
        } else {
            std::printf("\nno memory ratio against CuteCom: %s.\n", qPrintable(why));
        }
        return 0;
    }

    std::printf("receive path, %d s per run, port on %s\n", seconds, qPrintable(module.path()));
    qint64 largestGap = 0;
    // CPU shares without the gap probe, for the ratios: command mode against text mode at the
    // same rate, text mode against CuteCom.
    std::map<int, double> commandCpu;
    if (mode != QLatin1String("text")) {
        std::printf("\ncommand mode, responses \"*DT=05HELLO\" CR LF, \"*MD=CD\" CR LF\n");
        std::printf("%-10s %22s %9s %14s %7s %9s\n", "chars/s", "dispatched/sent", "", "consumed/s",
                    "CPU %", "gap ms");
        for (int rate : kRates) {
            if (onlyRate >= 0 && rate != onlyRate)
                continue;
            const Result r = bench.run(responses, 2, rate, seconds);
            const qint64 sent = r.sentUnits * 2;
            std::printf("%-10s %10lld/%-11lld %8.2f%% %14.0f %7.1f %9lld\n",
                        qPrintable(rateName(rate)), r.dispatched, sent,
                        sent > 0 ? 100.0 * double(r.dispatched) / double(sent) : 0.0,
                        r.consumedPerSecond, r.cpuPercent, r.largestGapMs);
            std::fflush(stdout);
            largestGap = std::max(largestGap, r.largestGapMs);
            if (r.dispatched != sent)
                std::printf("result dropped-responses %lld\n", sent - r.dispatched);
            if (rate == 0)
                std::printf("result flat-responses %.0f\n", r.consumedPerSecond);
        }
        for (int rate : kRatioRates) {
            if (onlyRate < 0 || rate == onlyRate)
                commandCpu[rate] = medianCpu(bench, responses, 2, rate, seconds);
        }
    }
    if (mode != QLatin1String("responses")) {
        if (!toTextMode(module, *form)) {
            std::fprintf(stderr, "the window did not go to text mode\n");
            return 1;
        }
        std::printf("\ntext mode, plain text lines to the console\n");
        std::printf("%-10s %14s %14s %7s %9s\n", "chars/s", "sent", "consumed/s", "CPU %",
                    "gap ms");
        for (int rate : kRates) {
            if (onlyRate >= 0 && rate != onlyRate)
                continue;
            const Result r = bench.run(line, 0, rate, seconds);
            std::printf("%-10s %14lld %14.0f %7.1f %9lld\n", qPrintable(rateName(rate)),
                        r.sentBytes, r.consumedPerSecond, r.cpuPercent, r.largestGapMs);
            std::fflush(stdout);
            largestGap = std::max(largestGap, r.largestGapMs);
            if (rate == 0)
                std::printf("result flat-text %.0f\n", r.consumedPerSecond);
        }
        std::printf("\nCPU without the gap probe (the tool's share alone):\n");
        std::map<int, double> textCpu;
        for (int rate : kRatioRates) {
            if (onlyRate >= 0 && rate != onlyRate)
                continue;
            textCpu[rate] = bench.run(line, 0, rate, seconds, false).cpuPercent;
            if (!commandCpu.contains(rate))
                continue;
            // The responses are short lines: the console shows five times as many lines a
            // second as of the text lines. The same bytes in text mode leave only what command
            // mode adds (parsing, dispatch, status panels).
            const double sameStream = medianCpu(bench, responses, 0, rate, seconds);
            std::printf("  %d chars/s: command mode %.1f %%; text mode %.1f %% (text lines), "
                        "%.1f %% (the responses' bytes); command / text = %.2f\n",
                        rate, commandCpu[rate], textCpu[rate], sameStream,
                        commandCpu[rate] / sameStream);
            std::printf("result command-vs-text-%d %.3f\n", rate, commandCpu[rate] / sameStream);
        }
        QString why;
        if (!textCpu.contains(kCompareRate)) {
        } else if (const auto other = cuteComRun(line, kCompareRate, seconds, &why)) {
            const double own = textCpu[kCompareRate];
            std::printf("  %d chars/s, text: qx7eval %.1f %%, CuteCom %.1f %%; qx7eval / CuteCom "
                        "= %.2f\n",
                        kCompareRate, own, other->cpuPercent, own / other->cpuPercent);
            std::printf("result text-vs-cutecom %.3f\n", own / other->cpuPercent);
        } else {
            std::printf("  no CPU ratio against CuteCom: %s.\n", qPrintable(why));
        }
    }
    std::printf("result largest-gap-ms %lld\n", largestGap);
    return 0;
}
