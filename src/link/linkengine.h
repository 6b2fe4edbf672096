#pragma once

#include "portinterface.h"
#include "protocol.h"
#include "responseparser.h"
#include "ringbuf.h"
#include "session.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <initializer_list>

namespace qx7 {

/// The one path to the module in each direction. Features queue command lines with
/// CommandOut; received bytes go through the receive buffer into the response parser, whose
/// responses reach the handler registered for their code and whose frames reach the
/// data-frame handler. An idle pass (a zero-interval timer) takes one received character
/// into the parser, then runs the send pump and the capture step.
class LinkEngine : public QObject, private ParserEvents
{
    Q_OBJECT
public:
    using ResponseHandler = std::function<void(int value)>;
    using FrameHandler = std::function<void(FrameCode code, int count)>;

    explicit LinkEngine(QObject *parent = nullptr);
    ~LinkEngine() override;

    /// Attaches the port the pump writes to and whose events the engine hears (not owned;
    /// nullptr detaches).
    void setPort(PortInterface *port);
    PortInterface *port() const { return m_port; }

    TSession &session() { return m_session; }
    const TSession &session() const { return m_session; }
    RingBuf &ringBuf() { return m_ring; }
    const ResponseParser &parser() const { return m_parser; }

    /// Replaces the pending lines by text1..text<count>; the pump sends text<count> first and
    /// text1 last, each followed by CR LF, one line per completed response.
    void CommandOut(int count, const QByteArray &text1 = {}, const QByteArray &text2 = {},
                    const QByteArray &text3 = {}, const QByteArray &text4 = {},
                    const QByteArray &text5 = {}, const QByteArray &text6 = {},
                    const QByteArray &text7 = {}, const QByteArray &text8 = {});
    /// CommandOut with the list as text1, text2, ...: the last line given goes out first.
    void CommandOut(std::initializer_list<QByteArray> texts);

    /// Sends the items (each already ending in CR LF) in order, one per acknowledgement.
    /// The caller sets AckReceived (and FrameKind) for the first item to go out.
    void startBulk(const QList<QByteArray> &items);
    void abandonBulk();

    /// Returns after `ms` milliseconds; window and port events keep being handled meanwhile,
    /// but the idle pass is suspended, so received characters wait in the buffer.
    void WaitTime(int ms);
    bool isWaiting() const { return m_waitDepth > 0; }

    void ClearRingBuf() { m_ring.ClearRingBuf(); }
    /// ParserState := 0 (port opened or closed).
    void resetParser() { m_parser.reset(); }
    /// What a malformed response or an over-long frame leads to: the driver's buffers and
    /// the receive buffer are discarded and the parser restarts; the pending list moves on.
    void resetReceiveSide();

    /// Bytes from the port: stored for the parser and shown on the console as the modes ask.
    void receive(const QByteArray &bytes);
    /// The port's output is empty again.
    void outputEmpty();
    void lineErrors(qx7::LineErrors errors);
    void dsrChanged(bool on);

    /// One idle pass (normally run by the idle timer).
    void idlePass();
    /// The send pump step; false when the port refused a line.
    bool sendPumpStep();
    void captureStep();

    /// Calls the handler registered for the code at `codeIndex`, if any.
    void DispatchResponse(int codeIndex, int value);
    /// Installs the handler of a response code, replacing the one it had ("CH", "EI", "IR",
    /// "RT" and "SN" have built-in handlers). Unknown codes are ignored.
    void registerHandler(QByteArrayView code, ResponseHandler handler);
    void setFrameHandler(FrameHandler handler) { m_frameHandler = std::move(handler); }
    void setRoundTripStop(std::function<void()> hook) { m_roundTripStop = std::move(hook); }
    void setArrivalNotification(std::function<void()> hook) { m_arrival = std::move(hook); }

    /// (Re)starts the 200 ms timer after which the sample pages' Rx/Tx indicators go back to
    /// silver (indicatorsReset).
    void startIndicatorTimer() { m_indicatorTimer.start(); }

    /// Makes sure idle passes run again (a line was queued, a flag released the pump, ...).
    void wake();
    bool idleRunning() const { return m_idleTimer.isActive(); }

signals:
    /// Wire bytes (or their hexadecimal codes) to insert at the console caret.
    void consoleOutput(const QByteArray &text);
    /// A line of the program's own (ending in CR LF) to insert at the console caret.
    void consoleMessage(const QString &text);
    /// Status bar panel 1 (response code) or 2 (value).
    void statusPanelChanged(int panel, const QString &text);
    void warningBeep();
    /// The pump or the capture step failed: the program's fatal path beeps, shows the
    /// message and ends. The engine stops all passes.
    void fatalError(const QString &message);
    /// A bulk item went out: the transfer page paints its " Tx " indicator red; the
    /// indicator timer is running.
    void bulkItemSent();
    /// The indicator timer ran out: every Rx/Tx indicator of the sample pages back to silver.
    void indicatorsReset();
    /// An acknowledgement arrived during a transfer (ACK LED on).
    void ackReceived();
    /// The pump moved on after an acknowledgement (ACK LED off).
    void ackCleared();
    /// An "EI" answer that the route panel shows as the source station number.
    void sourceNumberChanged(int number);

private:
    void responseCodeSeen(QByteArrayView code) override;
    void valueShown(const QString &statusText) override;
    void response(int codeIndex, int value) override;
    void emptyFrame(FrameCode code) override;
    void roundTripStop() override;
    void dataFrame(FrameCode code, int count) override;
    void arrivalNotification() override;

    void installBuiltInHandlers();
    void showOnConsole(const QByteArray &bytes, bool lineBreakAfterHex);
    void fail();

    TSession m_session;
    RingBuf m_ring;
    ResponseParser m_parser{m_session, *this};
    QPointer<PortInterface> m_port;
    std::array<ResponseHandler, kResponseCodeCount> m_handlers;
    FrameHandler m_frameHandler;
    std::function<void()> m_roundTripStop;
    std::function<void()> m_arrival;
    QTimer m_idleTimer;
    QTimer m_indicatorTimer;
    int m_waitDepth = 0;
    bool m_failed = false;
};

} // namespace qx7
