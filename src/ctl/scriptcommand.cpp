/*
 * Runs script steps one at a time; each finished step calls next(), so only one step is in
 * progress at any moment. A send waits through Poll until the link session has no commands queued.
 * An expect reads lines from the answer tap until one matches or the shared single-shot timer
 * fires, and a wait only runs that timer. Each completed step writes a row, and a failed row write
 * stops the chain.
 */
#include "scriptcommand.h"

#include "link/uitext.h"

#include "answertap.h"
#include "ctloptions.h"
#include "ctlsession.h"
#include "rowwriter.h"
#include "texts.h"

namespace qx7 {

namespace {} // namespace

ScriptCommand::ScriptCommand(CtlSession &session, const QString &path,
                             const QList<ScriptFile::Step> &steps, QObject *parent)
    : CtlCommand(parent)
    , m_session(session)
    , m_path(path)
    , m_steps(steps)
{
    m_timer.setSingleShot(true);
    connect(&m_session.tap(), &AnswerTap::lineReceived, this, &ScriptCommand::linesArrived);
}

void ScriptCommand::run()
{
    m_session.writer().setColumns({{QStringLiteral("time"), 29},
                                   {QStringLiteral("line"), 4},
                                   {QStringLiteral("step"), 6},
                                   {QStringLiteral("text"), 0}});
    // Only what comes after the script starts can meet its expectations.
    m_session.tap().clear();
    next();
}

void ScriptCommand::stop()
{
    m_steps.clear();
    m_waitingForLine = false;
    m_poll.cancel();
    m_timer.stop();
    // The timer's handler is reconnected for each step, so removing it keeps a late timeout from
    // running a step after stop.
    disconnect(&m_timer, nullptr, this, nullptr);
}

bool ScriptCommand::row(const ScriptFile::Step &step, const char *kind, const QString &text)
{
    return m_session.writeRow(
        {RowWriter::now(), double(step.line), QString::fromLatin1(kind), text});
}

void ScriptCommand::next()
{
    // Nothing more runs once the session has begun finishing.
    if (m_session.finishing())
        return;
    if (m_steps.isEmpty()) {
        m_session.finish(kExitDone);
        return;
    }
    const ScriptFile::Step step = m_steps.takeFirst();
    switch (step.kind) {
    case ScriptFile::Step::Kind::Send:
        send(step);
        break;
    case ScriptFile::Step::Kind::Expect:
        expect(step);
        break;
    case ScriptFile::Step::Kind::Wait:
        // Each wait and expect replaces the previous timeout handler, so the shared timer runs
        // only the current step's handler.
        disconnect(&m_timer, nullptr, this, nullptr);
        connect(&m_timer, &QTimer::timeout, this, [this, step] {
            if (row(step, "wait", step.text))
                next();
        });
        m_timer.start(step.ms);
        break;
    }
}

void ScriptCommand::send(const ScriptFile::Step &step)
{
    m_session.link().sendUserLine(step.bytes);
    // The next line must not replace this one in the pump before it has gone out.
    const TSession &s = m_session.link().session();
    m_poll.until(
        [&s] { return s.CommandCount == 0; },
        [this, step] {
            if (row(step, "send", step.text))
                next();
        },
        kSendMs,
        [this, step] {
            m_session.finish(
                kExitLink,
                uiText(ctltexts::kNotSent).arg(step.text, m_session.portName()).arg(kSendMs));
        });
}

void ScriptCommand::expect(const ScriptFile::Step &step)
{
    // Kept as a member because linesArrived() and the timeout handler read it after this call
    // returns.
    m_expecting = step;
    m_waitingForLine = true;
    disconnect(&m_timer, nullptr, this, nullptr);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_waitingForLine)
            return;
        m_waitingForLine = false;
        m_session.finish(kExitExpectation, uiText(ctltexts::kExpectTimedOut)
                                               .arg(m_expecting.text)
                                               .arg(m_expecting.ms)
                                               .arg(m_path)
                                               .arg(m_expecting.line));
    });
    m_timer.start(step.ms);
    // Lines received since the script started may already meet the expectation.
    linesArrived();
}

void ScriptCommand::linesArrived()
{
    AnswerTap &tap = m_session.tap();
    while (m_waitingForLine && tap.hasLines()) {
        const QString line = AnswerTap::text(tap.takeLine());
        // Lines that do not match are taken and dropped, so a later expectation never sees them.
        if (!ScriptFile::matches(m_expecting.text, line))
            continue;
        m_waitingForLine = false;
        m_timer.stop();
        if (row(m_expecting, "expect", line))
            next();
    }
}

} // namespace qx7
