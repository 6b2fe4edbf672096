#pragma once

#include "framerouter.h"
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
#include <map>

namespace qx7 {

/// A feature's hold on the link: what the next data frames answer, and what happens when
/// another feature takes the link over.
struct LinkClaim
{
    FrameKind frames = FrameKind::None;
    /// Runs on until it ends itself (a transfer, a repeated remote request, a test series);
    /// a background operation ended by another feature is named in one line of the window.
    bool background = false;
    QString name; ///< what the window calls the operation when it is ended
    /// The holder: the claim goes with it, should it go first.
    QPointer<QObject> holder;
    /// The link was taken over: stop, without touching the claim (it is gone already).
    std::function<void()> ended;

    /// A request whose answer is awaited until it comes or the page changes.
    static LinkClaim request(FrameKind frames) { return {frames, false, {}, {}, {}}; }
    /// An operation that holds the link until it ends itself or another feature ends it.
    static LinkClaim operation(FrameKind frames, QString name, QObject *holder,
                               std::function<void()> ended)
    {
        return {frames, true, std::move(name), holder, std::move(ended)};
    }
};

/// Names a granted claim; 0 is no claim.
using ClaimId = quint64;

/// The one path to the module in each direction. Features queue command lines with
/// CommandOut; received bytes go through the receive buffer into the response parser, whose
/// responses reach the handler registered for their code and whose frames reach the
/// data-frame handler. An idle pass (a zero-interval timer) feeds what has arrived into the
/// parser, one character at a time, running the send pump and the capture step after each,
/// until the buffer is empty or the pass has used its time budget.
class LinkEngine : public QObject, private ParserEvents
{
    Q_OBJECT
public:
    /// Bytes handed to the port that have not left after this long are given up.
    static constexpr int kWriteTimeoutMs = 3000;

    using ResponseHandler = std::function<void(int value)>;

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

    LinkMode linkMode() const { return m_linkMode; }
    /// The module's mode as the tool now believes it (ModuleLink's to say).
    void setLinkMode(LinkMode mode) { m_linkMode = mode; }
    bool commandMode() const { return m_linkMode == LinkMode::Command; }
    ScreenMode screenMode() const { return m_screenMode; }
    /// The page the receive side serves (the main window's page switching's to say).
    void setScreenMode(ScreenMode mode) { m_screenMode = mode; }

    /// Replaces the pending lines by text1..text<count>; the pump sends text<count> first and
    /// text1 last, each followed by CR LF, one line per completed response.
    void CommandOut(int count, const QByteArray &text1 = {}, const QByteArray &text2 = {},
                    const QByteArray &text3 = {}, const QByteArray &text4 = {},
                    const QByteArray &text5 = {}, const QByteArray &text6 = {},
                    const QByteArray &text7 = {}, const QByteArray &text8 = {});
    /// CommandOut with the list as text1, text2, ...: the last line given goes out first.
    void CommandOut(std::initializer_list<QByteArray> texts);

    /// A new exchange starts now: the pump stops waiting for the answer to the last line and
    /// sends `texts` (the last one given goes out first).
    void sendNow(std::initializer_list<QByteArray> texts);
    /// The answer to the last line is no longer awaited: the next pending line may go out.
    void releaseWait();
    /// The pending lines, the bulk transfer and both waits are dropped, as when the link
    /// opens or closes; every claim ends quietly.
    void resetPump();

    /// What the next data frame answers: the kind of the claim held, FrameKind::None without
    /// one, FrameKind::NothingSinceStart until the first page change.
    FrameKind expectedFrame() const { return m_expected; }
    /// Takes the link when nobody holds it; 0 (and the holder kept) when another feature
    /// does. A claim is never overwritten.
    ClaimId claim(LinkClaim claim);
    /// The user started something that needs the link: whoever holds it is ended first (a
    /// background operation visibly, operationEnded), then the claim is granted.
    ClaimId takeOver(LinkClaim claim);
    /// The holder gives the link back; false for an id that holds nothing (any more).
    bool release(ClaimId id);
    bool holds(ClaimId id) const { return id != 0 && id == m_claimId; }
    /// The name of the operation holding the link (empty for none or a request).
    QString holderName() const { return m_claim.name; }
    /// A page change: a request still waiting for its answer is given up, and data frames
    /// answer nothing; a background operation keeps the link.
    void endForegroundClaim();

    /// Gives up on an answer that does not come: when the line the pump sends next has not
    /// been answered (a response line or a data frame) within `ms`, the wait is released and
    /// `lost` is called. One time-out is armed at a time; a new call replaces it.
    void awaitAnswer(int ms, std::function<void()> lost);
    void cancelAwait();

    /// Sends the items (each already ending in CR LF) in order, one per acknowledgement, for
    /// the holder of a FrameKind::FileTransfer claim; false (nothing sent) for anyone else.
    /// The first item goes out at once.
    bool startBulk(ClaimId owner, const QList<QByteArray> &items);
    /// Another transmission takes the link: a transfer still sending is ended (its holder is
    /// told, the window says so) and the bulk list dropped.
    void abandonBulk();
    /// Asked for each acknowledgement of a bulk transfer before it is counted: when it says
    /// false the acknowledgement is not counted (the pump does not move on, ackReceived is not
    /// emitted). Without one, every acknowledgement counts.
    void setAcknowledgementFilter(std::function<bool()> filter)
    {
        m_acknowledgementFilter = std::move(filter);
    }

    /// A pause of `ms` milliseconds before the next step: pending lines wait (received bytes
    /// keep being parsed), then `then` runs. A new pause replaces one that is running.
    void WaitTime(int ms, std::function<void()> then = {});
    bool isWaiting() const { return m_waitTimer.isActive(); }

    /// Forgets every received byte not parsed yet (port opened or closed).
    void ClearRingBuf();
    /// ParserState := 0 (port opened or closed).
    void resetParser() { m_parser.reset(); }
    /// What a malformed response or an over-long frame leads to: the parser drops what it
    /// collected and looks for the next response from the byte that follows; nothing
    /// received after the fault is lost. The pending list moves on.
    void resetReceiveSide();
    /// Received bytes held back because the receive buffer was full (only from a port that
    /// cannot pause its reading).
    qsizetype heldBack() const { return m_heldBack.size(); }
    bool readingPaused() const { return m_readingPaused; }

    /// Bytes from the port: stored for the parser and shown on the console as the modes ask.
    void receive(const QByteArray &bytes);
    /// The port's output is empty again.
    void outputEmpty();
    void lineErrors(qx7::LineErrors errors);
    void dsrChanged(bool on);

    /// One idle pass (normally run by the idle timer).
    void idlePass();
    /// What the idle timer runs: a pass, and the empty passes that follow it.
    void idleTurn();
    /// The send pump step; false when the port refused a line.
    bool sendPumpStep();
    void captureStep();

    /// Calls the handler registered for the code at `codeIndex`, if any.
    void DispatchResponse(int codeIndex, int value);
    /// Makes `handler` the one owner of a response code. "CH", "EI", "IR", "RT", "SN" and "RA"
    /// belong to the engine. A code that already has an owner keeps it: taking it twice is a
    /// programming error (asserted in debug builds, logged otherwise). False when refused.
    bool registerHandler(QByteArrayView code, ResponseHandler handler);
    /// The code has no owner any more (its feature is going away).
    void unregisterHandler(QByteArrayView code);
    /// "RA" answers go to the owner of the screen they are asked for (control and test,
    /// frequency domain, time domain); one owner per screen, as for response codes.
    bool registerLevelAnswer(ScreenMode screen, ResponseHandler handler);
    void unregisterLevelAnswer(ScreenMode screen);
    /// Completed data frames go to their owners through this router, with their bytes.
    FrameRouter &frameRouter() { return m_router; }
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
    /// A background operation was ended because another feature took the link over.
    void operationEnded(const QString &name);

private:
    void responseCodeSeen(QByteArrayView code) override;
    void valueShown(const QString &statusText) override;
    void response(int codeIndex, int value) override;
    void emptyFrame(FrameCode code) override;
    void roundTripStop() override;
    void dataFrame(FrameCode code, int count) override;
    void arrivalNotification() override;

    void installBuiltInHandlers();
    void answerArrived();
    void waitEnded();
    static bool takeOwnership(bool taken, const char *what, QByteArrayView name);
    void showOnConsole(const QByteArray &bytes, bool lineBreakAfterHex);
    /// Writes what the pump sends and watches that it leaves the port.
    bool writeToPort(const QByteArray &bytes);
    void writeTimedOut();
    void fail();
    void store(const QByteArray &bytes);
    void refillRing();
    void pauseReading(bool paused);
    bool parseOne();
    bool pumpAndCapture();
    ClaimId grant(LinkClaim claim);
    void endClaim(bool announce);

    TSession m_session;
    RingBuf m_ring;
    QByteArray m_heldBack;
    bool m_readingPaused = false;
    ResponseParser m_parser{m_session, *this};
    QPointer<PortInterface> m_port;
    std::array<ResponseHandler, kResponseCodeCount> m_handlers;
    std::map<ScreenMode, ResponseHandler> m_levelAnswers;
    LinkMode m_linkMode = LinkMode::Command;
    ScreenMode m_screenMode = ScreenMode::ControlAndTest;
    FrameKind m_expected = FrameKind::NothingSinceStart;
    LinkClaim m_claim;
    ClaimId m_claimId = 0;
    bool m_claimHasHolder = false;
    ClaimId m_lastClaimId = 0;
    ClaimId m_bulkOwner = 0;
    QTimer m_answerTimer;
    std::function<void()> m_answerLost;
    bool m_answerArmed = false;
    FrameRouter m_router;
    std::function<void()> m_roundTripStop;
    std::function<void()> m_arrival;
    std::function<bool()> m_acknowledgementFilter;
    QTimer m_idleTimer;
    QTimer m_indicatorTimer;
    QTimer m_waitTimer;
    QTimer m_writeTimer;
    std::function<void()> m_waitThen;
    bool m_failed = false;
};

} // namespace qx7
