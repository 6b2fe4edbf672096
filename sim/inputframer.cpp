/*
 * Splits a serial byte stream into lines at CR or LF. Once a line reads exactly "@DT" or "@CP"
 * (either case) plus two hexadecimal digits, that count of following bytes is taken verbatim, line
 * ends included. After those bytes, normal line scanning resumes until the next line end. A line
 * longer than kMaxLine is reported once as an overflow, and the rest of it is skipped.
 */
#include "inputframer.h"

#include "hex.h"

namespace qx7::sim {

namespace {
bool startsCounted(const QByteArray &line)
{
    if (line.size() != 5 || line[0] != '@')
        return false;
    const QByteArray code = line.mid(1, 2).toUpper();
    return (code == "DT" || code == "CP") && parseHex(line.mid(3, 2), 2).has_value();
}
} // namespace

std::optional<InputFramer::Line> InputFramer::push(char byte)
{
    switch (m_state) {
    case State::Counted:
        m_line.append(byte);
        // After "@DT03" the bytes 'a', '\r' and 'b' are all appended; the next CR then ends the
        // line "@DT03a\rb".
        if (--m_remaining <= 0)
            m_state = State::Line;
        return std::nullopt;
    case State::Skip:
        if (byte == '\r' || byte == '\n')
            m_state = State::Line;
        return std::nullopt;
    case State::Line:
        break;
    }

    if (byte == '\r' || byte == '\n') {
        // Empty lines are swallowed, so CRLF yields one line rather than two.
        if (m_line.isEmpty())
            return std::nullopt;
        Line done{m_line, false};
        m_line.clear();
        return done;
    }
    m_line.append(byte);
    if (m_line.size() > kMaxLine) {
        m_line.clear();
        m_state = State::Skip;
        return Line{{}, true};
    }
    // Checked only at exactly five characters, so a longer line cannot trigger counting again.
    if (startsCounted(m_line)) {
        m_remaining = int(*parseHex(m_line.mid(3, 2), 2));
        // A count of 00 leaves the framer scanning for a line end.
        if (m_remaining > 0)
            m_state = State::Counted;
    }
    return std::nullopt;
}

void InputFramer::reset()
{
    m_state = State::Line;
    m_line.clear();
    m_remaining = 0;
}

} // namespace qx7::sim
