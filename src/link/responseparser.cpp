/*
 * Reads module responses from a ring buffer one character per step with a state machine. A
 * response is "*", two code letters and "=", after which the code chooses a path: a two-character
 * value, a four-character value for UI, or a two-digit count followed by a frame body for DS, DR,
 * DC and PR. Finished values and frames are reported through m_events; they also set the session's
 * ResponseDone and clear UserCommand. A "*" in a code, skip or value position drops the current
 * response and starts a new one, and a malformed count or value makes step return Error.
 */
#include "responseparser.h"

#include "protocol.h"

#include <algorithm>

namespace qx7 {

namespace {

using S = ParserState;

constexpr S nextState(S state)
{
    // Relies on each path's states being declared in consecutive order (Value1, Value2,
    // ValueDone); reordering the enum breaks every step that uses this.
    return static_cast<S>(static_cast<int>(state) + 1);
}

bool isFrameState(S state)
{
    return state == S::DataBody || state == S::DcBody || state == S::SettingsBody;
}

// States that only act on characters already read return false, so step runs them without waiting
// for input; a frame body with length 0 needs no byte either, so its empty-frame event fires at
// once.
bool readsCharacter(S state, int frameLength)
{
    switch (state) {
    case S::LookUpCode:
    case S::DataCount:
    case S::DcCount:
    case S::DcDone:
    case S::SettingsCount:
    case S::WideValueDone:
    case S::ValueDone:
        return false;
    default:
        return !isFrameState(state) || frameLength > 0;
    }
}

} // namespace

QByteArrayView ResponseParser::frame(FrameCode code, int count) const
{
    // PR frames use buffer C and DC frames buffer B; DS, DR and any other code read buffer A.
    const QByteArrayView buffer = code == FrameCode::PR   ? FrameBufC()
                                  : code == FrameCode::DC ? FrameBufB()
                                                          : FrameBufA();
    // The count is clamped to the buffer, so a negative count gives an empty view and an oversized
    // count gives the whole buffer.
    return buffer.first(std::clamp<qsizetype>(count, 0, buffer.size()));
}

void ResponseParser::reset()
{
    m_state = S::Idle;
    m_codeLength = 0;
    m_valueLength = 0;
    m_framePos = 0;
}

void ResponseParser::startResponse()
{
    m_codeLength = 0;
    m_valueLength = 0;
    m_framePos = 0;
}

bool ResponseParser::restartedBy(int c)
{
    // No code letter, "=" or value digit is a "*": a response cut short is dropped and
    // the one that begins here is read.
    if (c != '*') {
        return false;
    }
    startResponse();
    m_state = S::CodeFirst;
    return true;
}

void ResponseParser::appendValue(int c)
{
    // Characters beyond m_value's capacity are dropped rather than written past its end.
    if (m_valueLength < int(m_value.size())) {
        m_value[m_valueLength++] = char(c);
    }
}

bool ResponseParser::takeFrameLength()
{
    // The count is parsed as a numeric value of the response code, so "1A" announces 26 frame
    // bytes and a non-hex count makes step return Error.
    const ParsedValue parsed = ParseValue(ResponseCode(), valueText());
    if (!parsed.ok) {
        return false;
    }
    m_events.valueShown(parsed.statusText);
    m_frameLength = parsed.value;
    m_framePos = 0;
    m_valueLength = 0;
    return true;
}

bool ResponseParser::completeResponse()
{
    const ParsedValue parsed = ParseValue(ResponseCode(), valueText());
    if (!parsed.ok) {
        return false;
    }
    m_events.valueShown(parsed.statusText);
    m_frameLength = parsed.value;
    // The handler still sees UserCommand as it was when the response arrived.
    m_events.response(m_codeIndex, parsed.value);
    m_valueLength = 0;
    m_state = S::Idle;
    m_session.UserCommand = false;
    m_session.ResponseDone = true;
    return true;
}

bool ResponseParser::frameBody(RingBuf &ring, FrameCode code, char *buffer, int size,
                               ParserState doneState)
{
    const bool dataFrame = code == FrameCode::DS || code == FrameCode::DR;
    // A zero count ends the frame without reading a byte: DS and DR report an empty frame, PR
    // reports a zero-length data frame, and DC reports nothing.
    if (m_frameLength == 0) {
        if (dataFrame) {
            m_events.emptyFrame(code);
        } else if (code == FrameCode::PR) {
            m_events.dataFrame(code, 0);
        }
        m_state = S::Idle;
        m_session.UserCommand = false;
        return true;
    }

    const int c = ring.take();
    // A position at the buffer size means the announced length exceeds the buffer, so step reports
    // Error.
    if (m_framePos >= size) {
        return false;
    }
    buffer[m_framePos++] = char(c);
    // Example: count 3 needs three steps, and the frame is reported when m_framePos reaches 3.
    if (m_framePos < m_frameLength) {
        return true;
    }

    m_framePos = 0;
    if (dataFrame) {
        m_events.roundTripStop();
    }
    m_events.dataFrame(code, m_frameLength);
    m_session.UserCommand = false;
    m_session.ResponseDone = true;
    m_state = doneState;
    // The arrival notification fires only for DS and DR frames, and only while tools page 0 is
    // selected.
    if (dataFrame && m_session.ToolsPageIndex == 0) {
        m_events.arrivalNotification();
    }
    return true;
}

ResponseParser::StepResult ResponseParser::step(RingBuf &ring)
{
    bool consumed = false;
    // next marks the step as having consumed input. The loop returns at the first
    // character-reading state after that, or at once when the ring is empty, so each step takes at
    // most one character.
    const auto next = [&]() {
        consumed = true;
        return ring.take();
    };

    for (;;) {
        if (readsCharacter(m_state, m_frameLength) && (consumed || ring.isEmpty())) {
            return StepResult::Ok;
        }
        switch (m_state) {
        case S::Idle:
            // Anything but "*" is discarded while idle, and startResponse clears the old code and
            // value lengths either way.
            m_state = next() == '*' ? S::CodeFirst : S::Idle;
            startResponse();
            break;
        case S::CodeFirst:
        case S::CodeSecond: {
            const int c = next();
            if (restartedBy(c)) {
                break;
            }
            m_code[m_codeLength++] = char(c);
            m_state = nextState(m_state);
            break;
        }
        case S::Equals: {
            const int c = next();
            if (!restartedBy(c)) {
                // A missing "=" drops the response silently; that character is not read again.
                m_state = c == '=' ? S::LookUpCode : S::Idle;
            }
            break;
        }
        case S::LookUpCode:
            // responseCodeSeen fires for every code, unknown ones included, before the index is
            // looked up.
            m_events.responseCodeSeen(ResponseCode());
            m_codeIndex = codeIndex(ResponseCode());
            switch (m_codeIndex) {
            case code::DS:
                m_state = S::DataSkip1;
                break;
            case code::DR:
                m_state = S::DataCount1;
                break;
            case code::DC:
                m_state = S::DcSkip1;
                break;
            case code::PR:
                m_state = S::SettingsCount1;
                break;
            case code::UI:
                m_state = S::WideValue1;
                break;
            case kUnknownCode:
                // An unknown code reads no value; the rest of its line is then discarded in Idle
                // until the next "*".
                m_state = S::Idle;
                break;
            default:
                m_state = S::Value1;
                break;
            }
            break;
        case S::DataSkip1:
        case S::DataSkip2:
        case S::DcSkip1:
        case S::DcSkip2:
            // DS and DC skip two characters before their count; DR and PR go straight to theirs.
            if (!restartedBy(next())) {
                m_state = nextState(m_state);
            }
            break;
        case S::DataCount1:
        case S::DcCount1:
        case S::SettingsCount1:
            // Clearing here drops leftover value text before a count's first digit.
            m_valueLength = 0;
            [[fallthrough]];
        case S::DataCount2:
        case S::DcCount2:
        case S::SettingsCount2:
        case S::WideValue1:
        case S::WideValue2:
        case S::WideValue3:
        case S::WideValue4:
        case S::Value1:
        case S::Value2: {
            const int c = next();
            if (!restartedBy(c)) {
                appendValue(c);
                m_state = nextState(m_state);
            }
            break;
        }
        case S::DataCount:
        case S::DcCount:
        case S::SettingsCount:
            if (!takeFrameLength()) {
                return StepResult::Error;
            }
            m_state = nextState(m_state);
            break;
        case S::DataBody:
            // consumed is set beforehand because frameBody takes its byte from the ring directly
            // rather than through next; with length 0 nothing is taken.
            consumed = m_frameLength > 0;
            if (!frameBody(ring, m_codeIndex == code::DS ? FrameCode::DS : FrameCode::DR,
                           m_frameBufA.data(), kFrameBufASize, S::Idle)) {
                return StepResult::Error;
            }
            break;
        case S::DcBody:
            consumed = m_frameLength > 0;
            if (!frameBody(ring, FrameCode::DC, m_frameBufB.data(), kFrameBufBSize, S::DcDone)) {
                return StepResult::Error;
            }
            break;
        case S::DcDone:
            // After a DC frame this state only returns the parser to Idle.
            m_state = S::Idle;
            break;
        case S::SettingsBody:
            consumed = m_frameLength > 0;
            if (!frameBody(ring, FrameCode::PR, m_frameBufC.data(), kFrameBufCSize, S::Idle)) {
                return StepResult::Error;
            }
            break;
        case S::WideValueDone:
        case S::ValueDone:
            // Completion parses the collected value; for UI the four digits "0100" give 256.
            if (!completeResponse()) {
                return StepResult::Error;
            }
            break;
        }
    }
}

} // namespace qx7
