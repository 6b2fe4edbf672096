#include "responseparser.h"

#include "protocol.h"

namespace qx7 {

namespace {

bool isFrameState(int state)
{
    return state == 15 || state == 25 || state == 33;
}

bool readsCharacter(int state, int frameLength)
{
    switch (state) {
    case 4:
    case 14:
    case 24:
    case 26:
    case 32:
    case 44:
    case 92:
        return false;
    default:
        return !isFrameState(state) || frameLength > 0;
    }
}

} // namespace

void ResponseParser::reset()
{
    m_state = 0;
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
    m_state = 1;
    return true;
}

void ResponseParser::appendValue(int c)
{
    if (m_valueLength < int(m_value.size())) {
        m_value[m_valueLength++] = char(c);
    }
}

bool ResponseParser::takeFrameLength()
{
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
    m_state = 0;
    m_session.UserCommand = false;
    m_session.ResponseDone = true;
    return true;
}

bool ResponseParser::frameBody(RingBuf &ring, FrameCode code, char *buffer, int size, int doneState)
{
    const bool dataFrame = code == FrameCode::DS || code == FrameCode::DR;
    if (m_frameLength == 0) {
        if (dataFrame) {
            m_events.emptyFrame(code);
        } else if (code == FrameCode::PR) {
            m_events.dataFrame(code, 0);
        }
        m_state = 0;
        m_session.UserCommand = false;
        return true;
    }

    const int c = ring.take();
    if (m_framePos >= size) {
        return false;
    }
    buffer[m_framePos++] = char(c);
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
    if (dataFrame && m_session.ToolsPageIndex == 0) {
        m_events.arrivalNotification();
    }
    return true;
}

ResponseParser::StepResult ResponseParser::step(RingBuf &ring)
{
    bool consumed = false;
    const auto next = [&]() {
        consumed = true;
        return ring.take();
    };

    for (;;) {
        if (readsCharacter(m_state, m_frameLength) && (consumed || ring.isEmpty())) {
            return StepResult::Ok;
        }
        switch (m_state) {
        case 0:
            m_state = next() == '*' ? 1 : 0;
            startResponse();
            break;
        case 1:
        case 2: {
            const int c = next();
            if (restartedBy(c)) {
                break;
            }
            m_code[m_codeLength++] = char(c);
            ++m_state;
            break;
        }
        case 3: {
            const int c = next();
            if (!restartedBy(c)) {
                m_state = c == '=' ? 4 : 0;
            }
            break;
        }
        case 4:
            m_events.responseCodeSeen(ResponseCode());
            m_codeIndex = codeIndex(ResponseCode());
            switch (m_codeIndex) {
            case code::DS:
                m_state = 10;
                break;
            case code::DR:
                m_state = 12;
                break;
            case code::DC:
                m_state = 20;
                break;
            case code::PR:
                m_state = 30;
                break;
            case code::UI:
                m_state = 40;
                break;
            case kUnknownCode:
                m_state = 0;
                break;
            default:
                m_state = 90;
                break;
            }
            break;
        case 10:
        case 11:
        case 20:
        case 21:
            if (!restartedBy(next())) {
                ++m_state;
            }
            break;
        case 12:
        case 22:
        case 30:
            m_valueLength = 0;
            [[fallthrough]];
        case 13:
        case 23:
        case 31:
        case 40:
        case 41:
        case 42:
        case 43:
        case 90:
        case 91: {
            const int c = next();
            if (!restartedBy(c)) {
                appendValue(c);
                ++m_state;
            }
            break;
        }
        case 14:
        case 24:
        case 32:
            if (!takeFrameLength()) {
                return StepResult::Error;
            }
            ++m_state;
            break;
        case 15:
            consumed = m_frameLength > 0;
            if (!frameBody(ring, m_codeIndex == code::DS ? FrameCode::DS : FrameCode::DR,
                           m_frameBufA.data(), kFrameBufASize, 0)) {
                return StepResult::Error;
            }
            break;
        case 25:
            consumed = m_frameLength > 0;
            if (!frameBody(ring, FrameCode::DC, m_frameBufB.data(), kFrameBufBSize, 26)) {
                return StepResult::Error;
            }
            break;
        case 26:
            m_state = 0;
            break;
        case 33:
            consumed = m_frameLength > 0;
            if (!frameBody(ring, FrameCode::PR, m_frameBufC.data(), kFrameBufCSize, 0)) {
                return StepResult::Error;
            }
            break;
        case 44:
        case 92:
            if (!completeResponse()) {
                return StepResult::Error;
            }
            break;
        default:
            m_state = 0;
            break;
        }
    }
}

} // namespace qx7
