#pragma once

#include "ctloptions.h"
#include "ctlsession.h"
#include "progressline.h"
#include "rowwriter.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace qx7 {

class CtlCommand;
class SignalWatcher;

/// One run of qx7ctl: the command line, the settings file and the model are read and checked
/// before anything is sent; then the link opens, the command runs, and the run ends with its
/// exit status.
class CtlProgram : public QObject
{
    Q_OBJECT
public:
    explicit CtlProgram(QObject *parent = nullptr);
    ~CtlProgram() override;

    /// Reads everything the run needs. False when the run ends here (help, version, a
    /// mistake): what there is to say has been printed and exitCode() holds the status.
    /// `programFolder` holds the window's settings file, as the window's own folder does.
    bool prepare(const QStringList &arguments, const QString &programFolder);
    /// Opens the link and runs the command; `finished` follows.
    void start();
    int exitCode() const { return m_exitCode; }

    /// The settings file the window beside the program uses.
    static QString settingsPathFor(const QString &programFolder);

signals:
    void finished(int exitCode);

private:
    bool fail(int exitCode, const QString &text);
    std::unique_ptr<CtlCommand> createCommand();

    CtlOptions m_options;
    CtlSetup m_setup;
    QFile m_output;
    std::unique_ptr<RowWriter> m_writer;
    ProgressLine m_progress;
    std::unique_ptr<CtlSession> m_session;
    std::unique_ptr<CtlCommand> m_command;
    std::unique_ptr<SignalWatcher> m_signals;
    int m_exitCode = 0;
};

} // namespace qx7
