/*
 * Sends one line through the module link and waits for the first tapped line that the acceptance
 * test takes, giving up when a single-shot timer fires. Only one exchange is pending at a time:
 * send replaces any earlier callbacks.
 */
#include "lineexchange.h"

#include "answertap.h"

#include "link/modulelink.h"

namespace qx7 {

LineExchange::LineExchange(ModuleLink &link, AnswerTap &tap, QObject *parent)
    : QObject(parent)
    , m_link(link)
    , m_tap(tap)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        // Both are cleared on timeout so that an answer arriving late is ignored.
        m_isAnswer = {};
        m_answered = {};
        // The pump would wait for this answer for good.
        m_link.engine().releaseWait();
        // m_timedOut is taken out before the call, so the callback can start a new send without
        // its own handler being overwritten.
        if (auto timedOut = std::exchange(m_timedOut, {}))
            timedOut();
    });
    connect(&m_tap, &AnswerTap::lineReceived, this, &LineExchange::linesArrived);
}

bool LineExchange::anyResponse(const QByteArray &line)
{
    // "*CH=07" passes; "*CH" and "OK" do not.
    return line.size() >= 4 && line[0] == '*' && line[3] == '=';
}

void LineExchange::send(const QByteArray &line, int timeoutMs, Accept isAnswer,
                        std::function<void(const QByteArray &)> answered,
                        std::function<void()> timedOut)
{
    // Clearing the tap first means only lines received after this send can answer it.
    m_tap.clear();
    m_isAnswer = std::move(isAnswer);
    m_answered = std::move(answered);
    m_timedOut = std::move(timedOut);
    m_timeout.start(timeoutMs);
    m_link.sendUserLine(line);
}

void LineExchange::cancel()
{
    m_timeout.stop();
    m_isAnswer = {};
    m_answered = {};
    m_timedOut = {};
}

void LineExchange::linesArrived()
{
    // Lines the test rejects are consumed and dropped; once an answer clears m_isAnswer the loop
    // stops and leaves later lines in the tap.
    while (m_isAnswer && m_tap.hasLines()) {
        const QByteArray line = m_tap.takeLine();
        if (!m_isAnswer(line))
            continue;
        m_timeout.stop();
        m_isAnswer = {};
        m_timedOut = {};
        // The callback is taken out before it runs, so it may call send again for the next line.
        if (auto answered = std::exchange(m_answered, {}))
            answered(line);
    }
}

} // namespace qx7
