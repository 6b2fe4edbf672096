/*
 * Holds the message board's pending text, colour and speed, and turns them into the outgoing
 * command through the board frame helpers.
 */
#include "messageboard.h"

#include "boardframe.h"

#include "link/protocol.h"

namespace qx7 {

const QString &MessageBoard::takeText(const QString &inputLine)
{
    m_text = inputLine.isEmpty() ? QStringLiteral("-") : inputLine;
    return m_text;
}

bool MessageBoard::SelectBoardColour(int code)
{
    if (!boardColourValue(code))
        return false;
    m_colour = code;
    return true;
}

std::optional<QByteArray> MessageBoard::messageCommand(const QByteArray &routeString)
{
    // Recorded before the text is encoded, so RouteSuffix reflects this call even when the text is
    // refused.
    m_routeSuffix = "/R" + routeString;
    const std::optional<QByteArray> bytes = typedWireBytes(m_text);
    if (!bytes)
        return std::nullopt;
    return buildBoardMessage(*bytes, m_colour, m_speed, routeString);
}

} // namespace qx7
