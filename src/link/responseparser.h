#pragma once

#include "ringbuf.h"
#include "session.h"

#include <QByteArrayView>
#include <QString>

#include <array>

namespace qx7 {

/// The four response codes that carry a counted block of bytes; values are their code indexes.
enum class FrameCode { DS = 0, DR = 1, DC = 2, PR = 3 };

/// Where the parser stands in a response. Each group counts up through its own steps; the
/// numbers keep the groups apart in a trace.
enum class ParserState {
    Idle = 0,      ///< waiting for "*"
    CodeFirst = 1, ///< the two code letters
    CodeSecond = 2,
    Equals = 3,     ///< "=" after the code
    LookUpCode = 4, ///< no read: choose by the code
    DataSkip1 = 10, ///< "DS": two characters before the count ("DR" starts at DataCount1)
    DataSkip2 = 11,
    DataCount1 = 12, ///< two hexadecimal digits of the byte count
    DataCount2 = 13,
    DataCount = 14, ///< no read: take the count
    DataBody = 15,  ///< the bytes, into FrameBufA
    DcSkip1 = 20,   ///< "DC": the same steps, into FrameBufB
    DcSkip2 = 21,
    DcCount1 = 22,
    DcCount2 = 23,
    DcCount = 24,
    DcBody = 25,
    DcDone = 26,
    SettingsCount1 = 30, ///< "PR": the settings image, into FrameBufC
    SettingsCount2 = 31,
    SettingsCount = 32,
    SettingsBody = 33,
    WideValue1 = 40, ///< "UI": four value characters
    WideValue2 = 41,
    WideValue3 = 42,
    WideValue4 = 43,
    WideValueDone = 44,
    Value1 = 90, ///< every other code: two value characters
    Value2 = 91,
    ValueDone = 92,
};

/// What the parser reports while it works through the stream. Every call happens inside
/// ResponseParser::step, in stream order.
class ParserEvents
{
public:
    virtual ~ParserEvents() = default;
    /// A code has been read and is followed by "=" (status bar panel 1).
    virtual void responseCodeSeen(QByteArrayView code) { Q_UNUSED(code) }
    /// A value or frame count has been parsed (status bar panel 2).
    virtual void valueShown(const QString &statusText) { Q_UNUSED(statusText) }
    /// A complete response line: DispatchResponse.
    virtual void response(int codeIndex, int value)
    {
        Q_UNUSED(codeIndex)
        Q_UNUSED(value)
    }
    /// A "DS" or "DR" frame without bytes: the acknowledgement of a "/A" transmission.
    virtual void emptyFrame(FrameCode code) { Q_UNUSED(code) }
    /// The last byte of a "DS"/"DR" frame arrived; comes before dataFrame.
    virtual void roundTripStop() {}
    /// A complete frame of `count` bytes (0 for an empty "PR" frame).
    virtual void dataFrame(FrameCode code, int count)
    {
        Q_UNUSED(code)
        Q_UNUSED(count)
    }
    /// A complete non-empty "DS"/"DR" frame while the arrival-rate test page is selected.
    virtual void arrivalNotification() {}
};

/// Turns the received character stream into response lines ("*" code "=" value) and counted
/// data frames. Each step takes at most one character from the receive buffer; the states
/// that only act on what was read run at once in the same step, so a response completes
/// with its last value character and never waits for whatever follows it.
///
/// Anything the module sends leaves the parser sound: bytes are only ever stored inside the
/// three frame buffers, and a malformed value or an over-long settings frame makes step()
/// report an error, after which the caller resets the receive side.
class ResponseParser
{
public:
    static constexpr int kFrameBufASize = 256;
    static constexpr int kFrameBufBSize = 256;
    static constexpr int kFrameBufCSize = 151;

    enum class StepResult { Ok, Error };

    ResponseParser(TSession &session, ParserEvents &events)
        : m_session(session)
        , m_events(events)
    {}

    /// One parser step; does nothing when the buffer is empty.
    StepResult step(RingBuf &ring);

    /// Back to state 0 with nothing collected.
    void reset();

    ParserState state() const { return m_state; }
    QByteArrayView ResponseCode() const { return {m_code.data(), m_codeLength}; }
    QByteArrayView valueText() const { return {m_value.data(), m_valueLength}; }
    int CodeIndex() const { return m_codeIndex; }
    int FrameLength() const { return m_frameLength; }
    int FramePos() const { return m_framePos; }

    /// The whole buffers; a frame of n bytes occupies the first n.
    QByteArrayView FrameBufA() const { return bufferView(m_frameBufA); }
    QByteArrayView FrameBufB() const { return bufferView(m_frameBufB); }
    QByteArrayView FrameBufC() const { return bufferView(m_frameBufC); }
    /// The `count` bytes of the frame just completed with `code`, from its buffer.
    QByteArrayView frame(FrameCode code, int count) const;

private:
    template <std::size_t N>
    static QByteArrayView bufferView(const std::array<char, N> &buffer)
    {
        return {buffer.data(), qsizetype(N)};
    }

    bool runState(RingBuf &ring, bool &error);
    bool takeFrameLength();
    bool frameBody(RingBuf &ring, FrameCode code, char *buffer, int size, ParserState doneState);
    bool completeResponse();
    void appendValue(int c);
    void startResponse();
    /// A "*" where a response's code, "=" or value digits are read starts a new response.
    bool restartedBy(int c);

    TSession &m_session;
    ParserEvents &m_events;

    ParserState m_state = ParserState::Idle;
    std::array<char, 2> m_code{};
    int m_codeLength = 0;
    std::array<char, 4> m_value{};
    int m_valueLength = 0;
    int m_codeIndex = 0;
    int m_frameLength = 0;
    int m_framePos = 0;

    std::array<char, kFrameBufASize> m_frameBufA{};
    std::array<char, kFrameBufBSize> m_frameBufB{};
    std::array<char, kFrameBufCSize> m_frameBufC{};
};

} // namespace qx7
