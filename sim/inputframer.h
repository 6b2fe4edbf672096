#pragma once

#include <QByteArray>
#include <optional>

namespace qx7::sim {

/// Cuts the command-mode byte stream from the PC into command lines. A line ends at CR
/// or LF, except inside the counted data of "@DT" and "@CP" ("@DT" + NN + NN bytes),
/// where every byte, CR and LF included, is data.
class InputFramer
{
public:
    struct Line
    {
        QByteArray text;      // without its terminator
        bool tooLong = false; // the line overran the buffer and was thrown away
    };

    /// Longest line kept: "@DT", 255 data bytes, "/A" and the longest route, with room.
    static constexpr int kMaxLine = 400;

    /// Takes one byte; returns a line when this byte completed one.
    std::optional<Line> push(char byte);

    /// Inside the counted data of "@DT" or "@CP", where CR and LF are data.
    bool collectingData() const { return m_state == State::Counted; }
    bool hasPartial() const { return !m_line.isEmpty() || m_state == State::Counted; }
    void reset();

private:
    enum class State { Line, Counted, Skip };

    State m_state = State::Line;
    QByteArray m_line;
    int m_remaining = 0;
};

} // namespace qx7::sim
