/*
 * Drives the running window through a fixed script and saves a PNG of each screen it reaches.
 * buildSteps fills m_steps once, in order, with Step records (a label, a readiness check and an
 * optional action) through step, act, pause and shoot. start makes the output folder and starts a
 * 100 ms timer, and each tick of poll runs every step in turn whose check already holds. m_since
 * restarts whenever a step is taken, so pauses and the step timeout count from the previous step,
 * and m_sweeps counts completed frequency sweeps for the steps that wait on them. The first
 * failure stops the timer and ends the program with 1; finishing every step ends it with 0.
 */
#include "helpshots.h"

#include "mainwindow/objectnames.h"

#include "airmonitor/objectnames.h"

#include "cautiondialog.h"
#include "mainwindowassembly.h"
#include "presentationintegration.h"
#include "tmainform.h"

#include "airmonitor/airmonitorset.h"
#include "airmonitor/frequencychart.h"
#include "airmonitor/frequencypage.h"
#include "airmonitor/waterfallview.h"
#include "presentation/imageviewer.h"
#include "presentation/optionswindow.h"
#include "presentation/versionbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>
#include <utility>

namespace qx7 {

namespace {

// How often poll checks whether the current step is ready.
constexpr int kPollMs = 100;
// Wait before each picture, so the widget has repainted after the last action.
constexpr int kSettleMs = 800;
// How long the time-domain measurement runs before it is stopped.
constexpr int kTimeSamplingMs = 5000;
// Completed sweeps to wait for before the frequency chart is photographed.
constexpr int kWantedSweeps = 2;
// The waterfall's picture: as many sweeps as it has rows, the readout on the jammed channel.
constexpr int kWaterfallRows = 30;
// Data coordinates of the simulated pointer: a channel on the chart's x axis and a row on the
// waterfall's left axis.
constexpr int kPointedChannel = 19;
constexpr int kPointedRow = 3;

// Flushed at once so each line is out before QCoreApplication::exit ends the program.
void say(const QString &line)
{
    std::fprintf(stderr, "help-shots: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

// The form, presentation and air monitor are held by reference, so the assembly must outlive this
// object.
HelpShots::HelpShots(MainWindowAssembly &window, QString folder, QObject *parent)
    : QObject(parent)
    , m_form(window.form())
    , m_presentation(window.presentation())
    , m_air(window.airMonitor())
    , m_folder(std::move(folder))
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &HelpShots::poll);
    // Counts every completed sweep; steps that wait on sweeps reset the count to zero before they
    // start one.
    connect(&m_air.frequencyPage()->sweep(), &FrequencySweep::sweepCompleted, this,
            [this] { ++m_sweeps; });
    // Steps are built here, so widget pointers fetched in buildSteps are the ones that exist at
    // construction.
    buildSteps();
}

HelpShots::~HelpShots() = default;

void HelpShots::start()
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_folder)) {
        fail(QStringLiteral("cannot make the folder %1").arg(m_folder));
        return;
    }
    // The scratch folder keeps the chart picture that the image-viewer step opens later.
    if (!m_scratch.isValid()) {
        fail(QStringLiteral("no scratch folder: %1").arg(m_scratch.errorString()));
        return;
    }
    // m_since starts here, so the first step's timeout and any leading pause count from start.
    m_current = 0;
    m_since.start();
    m_poll.start();
}

// Without an action the step only waits until its check holds.
void HelpShots::step(const QString &what, std::function<bool()> ready, std::function<void()> act)
{
    m_steps.push_back({what, std::move(ready), std::move(act)});
}

void HelpShots::act(const QString &what, std::function<void()> act)
{
    // The check always holds, so the action runs on the very tick that reaches it.
    step(
        what, [] { return true; }, std::move(act));
}

void HelpShots::pause(int ms)
{
    // Because m_since restarts when the previous step is taken, the pause counts from that step,
    // not from when the pause is reached.
    step(QStringLiteral("a pause of %1 ms").arg(ms),
         [this, ms] { return m_since.elapsed() >= ms; });
}

void HelpShots::poll()
{
    // A step may open a modal window (its own event loop): the timer goes on inside it,
    // and a step reached again before the last one returned waits for it.
    while (!m_failed && m_current < m_steps.size()) {
        Step &s = m_steps[m_current];
        // The first step that is not ready ends this tick; later steps never run ahead of it.
        if (!s.ready()) {
            // The timeout is measured since the last step was taken, not since start.
            if (m_since.elapsed() > kStepTimeoutMs)
                fail(QStringLiteral("timed out waiting for %1").arg(s.what));
            return;
        }
        // Advanced before the action runs, so a poll nested in a modal window the action opens
        // goes on with the next step instead of running this one again.
        ++m_current;
        m_since.restart();
        if (s.act)
            s.act();
    }
    // Reached only once every step has been taken without a failure.
    if (!m_failed && m_current >= m_steps.size()) {
        m_poll.stop();
        say(QStringLiteral("every picture written to %1").arg(m_folder));
        QCoreApplication::exit(0);
    }
}

void HelpShots::fail(const QString &why)
{
    // Only the first reason is reported and the program exits once with 1.
    if (m_failed)
        return;
    m_failed = true;
    m_poll.stop();
    say(QStringLiteral("failed: %1").arg(why));
    QCoreApplication::exit(1);
}

bool HelpShots::linkIdle() const
{
    const TSession &s = m_form.link().session();
    // Idle means no commands are queued and the last response has arrived.
    return s.CommandCount == 0 && s.ResponseDone;
}

void HelpShots::showPage(const char *tabsName, int index)
{
    auto *tabs = m_form.findChild<QTabWidget *>(QString::fromLatin1(tabsName));
    // A missing tab widget, an index past the last page, or a hidden or disabled page all count as
    // failure.
    if (!tabs || index >= tabs->count() || !tabs->isTabVisible(index) ||
        !tabs->isTabEnabled(index)) {
        fail(QStringLiteral("page %1 of %2 cannot be shown").arg(index).arg(tabsName));
        return;
    }
    tabs->setCurrentIndex(index);
}

void HelpShots::click(const char *buttonName)
{
    auto *button = m_form.findChild<QPushButton *>(QString::fromLatin1(buttonName));
    // A button must be found, enabled and visible; clicking a checkable one toggles it.
    if (!button || !button->isEnabled() || !button->isVisible()) {
        fail(QStringLiteral("the button %1 cannot be pressed").arg(buttonName));
        return;
    }
    button->click();
}

void HelpShots::trigger(const char *actionName)
{
    auto *action = m_form.findChild<QAction *>(QString::fromLatin1(actionName));
    if (!action || !action->isEnabled()) {
        fail(QStringLiteral("the menu item %1 cannot be chosen").arg(actionName));
        return;
    }
    action->trigger();
}

void HelpShots::shoot(const std::function<QWidget *()> &widget, const QString &fileName)
{
    // Each picture takes two steps, a settling pause and then the capture.
    pause(kSettleMs);
    act(fileName, [this, widget, fileName] {
        // The widget is fetched only at capture time, so windows that open later can be
        // photographed.
        QWidget *w = widget();
        if (!w || !w->isVisible()) {
            fail(QStringLiteral("nothing shown for %1").arg(fileName));
            return;
        }
        QImage image = w->grab().toImage();
        // Scaling keeps the aspect ratio: a 1600 x 900 grab becomes about 1100 x 619.
        if (image.width() > kMaxWidth)
            image = image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
        const QString path = QDir(m_folder).filePath(fileName);
        if (!image.save(path, "PNG")) {
            fail(QStringLiteral("cannot write %1").arg(path));
            return;
        }
        say(QStringLiteral("%1 (%2 x %3)").arg(path).arg(image.width()).arg(image.height()));
    });
}

void HelpShots::buildSteps()
{
    CautionDialog *caution = m_form.cautionDialog();
    // Looked up once and possibly null; the model step checks it.
    auto *models = m_form.findChild<QComboBox *>(mainwindownames::kModelList);
    auto window = [this] {
        return static_cast<QWidget *>(&m_form);
    };
    // A missing button counts as unchecked.
    auto buttonChecked = [this](const char *name) {
        auto *b = m_form.findChild<QPushButton *>(QString::fromLatin1(name));
        return b && b->isChecked();
    };

    // Start: the caution window, the model of the command line, the port.
    step(QStringLiteral("the caution window"), [caution] { return caution->isVisible(); });
    shoot([caution] { return caution; }, QStringLiteral("caution.png"));
    act(QStringLiteral("acknowledging the caution window"), [caution] {
        // Falls back to accepting the dialog when it has no button with that name.
        if (auto *ok = caution->findChild<QPushButton *>(QStringLiteral("CautionOkButton")))
            ok->click();
        else
            caution->accept();
    });
    act(QStringLiteral("the model"), [this, models] {
        if (!models || models->currentIndex() < 0)
            fail(QStringLiteral("no model chosen: start the program with --model"));
    });
    act(QStringLiteral("opening the port"), [this] { click("PortButton"); });
    // Waits until the port is open and the link has finished its start-up exchange.
    step(QStringLiteral("the port to open"),
         [this] { return m_form.link().session().PortOpen && linkIdle(); });
    shoot(window, QStringLiteral("control.png"));

    // Samples.
    act(QStringLiteral("the samples page"), [this] {
        // The sub-page is chosen first, so the samples page appears already showing the message
        // board.
        showPage(mainwindownames::kSamplesPages, TMainForm::MessageBoardPage);
        showPage(mainwindownames::kPages, TMainForm::SamplesPage);
    });
    shoot(window, QStringLiteral("samples-board.png"));
    act(QStringLiteral("the transfer page"),
        [this] { showPage(mainwindownames::kSamplesPages, TMainForm::TransferPage); });
    shoot(window, QStringLiteral("samples-transfer.png"));
    act(QStringLiteral("the design kit page"),
        [this] { showPage(mainwindownames::kSamplesPages, TMainForm::DesignKitPage); });
    shoot(window, QStringLiteral("samples-designkit.png"));

    // The control page with the test tools beside the console.
    act(QStringLiteral("the control page"),
        [this] { showPage(mainwindownames::kPages, TMainForm::ControlPage); });
    // The same switch is clicked again after the picture, turning the test tools off.
    act(QStringLiteral("the test tools"), [this] { click("ExtendedSwitch"); });
    step(QStringLiteral("the test tools to be ready"), [this] { return linkIdle(); });
    shoot(window, QStringLiteral("control-tools.png"));
    act(QStringLiteral("closing the test tools"), [this] { click("ExtendedSwitch"); });

    // Air monitor: a few sweeps of the source station, then a few seconds in time.
    act(QStringLiteral("the air monitor"), [this] {
        showPage(mainwindownames::kPages, TMainForm::AirMonitorPage);
        showPage(mainwindownames::kAirMonitorPages, TMainForm::FrequencyDomainPage);
    });
    step(QStringLiteral("the air monitor to be ready"),
         [this] { return m_form.link().session().EquipmentIdSaved && linkIdle(); });
    act(QStringLiteral("starting a sweep"), [this] {
        // The peaks behind the levels, where the page offers them.
        auto *peaks =
            m_air.frequencyPage()->findChild<QAbstractButton *>(airmonitornames::kPeakShowBox);
        // Clicked only when it is enabled and not already on, because a click toggles it.
        if (peaks && peaks->isEnabled() && !peaks->isChecked())
            peaks->click();
        // Reset just before starting, so only sweeps of this run count toward the wait.
        m_sweeps = 0;
        click(airmonitornames::kFrequencyStartButton);
    });
    step(QStringLiteral("sweeps of the frequency chart"),
         [this] { return m_sweeps >= kWantedSweeps; });
    act(QStringLiteral("stopping the sweep"), [this, buttonChecked] {
        // The start button toggles, so it is clicked only while still checked; otherwise a new
        // sweep would start.
        if (buttonChecked(airmonitornames::kFrequencyStartButton))
            click(airmonitornames::kFrequencyStartButton);
    });
    shoot(window, QStringLiteral("air-frequency.png"));
    act(QStringLiteral("keeping the chart for the viewer"), [this] {
        const QString path = m_scratch.filePath(QStringLiteral("chart.png"));
        // The chart alone, saved for the image-viewer step at the end.
        if (!m_air.frequencyPage()->chart()->grab().save(path, "PNG"))
            fail(QStringLiteral("cannot write %1").arg(path));
    });
    // The same page watched for a while: the waterfall with the occupancy trace, then the
    // statistics of those sweeps.
    auto entry = [this](const char *name) {
        // Menu entries are looked up in the air monitor's popup menu, not in the form.
        auto *action = m_air.popupMenu()->findChild<QAction *>(QString::fromLatin1(name));
        if (!action || !action->isEnabled()) {
            fail(QStringLiteral("the menu item %1 cannot be chosen").arg(name));
            return;
        }
        action->trigger();
    };
    act(QStringLiteral("the waterfall"), [this, entry] {
        // Rows are set to the sweep count waited for below, so every waterfall row is filled when
        // the picture is taken.
        m_air.frequencyPage()->setWaterfallRows(kWaterfallRows);
        entry(airmonitornames::kWaterfallEntry);
        entry(airmonitornames::kOccupancyEntry);
        m_sweeps = 0;
        click(airmonitornames::kFrequencyStartButton);
    });
    step(QStringLiteral("sweeps of the waterfall"), [this] { return m_sweeps >= kWaterfallRows; });
    act(QStringLiteral("stopping the sweep"), [this, buttonChecked] {
        if (buttonChecked(airmonitornames::kFrequencyStartButton))
            click(airmonitornames::kFrequencyStartButton);
    });
    act(QStringLiteral("pointing at the waterfall"), [this] {
        FrequencyChart *chart = m_air.frequencyPage()->chart();
        WaterfallView *waterfall = m_air.frequencyPage()->waterfall();
        if (!waterfall) {
            fail(QStringLiteral("no waterfall under the chart"));
            return;
        }
        // Data coordinates are turned into pixels: x from the chart's axis and y from the
        // waterfall's left axis, both taken as the chart's local coordinates.
        const QPointF at(chart->xAxis->coordToPixel(kPointedChannel),
                         waterfall->axisRect()->axis(QCPAxis::atLeft)->coordToPixel(kPointedRow));
        QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         {});
        // Delivered synchronously with no buttons held, as a plain hover over that point.
        QApplication::sendEvent(chart, &move);
    });
    shoot(window, QStringLiteral("air-waterfall.png"));
    act(QStringLiteral("the channel statistics"),
        [entry] { entry(airmonitornames::kStatisticsEntry); });
    // The statistics window may be null until the entry has been triggered; the capture then fails
    // with "nothing shown".
    shoot([this] { return static_cast<QWidget *>(m_air.statisticsWindow()); },
          QStringLiteral("air-statistics.png"));
    act(QStringLiteral("closing the statistics and the waterfall"), [this, entry] {
        if (QWidget *statistics = m_air.statisticsWindow())
            statistics->close();
        // The entries toggle, so triggering them again turns the occupancy trace and the waterfall
        // off.
        entry(airmonitornames::kOccupancyEntry);
        entry(airmonitornames::kWaterfallEntry);
    });

    act(QStringLiteral("the time domain page"),
        [this] { showPage(mainwindownames::kAirMonitorPages, TMainForm::TimeDomainPage); });
    // Lets the time-domain page settle before its measurement starts.
    pause(kSettleMs);
    act(QStringLiteral("starting the time measurement"),
        [this] { click(airmonitornames::kTimeStartButton); });
    pause(kTimeSamplingMs);
    act(QStringLiteral("stopping the time measurement"), [this, buttonChecked] {
        if (buttonChecked(airmonitornames::kTimeStartButton))
            click(airmonitornames::kTimeStartButton);
    });
    shoot(window, QStringLiteral("air-time.png"));

    // The windows of the menus.
    OptionsWindow *options = m_presentation.options();
    act(QStringLiteral("the options window"), [this] { trigger("OptionsMenuItem"); });
    shoot([options] { return options; }, QStringLiteral("options-console.png"));
    act(QStringLiteral("the options' air monitor page"), [this, options] {
        // The air-monitor settings are taken as the second tab, index 1.
        auto *pages = options->findChild<QTabWidget *>(QStringLiteral("OptionPages"));
        if (!pages || pages->count() < 2)
            fail(QStringLiteral("the options window has no second page"));
        else
            pages->setCurrentIndex(1);
    });
    shoot([options] { return options; }, QStringLiteral("options-airmonitor.png"));
    act(QStringLiteral("closing the options window"), [options] { options->close(); });

    VersionBox *version = m_presentation.versionBox();
    act(QStringLiteral("the version box"), [this] { trigger("VersionMenuItem"); });
    shoot([version] { return version; }, QStringLiteral("version.png"));
    act(QStringLiteral("closing the version box"), [version] { version->close(); });

    ImageViewer *viewer = m_presentation.imageViewer();
    act(QStringLiteral("the image viewer"), [this, viewer] {
        trigger("ImageViewerMenuItem");
        // Fails the run when the viewer cannot open the chart picture saved earlier.
        if (!viewer->openFile(m_scratch.filePath(QStringLiteral("chart.png"))))
            fail(QStringLiteral("the viewer does not open the chart picture"));
    });
    shoot([viewer] { return viewer; }, QStringLiteral("viewer.png"));
    act(QStringLiteral("closing the image viewer"), [viewer] { viewer->close(); });
}

} // namespace qx7
