// The source sweep of the frequency page against the module simulator, with the simulator
// pacing what the module sends at the line rate. Printed for each rate: channels measured per
// second and the most the line allows, each channel costing about 28 characters on the line
// ("@CH" + two digits, its answer, "@RA", its answer, each with CR LF).
//
//   sweep_bench [--seconds N] [--shot FILE]  (FILE: the window at the end of the last run)
//
// The simulator's stations go no faster than 57 600 bit/s; 115 200 bit/s is 19 200 bit/s run
// six times as fast (--speed 6), which also speeds up its air, not used by this exchange.
#include "airmonitor/airmonitorset.h"

#include "mainwindow/objectnames.h"

#include "airmonitor/frequencypage.h"
#include "airmonitor/objectnames.h"
#include "mainwindow/airmonitorintegration.h"
#include "mainwindow/cautiondialog.h"
#include "mainwindow/qx7application.h"
#include "mainwindow/tmainform.h"
#include "mainwindow/toolsintegration.h"

#include "benchwindow.h"
#include "eventwait.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

using namespace qx7;
using qx7::bench::startWindow;
using qx7::bench::waitFor;

namespace {

constexpr int kCharsPerChannel = 28;
constexpr int kStartTimeoutMs = 15000;

struct Rate
{
    int bitsPerSecond;
    int simSpeed; // the simulator's stations run at 19 200 bit/s times this
};
constexpr Rate kRates[] = {{19200, 1}, {115200, 6}};

/// A running qx7sim; the device of its PC port A.
class Simulator
{
public:
    ~Simulator()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("quit\n");
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool start(int speed)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(QX7SIM_PATH),
                        {QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("--speed"),
                         QString::number(speed), QStringLiteral("--tcp-port"), QStringLiteral("-1"),
                         QStringLiteral("--link-dir"), m_dir.path()});
        const QDeadlineTimer deadline(kStartTimeoutMs);
        while (!deadline.hasExpired()) {
            if (!m_process.canReadLine()) {
                if (m_process.state() == QProcess::NotRunning)
                    return false;
                m_process.waitForReadyRead(100);
                continue;
            }
            const QByteArray line = m_process.readLine().trimmed();
            const QList<QByteArray> words = line.split(' ');
            if (words.size() >= 5 && words.at(0) == "port" && words.at(1) == "A")
                m_device = QString::fromUtf8(words.at(4));
            if (line == "ready")
                return !m_device.isEmpty();
        }
        return false;
    }
    QString device() const { return m_device; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_device;
};

struct Result
{
    bool ok = false;
    double channelsPerSecond = 0;
};

Result measure(const Rate &rate, int seconds, const QString &shot)
{
    Result result;
    Simulator sim;
    if (!sim.start(rate.simSpeed)) {
        std::fprintf(stderr, "qx7sim did not start (%s)\n", QX7SIM_PATH);
        return result;
    }
    QTemporaryDir dir;
    const std::unique_ptr<MainWindowAssembly> window =
        startWindow(dir, sim.device(), rate.bitsPerSecond);
    if (!window)
        return result;
    TMainForm *form = &window->form();
    window->show();
    form->cautionDialog()->findChild<QPushButton *>(QStringLiteral("CautionOkButton"))->click();
    auto *models = form->findChild<QComboBox *>(mainwindownames::kModelList);
    const int item = models->findText(QStringLiteral("QX7-KTA    429MHz"));
    if (item < 0)
        return result;
    models->setCurrentIndex(item);
    form->applyModelChoice(item);
    form->findChild<QPushButton *>(QStringLiteral("PortButton"))->click();
    if (!waitFor([&] { return form->session().EquipmentIdSaved; }, kStartTimeoutMs)) {
        std::fprintf(stderr, "the port did not open on %s\n", qPrintable(sim.device()));
        return result;
    }
    form->findChild<QTabWidget *>(mainwindownames::kPages)
        ->setCurrentIndex(TMainForm::AirMonitorPage);
    // What the window asks when the page opens is answered before the sweep starts.
    waitFor([] { return false; }, 1000);

    FrequencySweep &sweep = window->airMonitor().frequencyPage()->sweep();
    qint64 channels = 0;
    qint64 sweeps = 0;
    QObject::connect(&sweep, &FrequencySweep::progressChanged, [&] { ++channels; });
    QObject::connect(&sweep, &FrequencySweep::sweepCompleted, [&] { ++sweeps; });
    auto *startButton = form->findChild<QPushButton *>(airmonitornames::kFrequencyStartButton);
    startButton->click();
    if (!waitFor([&] { return sweeps >= 1; }, kStartTimeoutMs)) {
        std::fprintf(stderr, "the sweep did not complete\n");
        return result;
    }
    const qint64 before = channels;
    QElapsedTimer clock;
    clock.start();
    waitFor([&] { return clock.elapsed() >= seconds * 1000; }, seconds * 1000 + 1000);
    const qint64 counted = channels - before;
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    if (!shot.isEmpty())
        form->grab().save(shot);
    startButton->click();
    result.ok = counted > 0;
    result.channelsPerSecond = double(counted) / elapsed;
    return result;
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
    QString shot;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--seconds"))
            seconds = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--shot"))
            shot = args.at(i + 1);
    }

    std::printf("source sweep of the frequency page against qx7sim (paced), %d s per rate\n",
                seconds);
    std::printf("%-8s %12s %12s %8s %12s\n", "bit/s", "channels/s", "limit", "ratio", "ms/channel");
    int status = 0;
    for (const Rate &rate : kRates) {
        const Result r = measure(rate, seconds, shot);
        if (!r.ok) {
            std::printf("%-8d %12s\n", rate.bitsPerSecond, "failed");
            status = 1;
            continue;
        }
        const double limit = rate.bitsPerSecond / 10.0 / kCharsPerChannel;
        std::printf("%-8d %12.1f %12.1f %7.1f%% %12.2f\n", rate.bitsPerSecond, r.channelsPerSecond,
                    limit, 100.0 * r.channelsPerSecond / limit, 1000.0 / r.channelsPerSecond);
        std::fflush(stdout);
    }
    return status;
}
