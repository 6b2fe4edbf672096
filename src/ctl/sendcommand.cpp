/*
 * Sends the given lines one by one through a LineExchange. Each line's text is written as a row
 * together with the first response that anyResponse accepts, and the next line goes out only after
 * that row is written. A line that gets no answer in time ends the session with a link error.
 * m_texts and m_lines are taken from the front together, so they are expected to have the same
 * length.
 */
#include "sendcommand.h"

#include "answertap.h"
#include "ctloptions.h"
#include "ctlsession.h"
#include "rowwriter.h"
#include "texts.h"

namespace qx7 {

SendCommand::SendCommand(CtlSession &session, const QStringList &texts,
                         const QList<QByteArray> &lines, int timeoutMs, QObject *parent)
    : CtlCommand(parent)
    , m_session(session)
    , m_exchange(session.link(), session.tap())
    , m_texts(texts)
    , m_lines(lines)
    , m_timeoutMs(timeoutMs)
{}

void SendCommand::run()
{
    m_session.writer().setColumns({{QStringLiteral("time"), 29},
                                   {QStringLiteral("line"), 16},
                                   {QStringLiteral("answer"), 0}});
    next();
}

void SendCommand::stop()
{
    m_exchange.cancel();
    // With the lines emptied, any later next() finishes the session instead of sending.
    m_lines.clear();
}

void SendCommand::next()
{
    if (m_lines.isEmpty()) {
        m_session.finish(kExitDone);
        return;
    }
    const QByteArray line = m_lines.takeFirst();
    const QString text = m_texts.takeFirst();
    m_exchange.send(
        line, m_timeoutMs, &LineExchange::anyResponse,
        [this, text](const QByteArray &answer) {
            if (m_session.writeRow({RowWriter::now(), text, AnswerTap::text(answer)}))
                next();
        },
        [this, text] {
            m_session.finish(kExitLink, QString::fromUtf8(ctltexts::kNoAnswer)
                                            .arg(text)
                                            .arg(m_timeoutMs)
                                            .arg(m_session.portName()));
        });
}

} // namespace qx7
