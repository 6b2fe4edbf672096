/*
 * Runs one command over a ModuleLink and turns each way the run can end into an exit status. The
 * constructor copies the setup into the link's session and routes open failures, an absent module,
 * a lost link and engine errors to finish with status 3. start connects the device server for
 * TCP/IP, then opens the port; opened waits until channel and equipment ID are captured and
 * nothing is pending, then runs the command. finish acts once: it stops polling and the command,
 * prints its text, closes the link and emits finished from the event loop.
 */
#include "ctlsession.h"

#include "link/uitext.h"

#include "ctlcommand.h"
#include "ctllog.h"
#include "ctloptions.h"
#include "progressline.h"
#include "rowwriter.h"
#include "texts.h"

#include <QFile>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace qx7 {

namespace {

// Names SIGINT and SIGTERM and gives any other signal by number.
QString signalName(int number)
{
    switch (number) {
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    default:
        return QStringLiteral("signal %1").arg(number);
    }
}

} // namespace

CtlSession::CtlSession(const CtlSetup &setup, RowWriter &writer, ProgressLine &progress,
                       std::unique_ptr<ModulePort> port, QObject *parent)
    : QObject(parent)
    , m_setup(setup)
    , m_writer(writer)
    , m_progress(progress)
    , m_link(new ModuleLink(std::move(port), this))
{
    TSession &s = m_link->session();
    s.LinkKind = setup.linkKind;
    s.CpuPower = setup.cpuPower;
    s.RemoteAddress = setup.remoteAddress;
    s.RemotePort = setup.remotePort;
    m_link->setPortSettings(setup.port);
    m_tap.attach(m_link->port());

    connect(m_link, &ModuleLink::openFailed, this, [this](const ModuleLink::OpenFailure &f) {
        QString reason = f.reason;
        // Also a device another program holds is refused as a permission error; the group
        // only helps with a device the user may not open.
        if (f.permissionDenied &&
            ::access(QFile::encodeName(f.device).constData(), R_OK | W_OK) != 0)
            reason = uiText(ctltexts::kPermissionHint).arg(reason, f.accessGroup);
        finish(kExitLink, uiText(ctltexts::kCannotOpen).arg(portName(), reason));
    });
    connect(m_link, &ModuleLink::hardwareMissing, this,
            [this] { finish(kExitLink, uiText(ctltexts::kNoModule).arg(portName())); });
    connect(m_link, &ModuleLink::opened, this, &CtlSession::opened);
    connect(m_link, &ModuleLink::lost, this, [this](const QString &why) {
        finish(kExitLink, uiText(ctltexts::kLinkFailed).arg(portName(), why));
    });
    connect(m_link, &ModuleLink::networkError, this, [this](const QString &why) {
        finish(kExitLink, uiText(ctltexts::kLinkFailed).arg(portName(), why));
    });
    connect(&engine(), &LinkEngine::fatalError, this, [this](const QString &why) {
        finish(kExitLink, uiText(ctltexts::kLinkFailed).arg(portName(), why));
    });
    // What the window writes into its console about the link ("Can not transmit", line
    // errors) goes to standard error.
    connect(&engine(), &LinkEngine::consoleMessage, this,
            [this](const QString &text) { message(text.trimmed()); });
    // Device server lines are logged at info level, which lcCtl leaves off by default.
    connect(m_link, &ModuleLink::deviceServerLine, this,
            [](const QString &line) { qCInfo(lcCtl) << "device server:" << line; });
}

CtlSession::~CtlSession() = default;

QString CtlSession::portName() const
{
    return m_setup.port.port;
}

// Settled means no command is queued, the last response is done and the engine awaits no answer.
bool CtlSession::settled()
{
    const TSession &s = m_link->session();
    return s.CommandCount == 0 && s.ResponseDone && !engine().isWaiting();
}

// The progress line is cleared first so the message starts on a clean line; empty text prints
// nothing, which lets finish pass an empty text.
void CtlSession::message(const QString &text)
{
    if (text.isEmpty())
        return;
    m_progress.clear();
    std::fprintf(stderr, "%s: %s\n", ctltexts::kProgram, text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void CtlSession::start(CtlCommand *command)
{
    m_command = command;
    if (m_link->isTcpIp() &&
        !m_link->connectDeviceServer(m_setup.remoteAddress, m_setup.remotePort)) {
        finish(kExitLink, uiText(ctltexts::kNoDeviceServerConnection)
                              .arg(m_setup.remoteAddress, m_setup.remotePort));
        return;
    }
    m_link->open(m_setup.model && m_setup.model->NeedsSgSetup);
}

void CtlSession::opened()
{
    const TSession &s = m_link->session();
    // If the module answers nothing within kOpenAnswerMs the run ends with status 3.
    engine().awaitAnswer(kOpenAnswerMs,
                         [this] { finish(kExitLink, uiText(ctltexts::kSilent).arg(portName())); });
    // Polls until both values are saved and the link is settled; only then is the run marked ready
    // and the command started.
    m_poll.until([this, &s] { return s.ChannelSaved && s.EquipmentIdSaved && settled(); },
                 [this] {
                     m_ready = true;
                     qCDebug(lcCtl) << "link ready; channel" << m_link->session().SavedChannel
                                    << "equipment ID" << m_link->session().SavedEquipmentId;
                     // As a page change does: frames answer nothing until someone asks.
                     engine().endForegroundClaim();
                     if (m_command)
                         m_command->run();
                 });
}

// Ignored once finishing; the status is 128 plus the signal number, e.g. 130 for SIGINT, the
// message differs before and after the link is ready, and putBack is set.
void CtlSession::interrupt(int signalNumber)
{
    if (m_finishing)
        return;
    const QString name = signalName(signalNumber);
    finish(128 + signalNumber,
           m_ready ? uiText(ctltexts::kInterrupted).arg(name, portName())
                   : uiText(ctltexts::kInterruptedEarly).arg(name),
           true);
}

// Refuses rows once finishing; a failed write ends the run with status 5 and the writer's error in
// the message.
bool CtlSession::writeRow(const QList<QJsonValue> &values)
{
    if (m_finishing)
        return false;
    m_progress.clear();
    if (m_writer.writeRow(values))
        return true;
    finish(kExitIncomplete, uiText(ctltexts::kOutputFailed).arg(m_writer.errorString()), true);
    return false;
}

// Only the first call counts, so the first cause decides status and message; the poll, the answer
// wait and the command are stopped before anything is printed or closed.
void CtlSession::finish(int exitCode, const QString &text, bool putBack)
{
    if (m_finishing)
        return;
    m_finishing = true;
    m_exitCode = exitCode;
    m_poll.cancel();
    engine().cancelAwait();
    if (m_command)
        m_command->stop();
    m_progress.clear();
    message(text);

    // finished is queued so it is emitted from the event loop after finish has returned, never
    // inside it.
    const auto done = [this] {
        QMetaObject::invokeMethod(
            this, [this] { emit finished(m_exitCode); }, Qt::QueuedConnection);
    };
    // With no device open there is nothing to close.
    if (!m_link->deviceOpen()) {
        done();
        return;
    }
    // With putBack, writeBackAndClose runs and is handed done to call.
    if (putBack) {
        m_link->writeBackAndClose(done);
        return;
    }
    // What went out last leaves the port before it closes.
    m_poll.until([this] { return m_link->session().TxIdle; },
                 [this, done] {
                     // Whether TxIdle arrives or kDrainMs passes first, the port closes and
                     // finished follows.
                     m_link->close();
                     done();
                 },
                 kDrainMs,
                 [this, done] {
                     m_link->close();
                     done();
                 });
}

} // namespace qx7
