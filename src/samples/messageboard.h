#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qx7 {

/// What the message board sends next: the text last put on the transmit display, its
/// colour and its step interval.
class MessageBoard
{
public:
    static constexpr int kStartColour = 6;
    static constexpr int kStartSpeed = 30;

    const QString &BoardText() const { return m_text; }
    int BoardColour() const { return m_colour; }
    int BoardSpeed() const { return m_speed; }
    const QByteArray &RouteSuffix() const { return m_routeSuffix; }

    /// The input line becomes the text to send and show; "-" stands in for an empty line.
    const QString &takeText(const QString &inputLine);
    void clearText() { m_text.clear(); }
    /// False (nothing changed) for a code outside 1..7.
    bool SelectBoardColour(int code);
    void SetBoardSpeed(int value) { m_speed = value; }

    /// The command carrying the current text to the route's destination; none when the
    /// text holds a character that has no one-byte code.
    std::optional<QByteArray> messageCommand(const QByteArray &routeString);

private:
    QString m_text;
    int m_colour = kStartColour;
    int m_speed = kStartSpeed;
    QByteArray m_routeSuffix;
};

} // namespace qx7
