/*
 * Splits the bytes received from an attached port into LF-terminated lines, queued oldest first
 * for takeLine(). lineReceived fires once for each chunk that completes at least one line.
 */
#include "answertap.h"

#include "link/portinterface.h"
#include "link/trafficlog.h"

namespace qx7 {

AnswerTap::AnswerTap(QObject *parent)
    : QObject(parent)
{}

void AnswerTap::attach(PortInterface *port)
{
    // The previous port's signal is cut so its bytes stop arriving here.
    if (m_port)
        disconnect(m_port, nullptr, this, nullptr);
    m_port = port;
    if (port)
        connect(port, &PortInterface::bytesReceived, this, &AnswerTap::received);
}

void AnswerTap::clear()
{
    m_partial.clear();
    m_lines.clear();
}

QString AnswerTap::text(const QByteArray &line)
{
    return TrafficLog::escaped(line);
}

void AnswerTap::received(const QByteArray &bytes)
{
    bool complete = false;
    for (const char c : bytes) {
        if (c == '\n') {
            if (m_partial.endsWith('\r'))
                m_partial.chop(1);
            m_lines << std::exchange(m_partial, {});
            complete = true;
        } else if (m_partial.size() < kLongestLine) {
            m_partial += c;
        }
    }
    if (complete)
        emit lineReceived();
}

} // namespace qx7
