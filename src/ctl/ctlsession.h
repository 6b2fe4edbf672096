#pragma once

#include "answertap.h"
#include "poll.h"

#include "airmonitor/channelplan.h"
#include "link/modulelink.h"
#include "link/portsettings.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace qx7 {

class CtlCommand;
class ProgressLine;
class RowWriter;

/// What a run knows before the port opens: the port, the model and how it is reached.
struct CtlSetup
{
    PortSettings port;
    QString linkKind = QString::fromLatin1(kLinkNormal);
    std::optional<TCurrentModel> model;
    QString remoteAddress;
    QString remotePort;
    int cpuPower = 1;
};

/// The link of one qx7ctl run, as the window holds it: the port opens with the window's
/// sequence (command mode, the module's channel and equipment ID read and kept), the command
/// runs, and the link closes again: as the port button closes it, or, where the module is
/// to be put back (after a measurement, on Ctrl+C), as the window's close box does.
class CtlSession : public QObject
{
    Q_OBJECT
public:
    /// Time for each opening line's answer.
    static constexpr int kOpenAnswerMs = 2000;
    /// Time for what was written last to leave the port before it closes.
    static constexpr int kDrainMs = 1000;

    /// Without a port the module's serial port is used.
    CtlSession(const CtlSetup &setup, RowWriter &writer, ProgressLine &progress,
               std::unique_ptr<ModulePort> port = {}, QObject *parent = nullptr);
    ~CtlSession() override;

    /// Opens the link and runs `command` (not owned) once it is ready.
    void start(CtlCommand *command);
    /// SIGINT or SIGTERM: the command stops, the module is put back and the run ends with
    /// 128 + the signal's number.
    void interrupt(int signalNumber);
    /// The command is done: the link closes (`putBack`: as the close box puts the module
    /// back) and `finished` follows; a message goes to standard error. Later calls are
    /// ignored.
    void finish(int exitCode, const QString &message = {}, bool putBack = false);
    bool finishing() const { return m_finishing; }

    /// Writes a row; a row that cannot be written ends the run.
    bool writeRow(const QList<QJsonValue> &values);

    ModuleLink &link() { return *m_link; }
    LinkEngine &engine() { return m_link->engine(); }
    AnswerTap &tap() { return m_tap; }
    RowWriter &writer() { return m_writer; }
    ProgressLine &progress() { return m_progress; }
    const CtlSetup &setup() const { return m_setup; }
    /// The port as the user named it.
    QString portName() const;
    /// Nothing is pending: every queued line has gone out and been answered, no pause runs.
    bool settled();

signals:
    void finished(int exitCode);

private:
    void opened();
    void message(const QString &text);

    CtlSetup m_setup;
    RowWriter &m_writer;
    ProgressLine &m_progress;
    ModuleLink *m_link = nullptr;
    AnswerTap m_tap;
    Poll m_poll;
    CtlCommand *m_command = nullptr;
    bool m_ready = false;
    bool m_finishing = false;
    int m_exitCode = 0;
};

} // namespace qx7
