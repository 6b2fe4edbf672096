/*
 * Runs the module link on one event-loop timer. Received bytes go into a ring buffer, and each
 * idle pass parses them a character at a time, with one step of the send pump and of the channel
 * and equipment-ID capture after every character. The pump sends queued command lines, or the
 * items of a bulk transfer, each only after the previous answer and write have completed. Claims
 * give one feature the link at a time and set the frame kind the router delivers to, and response
 * codes reach handlers registered per code. A failure of the pump stops the timer for good and
 * raises fatalError.
 */
#include "linkengine.h"

#include "linklog.h"
#include "texts.h"

#include <QElapsedTimer>

#include <algorithm>
#include <exception>
#include <utility>

namespace qx7 {

namespace {

// Pauses in milliseconds: WaitTime pauses after an RT or an SN response, and the indicators reset
// after kIndicatorTime.
constexpr int kRouteRegisterPause = 200;
constexpr int kSerialNumberPause = 100;
constexpr int kIndicatorTime = 200;
// Long enough to parse a burst at any module rate in one go, short enough that the window
// never feels it.
constexpr qint64 kPassBudgetNs = 4'000'000;
// Reading the clock costs more than a parser step, so it is read after every few.
constexpr int kStepsPerClockRead = 64;
// Empty idle passes run together in one turn of the event loop, up to this many.
constexpr int kEmptyPassesAtOnce = 8;
// Below this much room the port is asked to pause: a single read can be this large.
constexpr int kPauseBelowRoom = 8192;
// Reading resumes once the parser has made this much room again.
constexpr int kResumeAtRoom = RingBuf::kCells / 2;

QByteArray hexCodes(const QByteArray &bytes)
{
    // Bytes 0x4F 0x4B give "4F4B".
    return bytes.toHex().toUpper();
}

} // namespace

LinkEngine::LinkEngine(QObject *parent)
    : QObject(parent)
{
    // With interval 0 the timer fires on every turn of the event loop while it is active. wake
    // starts it, and idlePass stops it once IdleDone is set.
    m_idleTimer.setInterval(0);
    connect(&m_idleTimer, &QTimer::timeout, this, &LinkEngine::idleTurn);
    m_indicatorTimer.setSingleShot(true);
    m_indicatorTimer.setInterval(kIndicatorTime);
    connect(&m_indicatorTimer, &QTimer::timeout, this, &LinkEngine::indicatorsReset);
    m_waitTimer.setSingleShot(true);
    m_waitTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_waitTimer, &QTimer::timeout, this, &LinkEngine::waitEnded);
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(kWriteTimeoutMs);
    connect(&m_writeTimer, &QTimer::timeout, this, &LinkEngine::writeTimedOut);
    m_answerTimer.setSingleShot(true);
    // A missed answer marks the response done so the pump can send the next line. The lost
    // callback is taken out before it runs, so a callback that arms a new wait is not wiped.
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        m_answerArmed = false;
        qCDebug(lcLink) << "answer did not come; the wait is released";
        m_session.ResponseDone = true;
        wake();
        if (auto lost = std::exchange(m_answerLost, {}))
            lost();
    });
    installBuiltInHandlers();
}

LinkEngine::~LinkEngine() = default;

void LinkEngine::setPort(PortInterface *port)
{
    // The old port is unpaused before it is dropped, so it is not left paused with no engine to
    // resume it.
    if (m_port != nullptr) {
        disconnect(m_port, nullptr, this, nullptr);
        if (m_readingPaused)
            m_port->setReadingPaused(false);
    }
    m_port = port;
    m_readingPaused = false;
    if (port == nullptr) {
        return;
    }
    connect(port, &PortInterface::bytesReceived, this, &LinkEngine::receive);
    connect(port, &PortInterface::outputEmpty, this, &LinkEngine::outputEmpty);
    connect(port, &PortInterface::lineErrors, this, &LinkEngine::lineErrors);
    connect(port, &PortInterface::dsrChanged, this, &LinkEngine::dsrChanged);
}

void LinkEngine::CommandOut(int count, const QByteArray &text1, const QByteArray &text2,
                            const QByteArray &text3, const QByteArray &text4,
                            const QByteArray &text5, const QByteArray &text6,
                            const QByteArray &text7, const QByteArray &text8)
{
    // Every slot is overwritten with the eight texts. A count above kCommandSlots is clamped to
    // it, and a negative count becomes 0.
    m_session.CommandSlots = {text1, text2, text3, text4, text5, text6, text7, text8};
    m_session.CommandCount = std::clamp(count, 0, kCommandSlots);
    wake();
}

void LinkEngine::CommandOut(std::initializer_list<QByteArray> texts)
{
    // Lines past kCommandSlots are dropped with a warning; slots beyond a shorter list are emptied
    // first.
    if (int(texts.size()) > kCommandSlots) {
        qCWarning(lcLink) << "CommandOut: only the first" << kCommandSlots << "of" << texts.size()
                          << "lines are kept";
    }
    m_session.CommandSlots = {};
    std::copy_n(texts.begin(), std::min<int>(int(texts.size()), kCommandSlots),
                m_session.CommandSlots.begin());
    m_session.CommandCount = std::min<int>(int(texts.size()), kCommandSlots);
    wake();
}

void LinkEngine::sendNow(std::initializer_list<QByteArray> texts)
{
    // Marking the response done lets the first line go out without waiting for an answer still
    // outstanding.
    m_session.ResponseDone = true;
    CommandOut(texts);
}

void LinkEngine::releaseWait()
{
    m_session.ResponseDone = true;
    wake();
}

void LinkEngine::resetPump()
{
    // endClaim runs first and does not announce, so abandonBulk, finding no claim, only clears the
    // bulk state and does not end the claim a second time with an announcement.
    endClaim(false);
    abandonBulk();
    cancelAwait();
    m_writeTimer.stop();
    m_session.ResponseDone = true;
    m_session.TxIdle = true;
    m_session.CommandCount = 0;
}

void LinkEngine::awaitAnswer(int ms, std::function<void()> lost)
{
    m_answerLost = std::move(lost);
    // The timer is armed but not started here: the pump starts it when it sends a line. Stopping
    // it discards any running earlier wait.
    m_answerTimer.setInterval(ms);
    m_answerTimer.stop();
    m_answerArmed = true;
}

void LinkEngine::cancelAwait()
{
    m_answerArmed = false;
    m_answerTimer.stop();
    m_answerLost = {};
}

void LinkEngine::answerArrived()
{
    // The time-out covers the whole batch of lines: it ends with the answer to the last.
    if (m_answerArmed && m_session.CommandCount == 0)
        cancelAwait();
}

ClaimId LinkEngine::grant(LinkClaim claim)
{
    // Records whether a holder was given. A holder that is null later was there at the grant and
    // has since gone.
    m_claimHasHolder = !claim.holder.isNull();
    m_claim = std::move(claim);
    // Ids start at 1 and only increase; 0 means that no claim is held.
    m_claimId = ++m_lastClaimId;
    // While the claim lasts, the router delivers frames to the owner of this kind.
    m_expected = m_claim.frames;
    qCDebug(lcLink) << "link claimed by" << m_claim.name << "expecting frame kind"
                    << int(m_expected);
    return m_claimId;
}

void LinkEngine::endClaim(bool announce)
{
    if (m_claimId == 0)
        return;
    // The claim is cleared before the ended callback runs, so that callback can claim the link
    // again.
    LinkClaim ended = std::exchange(m_claim, {});
    m_claimId = 0;
    m_expected = FrameKind::None;
    if (m_bulkOwner != 0) {
        m_bulkOwner = 0;
        m_session.BulkIndex = 0;
        m_session.BulkActive = false;
    }
    qCDebug(lcLink) << "claim of" << ended.name << "ended";
    // A holder that went away has nothing left to stop.
    if (std::exchange(m_claimHasHolder, false) && ended.holder.isNull())
        return;
    if (ended.ended)
        ended.ended();
    // operationEnded is emitted only for a background claim that is ended with announce set.
    if (announce && ended.background)
        emit operationEnded(ended.name);
}

ClaimId LinkEngine::claim(LinkClaim claim)
{
    // A claim whose holder has gone is ended silently first, so a vanished holder never blocks the
    // link.
    if (m_claimId != 0 && m_claimHasHolder && m_claim.holder.isNull())
        endClaim(false);
    if (m_claimId != 0) {
        qCWarning(lcLink) << claim.name << "cannot claim the link:" << m_claim.name << "holds it";
        return 0;
    }
    return grant(std::move(claim));
}

ClaimId LinkEngine::takeOver(LinkClaim claim)
{
    // takeOver always succeeds: the current claim ends with its callback and its announcement.
    endClaim(true);
    return grant(std::move(claim));
}

bool LinkEngine::release(ClaimId id)
{
    // Unlike endClaim, release runs no ended callback and emits nothing; a stale or zero id
    // returns false.
    if (!holds(id))
        return false;
    m_claim = {};
    m_claimId = 0;
    m_claimHasHolder = false;
    m_expected = FrameKind::None;
    if (m_bulkOwner == id) {
        m_bulkOwner = 0;
        m_session.BulkIndex = 0;
        m_session.BulkActive = false;
    }
    return true;
}

void LinkEngine::endForegroundClaim()
{
    // Background claims survive. The expected kind is reset even when no claim was held, because
    // endClaim returns early in that case.
    if (m_claimId != 0 && m_claim.background)
        return;
    endClaim(false);
    m_expected = FrameKind::None;
}

bool LinkEngine::startBulk(ClaimId owner, const QList<QByteArray> &items)
{
    // Only the holder of a FileTransfer claim may send in bulk.
    if (!holds(owner) || m_claim.frames != FrameKind::FileTransfer) {
        qCWarning(lcLink) << "bulk sending refused: the link is not held for a transfer";
        return false;
    }
    m_bulkOwner = owner;
    // The acknowledgement flag starts set, so the first item goes out without one.
    m_session.AckReceived = true;
    m_session.BulkList = items;
    m_session.BulkIndex = 0;
    m_session.BulkActive = true;
    wake();
    return true;
}

void LinkEngine::abandonBulk()
{
    // The claim ends with an announcement only when the bulk owner still holds the link and a
    // transfer is in progress.
    if (m_bulkOwner != 0 && m_bulkOwner == m_claimId && m_session.BulkActive)
        endClaim(true);
    m_bulkOwner = 0;
    m_session.BulkIndex = 0;
    m_session.BulkActive = false;
}

void LinkEngine::WaitTime(int ms, std::function<void()> then)
{
    // A new wait replaces the earlier callback and restarts the timer; a negative time counts as
    // 0.
    m_waitThen = std::move(then);
    m_waitTimer.start(std::max(ms, 0));
}

void LinkEngine::waitEnded()
{
    // The callback is taken out before it runs, so it can start another wait.
    wake();
    if (auto then = std::exchange(m_waitThen, {}))
        then();
}

void LinkEngine::ClearRingBuf()
{
    m_ring.ClearRingBuf();
    // Held-back bytes are dropped too and reading resumes; otherwise the port would stay paused
    // with nothing left to refill from.
    m_heldBack.clear();
    pauseReading(false);
}

void LinkEngine::resetReceiveSide()
{
    m_parser.reset();
    m_session.UserCommand = false;
    // Marking the response done keeps the pump from waiting forever for an answer whose reply
    // could not be parsed.
    m_session.ResponseDone = true;
}

void LinkEngine::showOnConsole(const QByteArray &bytes, bool lineBreakAfterHex)
{
    if (!m_session.HexScreen) {
        emit consoleOutput(bytes);
    } else if (lineBreakAfterHex) {
        emit consoleOutput(hexCodes(bytes) + kLineEnd.toByteArray());
    } else {
        emit consoleOutput(hexCodes(bytes));
    }
}

void LinkEngine::receive(const QByteArray &bytes)
{
    // The shortcut holds only while nothing is queued; otherwise new bytes must go behind earlier
    // ones so their order is kept, even in text mode.
    if (!commandMode() && m_ring.isEmpty() && m_heldBack.isEmpty()) {
        // Text and binary mode parse nothing: the bytes only go to the console, and no idle
        // pass needs to run for them (the pump is woken by what it waits for).
        if (!bytes.isEmpty())
            showOnConsole(bytes, false);
        return;
    }
    m_session.IdleDone = false;
    store(bytes);
    // In command mode received bytes are echoed only on the ControlAndTest screen.
    if (!bytes.isEmpty() && (!commandMode() || m_screenMode == ScreenMode::ControlAndTest)) {
        showOnConsole(bytes, false);
    }
    wake();
}

void LinkEngine::store(const QByteArray &bytes)
{
    // Once anything is held back, new bytes are appended behind it rather than put into the ring.
    // With 100 cells free, 150 bytes put 100 into the ring and hold back 50.
    if (m_heldBack.isEmpty()) {
        const qsizetype fits = std::min<qsizetype>(bytes.size(), m_ring.room());
        m_ring.put(QByteArrayView(bytes).first(fits));
        if (fits < bytes.size())
            m_heldBack = bytes.sliced(fits);
    } else {
        m_heldBack.append(bytes);
    }
    // Reading pauses while anything is held back or fewer than kPauseBelowRoom cells are free.
    if (!m_heldBack.isEmpty() || m_ring.room() < kPauseBelowRoom)
        pauseReading(true);
}

void LinkEngine::refillRing()
{
    if (!m_heldBack.isEmpty()) {
        const qsizetype fits = std::min<qsizetype>(m_heldBack.size(), m_ring.room());
        m_ring.put(QByteArrayView(m_heldBack).first(fits));
        m_heldBack.remove(0, fits);
    }
    // Reading resumes only when nothing is held back and at least half of the ring is free again.
    if (m_readingPaused && m_heldBack.isEmpty() && m_ring.room() >= kResumeAtRoom)
        pauseReading(false);
}

void LinkEngine::pauseReading(bool paused)
{
    // The port is told only when the state changes.
    if (paused == m_readingPaused)
        return;
    m_readingPaused = paused;
    qCDebug(lcLink) << (paused ? "receive buffer nearly full: reading paused" : "reading resumed");
    if (m_port != nullptr)
        m_port->setReadingPaused(paused);
}

void LinkEngine::outputEmpty()
{
    // The write finished: the write time-out stops, and TxIdle lets the pump send the next line or
    // item.
    m_writeTimer.stop();
    m_session.TxIdle = true;
    wake();
}

void LinkEngine::lineErrors(LineErrors errors)
{
    static constexpr std::pair<LineError, const char *> kLines[] = {
        {LineError::Framing, linktexts::kFramingError},
        {LineError::Parity, linktexts::kParityError},
        {LineError::Overrun, linktexts::kOverrunError},
        {LineError::Break, linktexts::kBreakDetected},
        {LineError::Io, linktexts::kIoError},
        {LineError::UnsupportedMode, linktexts::kModeUnsupported},
        {LineError::InputOverflow, linktexts::kInputOverflow},
        {LineError::OutputFull, linktexts::kOutputFull},
    };
    // An empty set gives neither a beep nor a message.
    if (errors == LineErrors()) {
        return;
    }
    emit warningBeep();
    // One console line for each flag that is set, in the order of the table.
    for (const auto &[bit, text] : kLines) {
        if (errors.testFlag(bit)) {
            emit consoleMessage(QString::fromUtf8(text) + QLatin1StringView("\r\n"));
        }
    }
}

void LinkEngine::dsrChanged(bool on)
{
    // DSR loss is reported only while the port is open.
    if (!on && m_session.PortOpen) {
        emit warningBeep();
        emit consoleMessage(QString::fromUtf8(linktexts::kDsrLost) + QLatin1StringView("\r\n"));
    }
}

void LinkEngine::wake()
{
    // idlePass leaves IdleDone alone on most empty passes, so clearing it here keeps an old true
    // from stopping the timer after one pass.
    m_session.IdleDone = false;
    if (!m_failed && !m_idleTimer.isActive()) {
        m_idleTimer.start();
    }
}

void LinkEngine::fail()
{
    m_failed = true;
    m_idleTimer.stop();
    qCCritical(lcLink) << "send pump failed; the program ends";
    emit fatalError(QString::fromUtf8(linktexts::kPumpFatal));
}

void LinkEngine::idlePass()
{
    if (m_failed) {
        m_idleTimer.stop();
        return;
    }
    TSession &s = m_session;
    // Held-back bytes enter the ring first, so this pass can see them.
    refillRing();
    if (!m_ring.isEmpty()) {
        s.IdleDone = false;
        s.IdleSpins = 0;
    } else if (s.IdleSpins >= s.CpuPower) {
        // This empty pass is one more than CpuPower allows: let the processor rest.
        s.IdleDone = true;
        s.IdleSpins = 0;
    } else {
        // With CpuPower 3, the spin count becomes 1, 2 and 3 on three empty passes, and the fourth
        // empty pass stops the timer.
        ++s.IdleSpins;
    }

    // A pass ends when its time budget is used up; the next one carries on where it stopped.
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    // The clock is read every kStepsPerClockRead steps, and a pass stops once kPassBudgetNs has
    // passed.
    const auto budgetUsed = [&] {
        if (++steps < kStepsPerClockRead)
            return false;
        steps = 0;
        return clock.nsecsElapsed() >= kPassBudgetNs;
    };
    if (!commandMode() && !m_ring.isEmpty()) {
        // Text and binary mode: the receive path already showed everything.
        while (!m_ring.isEmpty()) {
            // Bytes are only discarded here, because receive already showed them.
            m_ring.take();
            if (m_ring.isEmpty())
                refillRing();
            if (budgetUsed())
                break;
        }
    } else if (m_ring.isEmpty()) {
        // With nothing received, the pump and the capture step still get one turn; false means
        // fail has already run.
        if (!pumpAndCapture())
            return;
    } else {
        // Each character is followed by the pump and capture steps, so commands and answers
        // interleave on the wire as they would with one character per pass.
        while (!m_ring.isEmpty()) {
            // A malformed response or a throwing handler restarts the parser and releases the wait
            // for an answer.
            if (!parseOne())
                resetReceiveSide();
            if (!pumpAndCapture())
                return;
            if (m_ring.isEmpty())
                refillRing();
            if (!commandMode())
                break; // the next pass drains the rest unparsed
            if (budgetUsed())
                break;
        }
    }

    if (s.IdleDone) {
        m_idleTimer.stop();
    }
}

void LinkEngine::idleTurn()
{
    // One turn of the event loop runs at most 1 + kEmptyPassesAtOnce passes.
    idlePass();
    // A pass that finds nothing received only gives the pump and the capture step another
    // turn, and nothing either of them looks at changes until an event wakes the engine
    // anyway: a few such passes run at once rather than one per turn of the event loop.
    for (int pass = 0; pass < kEmptyPassesAtOnce && m_idleTimer.isActive() && m_ring.isEmpty() &&
                       m_heldBack.isEmpty();
         ++pass)
        idlePass();
}

bool LinkEngine::parseOne()
{
    // Handlers run inside the parser step, so their exceptions are caught here, and one failing
    // handler only restarts the parse.
    try {
        if (m_parser.step(m_ring) == ResponseParser::StepResult::Ok)
            return true;
        qCDebug(lcLink) << "malformed response; the parser starts over";
    } catch (const std::exception &e) {
        qCWarning(lcLink) << "response handler failed:" << e.what();
    } catch (...) {
        qCWarning(lcLink) << "response handler failed";
    }
    return false;
}

bool LinkEngine::pumpAndCapture()
{
    bool ok = false;
    try {
        // The capture step runs after a false return as well; any exception from either step
        // counts as a failure and ends the program through fail.
        ok = sendPumpStep();
        captureStep();
    } catch (...) {
        ok = false;
    }
    if (!ok)
        fail();
    return ok;
}

bool LinkEngine::sendPumpStep()
{
    TSession &s = m_session;
    const bool portReady = m_port != nullptr && m_port->isOpen();
    // A bulk transfer takes precedence: command lines wait until it ends.
    if (s.BulkActive) {
        // The next item needs the answer, the completed write and the acknowledgement together.
        if (!(s.ResponseDone && s.TxIdle && s.AckReceived)) {
            return true;
        }
        if (s.BulkIndex < s.BulkList.size()) {
            if (!portReady) {
                return true;
            }
            // All three flags are cleared before the write, so the following item waits for every
            // one of them again.
            s.ResponseDone = false;
            s.TxIdle = false;
            s.AckReceived = false;
            const QByteArray &item = s.BulkList.at(s.BulkIndex);
            qCDebug(lcLink) << "bulk item" << s.BulkIndex << "out:" << item.size() << "bytes";
            if (!writeToPort(item)) {
                return false;
            }
            ++s.BulkIndex;
            startIndicatorTimer();
            emit bulkItemSent();
        } else {
            // With two items, the first two ready passes send items 0 and 1, and the third finds
            // the index at the end and finishes the transfer.
            s.BulkIndex = 0;
            s.BulkActive = false;
        }
        if (m_expected == FrameKind::FileTransfer) {
            // Emitted after each item is sent and when the transfer finishes, but not while the
            // pump waits.
            emit ackCleared();
        }
        return true;
    }

    if (!commandMode()) {
        // Outside command mode no answer is awaited, so a line never waits for one.
        s.ResponseDone = true;
    }
    // While the port is closed (its settings being changed) or a pause runs, the lines wait.
    if (!(s.ResponseDone && s.TxIdle) || s.CommandCount <= 0 || !portReady || isWaiting()) {
        return true;
    }
    s.ResponseDone = false;
    s.TxIdle = false;
    // Lines go out from the last slot down: with a count of 3, slot 2 (text3) is sent first, then
    // slot 1, then slot 0.
    QByteArray line = s.CommandSlots.at(std::min(s.CommandCount, kCommandSlots) - 1);
    line.append(kLineEnd);
    if (m_screenMode == ScreenMode::ControlAndTest) {
        showOnConsole(line, true);
    }
    qCDebug(lcLink) << "out:" << line;
    --s.CommandCount;
    // The answer time-out restarts for every line, so it counts from the latest one.
    if (m_answerArmed)
        m_answerTimer.start();
    return writeToPort(line);
}

bool LinkEngine::writeToPort(const QByteArray &bytes)
{
    // Callers have checked that the port is open. The write time-out starts only after a
    // successful write, and outputEmpty stops it.
    if (!m_port->write(bytes))
        return false;
    m_writeTimer.start();
    return true;
}

void LinkEngine::writeTimedOut()
{
    // A closed port (its settings being changed) keeps what is pending for the reopening.
    if (m_port == nullptr || !m_port->isOpen())
        return;
    qCWarning(lcLink) << "written bytes did not leave within" << kWriteTimeoutMs << "ms";
    // The module holds the line: what waits behind the stuck bytes is dropped as on closing,
    // so the next exchange is not queued behind them.
    m_port->discardBuffers();
    resetPump();
    emit warningBeep();
    emit consoleMessage(QString::fromUtf8(linktexts::kWriteTimedOut) + QLatin1StringView("\r\n"));
    wake();
}

void LinkEngine::captureStep()
{
    TSession &s = m_session;
    // CH is accepted only at stage Start and EI only at stage Channel, so the channel is saved
    // first, then the equipment ID, which returns the stage to Idle.
    switch (s.CaptureStep) {
    case capture::Start:
        s.CaptureStage = capture::Start;
        break;
    case capture::Channel:
        s.SavedChannel = s.PendingChannel;
        s.ChannelSaved = true;
        s.CaptureStage = capture::Channel;
        break;
    case capture::EquipmentId:
        s.SavedEquipmentId = s.PendingEquipmentId;
        s.EquipmentIdSaved = true;
        s.CaptureStage = capture::Idle;
        break;
    default:
        break;
    }
    // Each requested step is consumed within one pass.
    s.CaptureStep = capture::Idle;
}

void LinkEngine::DispatchResponse(int index, int value)
{
    // An index out of range, or a code with no handler, is ignored.
    if (index >= 0 && index < kResponseCodeCount && m_handlers[index]) {
        m_handlers[index](value);
    }
}

bool LinkEngine::takeOwnership(bool taken, const char *what, QByteArrayView name)
{
    // A free slot returns true. A taken one logs a warning, trips the assertion in debug builds
    // and returns false.
    if (!taken)
        return true;
    qCWarning(lcLink) << what << name << "has an owner already; the second one is refused";
    Q_ASSERT_X(false, "LinkEngine", "a second owner registered");
    return false;
}

bool LinkEngine::registerHandler(QByteArrayView code, ResponseHandler handler)
{
    const int index = codeIndex(code);
    // A code the parser does not know is refused.
    if (index == kUnknownCode) {
        qCWarning(lcLink) << "no such response code:" << code;
        return false;
    }
    if (!takeOwnership(bool(m_handlers[index]), "response code", code))
        return false;
    m_handlers[index] = std::move(handler);
    return true;
}

void LinkEngine::unregisterHandler(QByteArrayView code)
{
    if (const int index = codeIndex(code); index != kUnknownCode)
        m_handlers[index] = {};
}

bool LinkEngine::registerLevelAnswer(ScreenMode screen, ResponseHandler handler)
{
    // The screen number serves only as the name in the warning.
    const QByteArray name = QByteArray::number(int(screen));
    if (!takeOwnership(m_levelAnswers.contains(screen), "level answers of screen", name))
        return false;
    m_levelAnswers[screen] = std::move(handler);
    return true;
}

void LinkEngine::unregisterLevelAnswer(ScreenMode screen)
{
    m_levelAnswers.erase(screen);
}

void LinkEngine::installBuiltInHandlers()
{
    registerHandler("CH", [this](int value) {
        if (m_session.CaptureStage == capture::Start) {
            m_session.PendingChannel = value;
            m_session.CaptureStep = capture::Channel;
        }
    });
    registerHandler("EI", [this](int value) {
        if (m_session.CaptureStage == capture::Channel) {
            m_session.PendingEquipmentId = value;
            m_session.CaptureStep = capture::EquipmentId;
        }
        if (m_session.SourceNumberRefresh == 0) {
            m_session.SourceNumberRefresh = 3;
            emit sourceNumberChanged(value);
        }
    });
    registerHandler("IR", [this](int) {
        emit warningBeep();
        emit consoleMessage(QLatin1StringView(linktexts::kCannotTransmit) +
                            QLatin1StringView("\r\n"));
    });
    // RT and SN start a WaitTime pause of kRouteRegisterPause and kSerialNumberPause respectively.
    registerHandler("RT", [this](int) { WaitTime(kRouteRegisterPause); });
    registerHandler("SN", [this](int) { WaitTime(kSerialNumberPause); });
    registerHandler("RA", [this](int value) {
        // RA goes to the level-answer handler of the current screen and is dropped when none is
        // registered.
        if (const auto it = m_levelAnswers.find(m_screenMode); it != m_levelAnswers.end())
            it->second(value);
    });
}

void LinkEngine::responseCodeSeen(QByteArrayView code)
{
    emit statusPanelChanged(statuspanel::ResponseCode, responseStatusText(code));
}

void LinkEngine::valueShown(const QString &statusText)
{
    emit statusPanelChanged(statuspanel::Value, statusText);
}

void LinkEngine::response(int index, int value)
{
    // Any response, empty frame or data frame counts as the answer for the awaited time-out.
    answerArrived();
    DispatchResponse(index, value);
}

void LinkEngine::emptyFrame(FrameCode)
{
    answerArrived();
    // An acknowledgement counts only during a file transfer and, when a filter is set, only if it
    // agrees; it lets the next bulk item go out.
    if (m_expected == FrameKind::FileTransfer &&
        (!m_acknowledgementFilter || m_acknowledgementFilter())) {
        m_session.AckReceived = true;
        emit ackReceived();
    }
}

void LinkEngine::roundTripStop()
{
    if (m_roundTripStop) {
        m_roundTripStop();
    }
}

void LinkEngine::dataFrame(FrameCode code, int count)
{
    answerArrived();
    // The frame's bytes come from the parser and are valid only during this call.
    m_router.route(m_expected, {code, m_parser.frame(code, count)});
}

void LinkEngine::arrivalNotification()
{
    if (m_arrival) {
        m_arrival();
    }
}

} // namespace qx7
