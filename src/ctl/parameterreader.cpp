/*
 * Reads codes one at a time through a LineExchange, starting each read from the answer to the one
 * before. It collects code and value pairs until the list is empty, then hands them to the done
 * callback. A refusal or silence finishes the session instead, and done is never called.
 */
#include "parameterreader.h"

#include "ctloptions.h"
#include "ctlsession.h"
#include "parametercodes.h"
#include "texts.h"

#include "link/protocol.h"

namespace qx7 {

ParameterReader::ParameterReader(CtlSession &session, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_exchange(session.link(), session.tap())
    , m_timeoutMs(timeoutMs)
{}

void ParameterReader::read(const QList<QByteArray> &codes, std::function<void(const Values &)> done)
{
    // A new read replaces any pending codes, values and callback.
    m_codes = codes;
    m_values.clear();
    m_done = std::move(done);
    // An empty list calls done at once with no values.
    next();
}

void ParameterReader::stop()
{
    m_exchange.cancel();
    m_codes.clear();
    m_done = {};
}

void ParameterReader::next()
{
    if (m_codes.isEmpty()) {
        // done is taken out before it runs, so it fires at most once per read.
        if (auto done = std::exchange(m_done, {}))
            done(m_values);
        return;
    }
    const QByteArray code = m_codes.takeFirst();
    const QByteArray line = command(code);
    m_exchange.send(
        line, m_timeoutMs,
        [code](const QByteArray &answer) {
            // Refusals are accepted as answers so they end the wait at once rather than through
            // the timeout.
            return ctlcodes::answerValue(answer, code) || ctlcodes::isRefusal(answer);
        },
        [this, code, line](const QByteArray &answer) {
            const std::optional<QByteArray> value = ctlcodes::answerValue(answer, code);
            // Only a refusal gets here without a value, since the test above takes nothing else.
            if (!value) {
                m_session.finish(kExitExpectation,
                                 QString::fromUtf8(ctltexts::kRefused)
                                     .arg(QStringLiteral("get ") + QString::fromLatin1(code),
                                          QString::fromLatin1(answer)));
                return;
            }
            m_values.append({code, *value});
            // The next read starts from within this answer's callback.
            next();
        },
        [this, line] {
            // The timeout message names the line sent and the wait in milliseconds.
            m_session.finish(kExitLink, QString::fromUtf8(ctltexts::kNoAnswer)
                                            .arg(QString::fromLatin1(line))
                                            .arg(m_timeoutMs)
                                            .arg(m_session.portName()));
        });
}

} // namespace qx7
