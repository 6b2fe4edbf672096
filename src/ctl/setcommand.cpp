/*
 * Applies each write as two exchanges: the write line itself, then a query for the same code. The
 * value that query returns must satisfy tookEffect() before the row is written and the next write
 * begins. exchange() finishes the session on a refusal or a time-out and otherwise passes the
 * answered value on. Writes are taken from the front, so they are applied in the order given.
 */
#include "setcommand.h"

#include "link/uitext.h"

#include "ctloptions.h"
#include "ctlsession.h"
#include "rowwriter.h"
#include "texts.h"

#include "link/protocol.h"

namespace qx7 {

namespace {

QString assignment(const ctlcodes::Write &write)
{
    // Joins the code and the value with "=", so code "AB" and value "12" give "AB=12".
    return QString::fromLatin1(write.code + '=' + write.value);
}
} // namespace

SetCommand::SetCommand(CtlSession &session, const QList<ctlcodes::Write> &writes, int timeoutMs,
                       QObject *parent)
    : CtlCommand(parent)
    , m_session(session)
    , m_exchange(session.link(), session.tap())
    , m_writes(writes)
    , m_timeoutMs(timeoutMs)
{}

void SetCommand::run()
{
    m_session.writer().setColumns({{QStringLiteral("time"), 29},
                                   {QStringLiteral("code"), 4},
                                   {QStringLiteral("value"), 8},
                                   {QStringLiteral("read_back"), 8}});
    next();
}

void SetCommand::stop()
{
    m_exchange.cancel();
    m_writes.clear();
}

void SetCommand::next()
{
    if (m_writes.isEmpty()) {
        m_session.finish(kExitDone);
        return;
    }
    const ctlcodes::Write write = m_writes.takeFirst();
    // The value in the write's own answer is ignored; only the read-back decides whether the write
    // took.
    exchange(write.line, write, [this, write](const QByteArray &) { readBack(write); });
}

void SetCommand::readBack(const ctlcodes::Write &write)
{
    exchange(command(write.code), write, [this, write](const QByteArray &value) {
        // A read-back that does not satisfy tookEffect() ends the run with the code, the wanted
        // value and the answer received.
        if (!ctlcodes::tookEffect(write, value)) {
            m_session.finish(kExitExpectation,
                             uiText(ctltexts::kDidNotTake)
                                 .arg(QString::fromLatin1(write.code),
                                      QString::fromLatin1(write.value),
                                      QString::fromLatin1('*' + write.code + '=' + value)));
            return;
        }
        if (m_session.writeRow({RowWriter::now(), QString::fromLatin1(write.code),
                                QString::fromLatin1(write.value), QString::fromLatin1(value)}))
            next();
    });
}

void SetCommand::exchange(const QByteArray &line, const ctlcodes::Write &write,
                          std::function<void(const QByteArray &value)> answered)
{
    const QByteArray code = write.code;
    m_exchange.send(
        line, m_timeoutMs,
        [code](const QByteArray &answer) {
            // The predicate accepts only an answer that carries this code's value or is a refusal.
            return ctlcodes::answerValue(answer, code) || ctlcodes::isRefusal(answer);
        },
        [this, write, answered](const QByteArray &answer) {
            const std::optional<QByteArray> value = ctlcodes::answerValue(answer, write.code);
            // An accepted answer without a value is therefore a refusal.
            if (!value) {
                m_session.finish(kExitExpectation,
                                 uiText(ctltexts::kRefused)
                                     .arg(QStringLiteral("set ") + assignment(write),
                                          QString::fromLatin1(answer)));
                return;
            }
            answered(*value);
        },
        [this, line] {
            // The message names the line that was sent, so a time-out on the read-back shows the
            // query rather than the assignment.
            m_session.finish(kExitLink, uiText(ctltexts::kNoAnswer)
                                            .arg(QString::fromLatin1(line))
                                            .arg(m_timeoutMs)
                                            .arg(m_session.portName()));
        });
}

} // namespace qx7
