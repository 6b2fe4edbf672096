// Start-up time: from starting the program to the first main window the X server maps, for
// qx7eval and, in the same run, for CuteCom (the terminal this tool is measured against).
// Needs a display (xvfb-run) and, for the comparison, CuteCom. Each program starts once to
// warm the file cache, then --runs times, taking turns; printed: each program's median and
// spread, and the median of the ratios of the pairs.
//
//   startup_bench [--runs N]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "spread.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

using qx7::bench::Spread;
using qx7::bench::spread;

namespace {

constexpr int kMapTimeoutMs = 20000;
// A main window, not a dialog or a helper window: both programs' are larger than this.
constexpr int kMainWindowMinSide = 400;

/// Watches the X server for top-level windows being mapped.
class MapWatch
{
public:
    MapWatch()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        const QByteArray name = "_NET_WM_PID";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, name.size(), name.constData()), nullptr);
        if (atom) {
            m_pidAtom = atom->atom;
            std::free(atom);
        }
        xcb_flush(m_connection);
        m_ok = m_pidAtom != XCB_NONE;
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    bool ok() const { return m_ok; }

    /// Waits until a main window of process `pid` is mapped; true when it was in time.
    bool waitForMainWindow(qint64 pid, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool found =
                    (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                    isMainWindowOf(reinterpret_cast<xcb_map_notify_event_t *>(event)->window, pid);
                std::free(event);
                if (found)
                    return true;
            }
            pollfd p{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&p, 1, 50);
        }
        return false;
    }

private:
    bool isMainWindowOf(xcb_window_t window, qint64 pid)
    {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const bool large = geometry && geometry->width >= kMainWindowMinSide &&
                           geometry->height >= kMainWindowMinSide;
        std::free(geometry);
        if (!large)
            return false;
        xcb_get_property_reply_t *property = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool ours =
            property && xcb_get_property_value_length(property) == 4 &&
            *static_cast<const uint32_t *>(xcb_get_property_value(property)) == uint32_t(pid);
        std::free(property);
        return ours;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_pidAtom = XCB_NONE;
    bool m_ok = false;
};

struct Program
{
    QString name;
    QString path;
    QStringList arguments;
    QProcessEnvironment environment;
};

/// Milliseconds from starting `program` to its main window being mapped.
std::optional<double> startUp(MapWatch &watch, const Program &program)
{
    QProcess process;
    process.setProcessEnvironment(program.environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program.path, program.arguments);
    if (!process.waitForStarted(kMapTimeoutMs))
        return std::nullopt;
    const bool mapped = watch.waitForMainWindow(process.processId(), kMapTimeoutMs);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    process.kill();
    process.waitForFinished();
    if (!mapped)
        return std::nullopt;
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(i + 1).toInt());
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("start-up: needs a display (run under xvfb-run)\n");
        return 0;
    }
    MapWatch watch;
    if (!watch.ok()) {
        std::printf("start-up: cannot watch the display\n");
        return 1;
    }

    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    // A settings file as a new installation has it, in a folder of its own.
    const QString settings = dir.filePath(QStringLiteral("qx7eval.ini"));
    QFile::copy(QStringLiteral(QX7_DIST_DIR "/qx7eval.ini"), settings);
    QFile(settings).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QList<Program> programs = {{QStringLiteral("qx7eval"),
                                QStringLiteral(QX7_DIST_DIR "/qx7eval"),
                                {QStringLiteral("--settings"), settings},
                                env}};
    const QString cutecom = QStandardPaths::findExecutable(QStringLiteral("cutecom"));
    if (!cutecom.isEmpty()) {
        QProcessEnvironment qt5 = env;
        qt5.remove(QStringLiteral("QT_QPA_PLATFORM"));
        programs << Program{QStringLiteral("CuteCom"), cutecom, {}, qt5};
    }

    QList<QList<double>> times(programs.size());
    for (int run = -1; run < runs; ++run) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            const std::optional<double> ms = startUp(watch, programs.at(p));
            if (!ms) {
                std::printf("start-up: %s did not map its main window\n",
                            qPrintable(programs.at(p).name));
                return 1;
            }
            if (run >= 0) // the first start only warms the file cache
                times[p] << *ms;
        }
    }

    std::printf("start-up, exec to the first mapped main window, %d runs each\n", runs);
    for (qsizetype p = 0; p < programs.size(); ++p) {
        const Spread s = spread(times.at(p));
        std::printf("  %-8s median %6.0f ms (%.0f-%.0f)\n", qPrintable(programs.at(p).name),
                    s.median, s.low, s.high);
    }
    if (programs.size() < 2) {
        std::printf("  no ratio: CuteCom is not installed here\n");
        return 0;
    }
    QList<double> ratios;
    for (int run = 0; run < runs; ++run)
        ratios << times[0].at(run) / times[1].at(run);
    const Spread r = spread(ratios);
    std::printf("  qx7eval / CuteCom = %.2f (%.2f-%.2f)\n", r.median, r.low, r.high);
    std::printf("result startup %.3f %.3f %.3f\n", r.median, r.low, r.high);
    return 0;
}
