/*
 * Drives one qx7ctl run in two steps. prepare parses the command line, loads the settings file,
 * chooses the model, checks the options against it and opens the output, printing a message and
 * returning false on any stop. start then builds the CtlSession over the prepared setup and
 * writer, creates the command on it, routes signals to the session's interrupt and relays its
 * finished status. start needs a successful prepare first, since it dereferences the writer and,
 * for some commands, the route.
 */
#include "ctlprogram.h"

#include "link/uitext.h"

#include "arrivalcommand.h"
#include "getcommand.h"
#include "infocommand.h"
#include "samplecommand.h"
#include "scriptcommand.h"
#include "sendcommand.h"
#include "setcommand.h"
#include "signalwatcher.h"
#include "sweepcommand.h"
#include "texts.h"
#include "transfercommand.h"

#include "airmonitor/channelplan.h"
#include "link/portsettingsfile.h"
#include "link/sessionsettings.h"
#include "link/settingsfile.h"
#include "mainwindow/modelchoice.h"
#include "mainwindow/settingslocation.h"

#include <QDir>

#include <cstdio>
#include <unistd.h>

namespace qx7 {

namespace {} // namespace

CtlProgram::CtlProgram(QObject *parent)
    : QObject(parent)
    , m_progress(ProgressLine::forStandardError())
{}

// The writer, output file and progress line the session refers to are destroyed only after these
// resets.
CtlProgram::~CtlProgram()
{
    // The command and the session hold on to the engine; they go first, in that order.
    m_command.reset();
    m_session.reset();
}

// The window's settings file name joined to programFolder is handed to SettingsLocation::choose,
// whose answer is the path used.
QString CtlProgram::settingsPathFor(const QString &programFolder)
{
    return SettingsLocation::choose(QDir(programFolder).filePath(QStringLiteral("qx7eval.ini")));
}

// Status 0 (help, version) goes to standard output, any other to standard error; returning false
// lets prepare end with return fail(...).
bool CtlProgram::fail(int exitCode, const QString &text)
{
    m_exitCode = exitCode;
    std::fputs(text.toLocal8Bit().constData(), exitCode == kExitDone ? stdout : stderr);
    return false;
}

bool CtlProgram::prepare(const QStringList &arguments, const QString &programFolder)
{
    const CtlParse parse = parseCtlCommandLine(arguments);
    if (parse.action == CtlParse::Exit)
        return fail(parse.exitCode, parse.text);
    m_options = parse.options;
    // Later mistakes are prefixed with the fixed program name, not the name it was called by as in
    // parse messages.
    const QString program = uiText(ctltexts::kProgram);
    const auto mistake = [&](const QString &text) {
        return fail(kExitUsage, program + QStringLiteral(": ") + text + QLatin1Char('\n'));
    };

    // The window's settings: its port, its region's model list, its device server.
    const QString settingsPath = m_options.start.settingsFile.isEmpty()
                                     ? settingsPathFor(programFolder)
                                     : m_options.start.settingsFile;
    // An explicit --settings file replaces the default beside the program; the same path feeds
    // both the startup settings and the port settings.
    SettingsFile file(settingsPath);
    file.load();
    const StartupSettings startup = readStartupSettings(file);
    m_setup.port = m_options.start.applyTo(loadPortSettings(settingsPath));
    m_setup.remoteAddress = startup.remoteAddress;
    m_setup.remotePort = startup.remotePort;
    m_setup.cpuPower = startup.cpuPower;

    ChannelPlan plan;
    const QStringList models = plan.FillModelList(startup.region);
    // A model is chosen only with --model; otherwise m_setup.model stays empty and
    // checkAgainstModel decides whether the command can run without one.
    if (!m_options.start.model.isEmpty()) {
        const int item = m_options.start.modelIndex(models);
        // Unknown text or index, or a row the plan refuses, ends the run with the region's models
        // numbered from 1.
        if (item < 0 || !plan.SelectModel(item)) {
            QString text =
                uiText(ctltexts::kUnknownModel).arg(m_options.start.model, startup.region);
            for (qsizetype i = 0; i < models.size(); ++i)
                text += QStringLiteral("\n  %1  %2").arg(i + 1).arg(models.at(i));
            return mistake(text);
        }
        m_setup.model = plan.CurrentModel();
        // The link kind follows from the chosen list entry and the form caption.
        m_setup.linkKind = ModelChoice::forEntry(startup.formCaption, models.at(item)).linkKind;
    }
    const QString problem = m_options.checkAgainstModel(m_setup.model ? &*m_setup.model : nullptr,
                                                        models, startup.region);
    if (!problem.isEmpty())
        return mistake(problem);
    // A TCP/IP link needs a device server address from the settings file.
    if (m_setup.linkKind == QLatin1String(kLinkTcpIp) && m_setup.remoteAddress.isEmpty())
        return mistake(uiText(ctltexts::kNoDeviceServer).arg(m_setup.model->Name.simplified()));

    if (m_options.outputFile.isEmpty()) {
        // Standard output is opened unbuffered so each row appears as written, and DontCloseHandle
        // leaves descriptor 1 open when m_output closes.
        if (!m_output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered,
                           QFileDevice::DontCloseHandle))
            return mistake(uiText(ctltexts::kCannotWriteOutput)
                               .arg(QStringLiteral("stdout"), m_output.errorString()));
    } else {
        m_output.setFileName(m_options.outputFile);
        // A named output file is created or emptied.
        if (!m_output.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return mistake(uiText(ctltexts::kCannotWriteOutput)
                               .arg(m_options.outputFile, m_output.errorString()));
    }
    m_writer = std::make_unique<RowWriter>(m_options.format, &m_output);
    return true;
}

// Each command gets the session by reference plus the options it needs; arrival and transfer
// dereference the route, which the parser requires for both.
std::unique_ptr<CtlCommand> CtlProgram::createCommand()
{
    CtlSession &session = *m_session;
    const CtlOptions &o = m_options;
    switch (o.command) {
    case CtlCommandKind::Info:
        return std::make_unique<InfoCommand>(session, o.timeoutMs);
    case CtlCommandKind::Get:
        return std::make_unique<GetCommand>(session, o.codes, o.route, o.timeoutMs);
    case CtlCommandKind::Set:
        return std::make_unique<SetCommand>(session, o.writes, o.timeoutMs);
    case CtlCommandKind::Send:
        return std::make_unique<SendCommand>(session, o.lineTexts, o.lines, o.timeoutMs);
    case CtlCommandKind::Script:
        return std::make_unique<ScriptCommand>(session, o.scriptPath, o.script.steps());
    case CtlCommandKind::Sweep:
        return std::make_unique<SweepCommand>(
            session,
            SweepCommand::Plan{o.fromCh, o.toCh, o.count, o.durationS, o.route, o.threshold});
    case CtlCommandKind::Sample:
        return std::make_unique<SampleCommand>(
            session,
            SampleCommand::Plan{o.channel, o.count.value_or(1),
                                o.intervalMs.value_or(airlevel::kMinSampleTime), o.threshold});
    case CtlCommandKind::Arrival:
        return std::make_unique<ArrivalCommand>(
            session,
            ArrivalCommand::Plan{*o.route, o.count.value_or(1), o.intervalMs, o.packetSize});
    case CtlCommandKind::Transfer:
        return std::make_unique<TransferCommand>(
            session,
            TransferCommand::Plan{o.transferFile, o.transferPicture, *o.route, o.simSpeed});
    }
    // Reached only for a value outside the enum.
    return {};
}

void CtlProgram::start()
{
    // The session comes first because the command is built on it; the signal watcher is connected
    // before the session starts, so a signal during opening is handled too.
    m_session = std::make_unique<CtlSession>(m_setup, *m_writer, m_progress);
    m_command = createCommand();
    m_signals = std::make_unique<SignalWatcher>();
    connect(m_signals.get(), &SignalWatcher::signalled, m_session.get(), &CtlSession::interrupt);
    // The status is kept for exitCode() before finished is re-emitted.
    connect(m_session.get(), &CtlSession::finished, this, [this](int exitCode) {
        m_exitCode = exitCode;
        emit finished(exitCode);
    });
    // The session gets a raw pointer; ownership stays in m_command.
    m_session->start(m_command.get());
}

} // namespace qx7
