#pragma once

#include "ctlcommand.h"
#include "poll.h"
#include "scriptfile.h"

#include <QList>
#include <QTimer>

namespace qx7 {

class CtlSession;

/// `script`: the steps of a script file in order, one row each (what went out, which line
/// met an expectation, a pause). An expectation that no line meets in time ends the run
/// with the script's line.
class ScriptCommand : public CtlCommand
{
    Q_OBJECT
public:
    /// Time for a sent line to leave before the link counts as lost.
    static constexpr int kSendMs = 5000;

    ScriptCommand(CtlSession &session, const QString &path, const QList<ScriptFile::Step> &steps,
                  QObject *parent = nullptr);

    void run() override;
    void stop() override;

private:
    void next();
    void send(const ScriptFile::Step &step);
    void expect(const ScriptFile::Step &step);
    void linesArrived();
    bool row(const ScriptFile::Step &step, const char *kind, const QString &text);

    CtlSession &m_session;
    QString m_path;
    QList<ScriptFile::Step> m_steps;
    ScriptFile::Step m_expecting;
    bool m_waitingForLine = false;
    Poll m_poll;
    QTimer m_timer;
};

} // namespace qx7
