/*
 * A console widget made of a read-only-style screen, line and character counters, an input combo
 * whose items are the send history, buttons and a context menu with shortcuts. Received bytes
 * collect in m_received. A single-shot timer shows them in time-limited runs, so the event loop
 * keeps running during a flood. Every read of the screen and every direct write first calls
 * flushReceived(), so nothing buffered comes out of order. Shown text turns CR LF and lone CR into
 * one line break and can put a timestamp at the start of each line. The counters count breaks as
 * CR LF, and the screen empties itself once that count passes kClearAbove. An event filter on the
 * input refuses characters with no one-byte form, sends on Enter and handles binary-mode keys.
 */
#include "consoleview.h"

#include "link/uitext.h"

#include "link/protocol.h"
#include "texts.h"
#include "widgets/twostatebutton.h"
#include "widgets/warningbeep.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

namespace qx7 {

namespace {

// The counter fields are read-only, right-aligned and at most 70 pixels wide.
QLineEdit *counterField(const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setMaximumWidth(70);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// The fallback family is tried when the first is not installed; the size is set in pixels, not
// points.
QFont consoleFont()
{
    QFont font;
    font.setFamilies({uiText(mainwindowtexts::kConsoleFontFamily),
                      uiText(mainwindowtexts::kConsoleFontFallback)});
    font.setPixelSize(13);
    return font;
}

} // namespace

ConsoleView::ConsoleView(QWidget *parent)
    : QWidget(parent)
{
    m_screen = new QPlainTextEdit;
    m_screen->setObjectName(QStringLiteral("ConsoleScreen"));
    m_screen->setToolTip(uiText(mainwindowtexts::kScreenHint));
    m_screen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_screen->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_screen->setFont(consoleFont());
    m_screen->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events on a plain text edit arrive at its viewport, so the double click is watched
    // there and not on the screen widget itself.
    m_screen->viewport()->installEventFilter(this);
    // Selections must stay readable while the user works in the input line.
    QPalette pal = m_screen->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    // The inactive highlight colors are copied from the active ones.
    m_screen->setPalette(pal);

    m_lineCount = counterField(QStringLiteral("ScreenLineCount"));
    m_dataCount = counterField(QStringLiteral("ScreenDataCount"));
    m_inputCount = counterField(QStringLiteral("InputDataCount"));

    m_input = new QComboBox;
    m_input->setObjectName(QStringLiteral("InputLine"));
    m_input->setEditable(true);
    m_input->setInsertPolicy(QComboBox::NoInsert);
    m_input->setToolTip(uiText(mainwindowtexts::kInputHint));
    m_input->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keys reach the combo box (the line's focus proxy) and only then its line edit, past
    // the line's own filters; the double click goes to the line itself.
    m_input->installEventFilter(this);
    // The filter on the line edit receives the double click and the input-method events that the
    // combo box itself does not get.
    m_input->lineEdit()->installEventFilter(this);
    m_input->lineEdit()->setText(uiText(mainwindowtexts::kInitialInput));

    auto button = [](const char *caption, const QString &name, const char *hint) {
        auto *b = new QPushButton(uiText(caption));
        b->setObjectName(name);
        if (hint)
            b->setToolTip(uiText(hint));
        return b;
    };
    m_send = button(mainwindowtexts::kSendButton, QStringLiteral("SendButton"), nullptr);
    m_clearInput = button(mainwindowtexts::kClearInputButton, QStringLiteral("ClearInputButton"),
                          mainwindowtexts::kClearInputHint);
    m_clearScreen = button(mainwindowtexts::kClearScreenButton, QStringLiteral("ClearScreenButton"),
                           mainwindowtexts::kClearScreenHint);
    m_panelSwitchButton =
        button(mainwindowtexts::kPanelSwitchButton, QStringLiteral("PanelSwitchButton"),
               mainwindowtexts::kPanelSwitchHint);
    m_screenEnd = button(mainwindowtexts::kScreenEndButton, QStringLiteral("ScreenEndButton"),
                         mainwindowtexts::kScreenEndHint);
    m_codeDisplay = button(mainwindowtexts::kCodeDisplayButton, QStringLiteral("CodeDisplayButton"),
                           mainwindowtexts::kCodeDisplayHint);
    m_codeSend = button(mainwindowtexts::kCodeSendButton, QStringLiteral("CodeSendButton"),
                        mainwindowtexts::kCodeSendHint);
    // Code send stays hidden until setCodeSendAvailable(true) shows it.
    m_codeSend->setVisible(false);

    m_extended = new TwoStateButton(uiText(mainwindowtexts::kExtendedClose),
                                    uiText(mainwindowtexts::kExtendedOpen));
    m_extended->setObjectName(QStringLiteral("ExtendedSwitch"));
    m_extended->setToolTip(uiText(mainwindowtexts::kExtendedHint));
    m_extended->setOn(true);

    auto *screenMode = new QGroupBox(uiText(mainwindowtexts::kScreenModeGroup));
    screenMode->setObjectName(QStringLiteral("ScreenModeGroup"));
    screenMode->setToolTip(uiText(mainwindowtexts::kScreenModeHint));
    m_textMode = new QRadioButton(uiText(mainwindowtexts::kScreenModeText));
    m_hexMode = new QRadioButton(uiText(mainwindowtexts::kScreenModeHex));
    m_textMode->setChecked(true);
    auto *modeLayout = new QHBoxLayout(screenMode);
    modeLayout->addWidget(m_textMode);
    modeLayout->addWidget(m_hexMode);

    auto *counters = new QHBoxLayout;
    counters->addWidget(new QLabel(uiText(mainwindowtexts::kLineCount)));
    counters->addWidget(m_lineCount);
    counters->addWidget(new QLabel(uiText(mainwindowtexts::kDataCount)));
    counters->addWidget(m_dataCount);
    counters->addStretch();
    counters->addWidget(m_screenEnd);
    counters->addWidget(m_codeDisplay);

    auto *inputRow = new QHBoxLayout;
    inputRow->addWidget(m_input, 1);
    inputRow->addWidget(new QLabel(uiText(mainwindowtexts::kDataCount)));
    inputRow->addWidget(m_inputCount);

    auto *extendedBox = new QHBoxLayout;
    extendedBox->addWidget(new QLabel(uiText(mainwindowtexts::kExtendedSwitch)));
    extendedBox->addWidget(m_extended);

    auto *buttons = new QGridLayout;
    buttons->addWidget(m_send, 0, 0);
    buttons->addWidget(m_clearInput, 0, 1);
    buttons->addWidget(m_clearScreen, 0, 2);
    buttons->addWidget(m_panelSwitchButton, 1, 0);
    buttons->addWidget(m_codeSend, 1, 1);
    // The switch sits beside the screen-mode group, not below it: the console keeps the
    // height.
    buttons->addWidget(screenMode, 1, 2, 2, 1);
    buttons->addLayout(extendedBox, 2, 1, Qt::AlignRight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_screen, 1);
    layout->addLayout(counters);
    layout->addLayout(inputRow);
    layout->addLayout(buttons);

    // Creates m_menu, m_sendAction, m_showTimeAction and m_panelAction; every method that touches
    // them relies on this call in the constructor.
    buildActions();

    connect(m_screen, &QPlainTextEdit::textChanged, this, &ConsoleView::onScreenChanged);
    // A single-shot timer that putData() starts when it is idle and that showReceivedBatch()
    // restarts with no delay when bytes remain.
    m_batchTimer.setSingleShot(true);
    m_batchTimer.setInterval(kBatchMs);
    connect(&m_batchTimer, &QTimer::timeout, this, &ConsoleView::showReceivedBatch);
    connect(m_screen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_screen->mapToGlobal(pos)); });
    connect(m_input->lineEdit(), &QLineEdit::textChanged, this, &ConsoleView::refreshInputLength);
    connect(m_send, &QPushButton::clicked, this, &ConsoleView::sendRequested);
    connect(m_clearInput, &QPushButton::clicked, this, &ConsoleView::clearInput);
    // Besides clearing, the button re-enables Code display, whose state refreshCounters() would
    // otherwise change only while it is not held down.
    connect(m_clearScreen, &QPushButton::clicked, this, [this] {
        clearScreen();
        onScreenChanged();
        m_codeDisplay->setEnabled(true);
    });
    connect(m_panelSwitchButton, &QPushButton::clicked, this, &ConsoleView::togglePanelSwitch);
    connect(m_screenEnd, &QPushButton::clicked, this, &ConsoleView::moveCaretToEnd);
    // The code view lasts only as long as the button is held: press shows hex codes, and release
    // restores the text.
    connect(m_codeDisplay, &QPushButton::pressed, this, &ConsoleView::beginCodeDisplay);
    connect(m_codeDisplay, &QPushButton::released, this, &ConsoleView::endCodeDisplay);
    connect(m_codeSend, &QPushButton::clicked, this, &ConsoleView::codeSendRequested);
    connect(m_extended, &TwoStateButton::switched, this, &ConsoleView::extendedSwitched);
    connect(m_hexMode, &QRadioButton::toggled, this, &ConsoleView::screenModeChanged);

    // Fills the counters for the empty screen and the initial input text.
    onScreenChanged();
    refreshInputLength();
}

void ConsoleView::buildActions()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ConsoleMenu"));
    // The slot may be a member function or a lambda; passing this as the context ties each
    // connection to the console's lifetime.
    auto add = [this](const char *caption, const QKeySequence &key, auto slot) {
        QAction *action = m_menu->addAction(uiText(caption));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_sendAction =
        add(mainwindowtexts::kMenuSend, QKeySequence(Qt::Key_F9), &ConsoleView::sendRequested);
    add(mainwindowtexts::kMenuClearInput, QKeySequence(Qt::Key_F8), &ConsoleView::clearInput);
    add(mainwindowtexts::kMenuClearInputAll, QKeySequence(Qt::SHIFT | Qt::Key_F8),
        &ConsoleView::clearInputAndHistory);
    add(mainwindowtexts::kMenuClearScreen, QKeySequence(Qt::Key_F7), &ConsoleView::clearScreen);
    add(mainwindowtexts::kMenuSelectAll, QKeySequence(Qt::Key_F3),
        [this] { m_screen->selectAll(); });
    add(mainwindowtexts::kMenuCopy, QKeySequence(Qt::Key_F4), [this] { m_screen->copy(); });
    add(mainwindowtexts::kMenuFont, QKeySequence(), &ConsoleView::showFontDialog);
    add(mainwindowtexts::kMenuScreenColor, QKeySequence(), &ConsoleView::showScreenColorDialog);
    m_showTimeAction = m_menu->addAction(uiText(mainwindowtexts::kMenuShowTime));
    m_showTimeAction->setObjectName(QStringLiteral("ShowTimeMenuItem"));
    m_showTimeAction->setCheckable(true);
    // Text that arrived before the switch is shown as it was then.
    connect(m_showTimeAction, &QAction::toggled, this, [this](bool on) {
        // Buffered bytes are shown before m_stampLines changes, so they get the setting that was
        // in force when they arrived.
        flushReceived();
        m_stampLines = on;
    });

    // The panel switch has a key but no entry of its own in the menu.
    m_panelAction = new QAction(uiText(mainwindowtexts::kMenuPanelSwitch), this);
    // F5 works only once a caller adds this action to a shown widget, which hiddenActions() makes
    // possible.
    m_panelAction->setShortcut(QKeySequence(Qt::Key_F5));
    connect(m_panelAction, &QAction::triggered, this, &ConsoleView::togglePanelSwitch);
}

bool ConsoleView::showsTime() const
{
    return m_showTimeAction->isChecked();
}

void ConsoleView::setShowTime(bool on)
{
    m_showTimeAction->setChecked(on);
}

QList<QAction *> ConsoleView::hiddenActions() const
{
    return {m_panelAction};
}

void ConsoleView::putData(const QByteArray &bytes)
{
    // Empty input neither touches the buffer nor starts the timer.
    if (bytes.isEmpty())
        return;
    m_received.append(bytes);
    // The timer is started only while it is idle, so a steady stream is shown every kBatchMs
    // instead of being postponed by each new arrival.
    if (!m_batchTimer.isActive())
        m_batchTimer.start(kBatchMs);
}

void ConsoleView::flushReceived() const
{
    // With no time limit, the loop runs until the buffer is empty.
    showReceivedPieces(std::numeric_limits<qint64>::max());
}

void ConsoleView::showReceivedBatch()
{
    // A slice cut short by the time budget restarts the timer with zero delay, so the event loop
    // handles input and painting before the next slice.
    if (!showReceivedPieces(kBatchBudgetNs))
        m_batchTimer.start(0);
}

bool ConsoleView::showReceivedPieces(qint64 budgetNs) const
{
    QElapsedTimer clock;
    clock.start();
    bool shown = false;
    bool done = false;
    {
        // The screen still empties itself after any piece; the counters change once.
        const QScopedValueRollback holdCounters(m_holdCounters, true);
        for (;;) {
            if (!showReceivedRun()) {
                done = true;
                break;
            }
            shown = true;
            if (clock.nsecsElapsed() >= budgetNs)
                break;
        }
    }
    if (shown)
        refreshCounters();
    return done;
}

bool ConsoleView::showReceivedRun() const
{
    // Once every byte has been shown, the buffer is released and the offset reset instead of
    // keeping the shown bytes.
    if (m_receivedShown >= m_received.size()) {
        m_received.clear();
        m_receivedShown = 0;
        return false;
    }
    // Text that replaces a selection changes the count by more than its own length.
    if (m_screen->textCursor().hasSelection())
        return showReceivedPiece();
    // The pieces go on the screen in one insertion, so it lays itself out once for all of
    // them, up to the piece after which it empties itself (counted as it counts).
    qsizetype count = countCharacters();
    // lineStart tells shownText() whether the first character goes at the start of a line, which
    // is needed to place timestamps.
    bool lineStart = m_screen->textCursor().atBlockStart();
    QString run;
    for (int pieces = 0; pieces < kPiecesPerRun && m_receivedShown < m_received.size(); ++pieces) {
        const QString shown = shownText(nextReceivedPiece(), lineStart);
        // A piece that was only the LF of a CR LF split across pieces becomes empty and is
        // skipped.
        if (shown.isEmpty())
            continue;
        run += shown;
        // One extra character is added per break, because countCharacters() counts each break as
        // CR LF: "ab\n" adds 4.
        count += shown.size() + shown.count(QLatin1Char('\n'));
        lineStart = shown.endsWith(QLatin1Char('\n'));
        if (count > kClearAbove)
            break;
    }
    // The whole run is inserted once, and onScreenChanged then applies the kClearAbove check to
    // it.
    insertAtCaret(run);
    return true;
}

bool ConsoleView::showReceivedPiece() const
{
    if (m_receivedShown >= m_received.size())
        return false;
    // The screen empties itself after an insertion that leaves more than kClearAbove
    // characters.
    insertAtCaret(shownText(nextReceivedPiece(), m_screen->textCursor().atBlockStart()));
    return true;
}

QString ConsoleView::nextReceivedPiece() const
{
    // Latin-1 maps each byte to one character, so the offset into the bytes and the character
    // counts stay equal; the last piece takes only the remaining bytes.
    const qsizetype size = std::min<qsizetype>(kPieceChars, m_received.size() - m_receivedShown);
    const QString wire =
        QString::fromLatin1(QByteArrayView(m_received).sliced(m_receivedShown, size));
    m_receivedShown += size;
    return wire;
}

QString ConsoleView::shownText(const QString &wire, bool lineStart) const
{
    // The screen keeps one line break where the wire has CR LF; a CR at the end of one
    // piece and the LF at the start of the next are still one break.
    QString shown = wire;
    // The LF is dropped only when the previous piece ended with a CR.
    if (m_pendingCr && shown.startsWith(QLatin1Char('\n')))
        shown.remove(0, 1);
    // An empty wire leaves the flag as it was, so a pending CR survives an empty piece.
    if (!wire.isEmpty())
        m_pendingCr = wire.endsWith(QLatin1Char('\r'));
    // CR LF is replaced before lone CR, so "a\r\nb" and "a\rb" both become "a\nb"; a lone LF stays
    // as it is.
    shown.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!m_stampLines || shown.isEmpty())
        return shown;
    // Each line starts with the time its first character is shown.
    const QString stamp = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz "));
    QString stamped;
    // The reservation is only a guess for up to four stamped lines; more lines simply grow the
    // string.
    stamped.reserve(shown.size() + 4 * stamp.size());
    // "ab\ncd" starting at a line start becomes "T ab\nT cd" with T the stamp; "ab\n" gets no
    // stamp after its final break, and the next piece gets one through lineStart.
    for (const QChar c : std::as_const(shown)) {
        if (lineStart)
            stamped += stamp;
        stamped += c;
        lineStart = c == QLatin1Char('\n');
    }
    return stamped;
}

void ConsoleView::insertText(const QString &text)
{
    // Buffered received text goes on the screen first, so this text appears after everything that
    // arrived before it.
    flushReceived();
    insertAtCaret(shownText(text, m_screen->textCursor().atBlockStart()));
}

void ConsoleView::insertAtCaret(const QString &text) const
{
    if (text.isEmpty())
        return;
    // Through the screen's own caret: no second cursor to hand back and lay out again.
    m_screen->insertPlainText(text);
    m_screen->ensureCursorVisible();
}

void ConsoleView::appendLine(const QString &line)
{
    flushReceived();
    // A separate cursor at the end of the document is used, so the line goes last wherever the
    // user left the caret; an unfinished last line gets a break in front of the new line.
    QTextCursor cursor(m_screen->document());
    cursor.movePosition(QTextCursor::End);
    const QString text = m_screen->document()->isEmpty() || cursor.atBlockStart()
                             ? line + QLatin1Char('\n')
                             : QLatin1Char('\n') + line + QLatin1Char('\n');
    cursor.insertText(text);
    // The line ends with its own break, so a CR pending from the wire must not swallow the next
    // LF.
    m_pendingCr = false;
}

void ConsoleView::clearScreen()
{
    // What was received before the clear would only have been cleared with the rest.
    m_received.clear();
    // The pending bytes are dropped along with the screen, and the offset goes back to 0 to match
    // the empty buffer.
    m_receivedShown = 0;
    m_screen->clear();
    m_pendingCr = false;
}

// Called only from onScreenChanged once the count passes kClearAbove.
void ConsoleView::clearFull()
{
    // Received text not shown yet, and a CR whose LF is still to come, belong after the clear.
    m_screen->clear();
}

void ConsoleView::moveCaretToEnd()
{
    m_screen->moveCursor(QTextCursor::End);
    m_screen->ensureCursorVisible();
}

QString ConsoleView::screenText() const
{
    // Buffered bytes are shown first, so the returned text includes them.
    flushReceived();
    return m_screen->toPlainText();
}

int ConsoleView::lineCount() const
{
    flushReceived();
    return countLines();
}

int ConsoleView::characterCount() const
{
    flushReceived();
    return countCharacters();
}

int ConsoleView::countLines() const
{
    // The document keeps its block count as text comes in; nothing here walks the text.
    const QTextDocument *doc = m_screen->document();
    // "ab\n" has two blocks, the last holding only its terminator (length 1), so the count is 1;
    // "ab" is one block of length 3, so the count is also 1.
    if (doc->isEmpty())
        return 0;
    int lines = doc->blockCount();
    if (doc->lastBlock().length() == 1)
        --lines;
    return lines;
}

int ConsoleView::countCharacters() const
{
    // Counted as the wire has them: every line break is CR LF.
    const QTextDocument *doc = m_screen->document();
    // characterCount() includes the final paragraph separator, hence the -1, and each block
    // boundary adds one for the CR: "ab\ncd" gives 6-1+1 = 6, the length of "ab\r\ncd".
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

void ConsoleView::onScreenChanged()
{
    // clearFull() emits textChanged again; the flag stops that inner call from clearing or
    // counting twice.
    if (m_clearing)
        return;
    if (countCharacters() > kClearAbove) {
        m_clearing = true;
        clearFull();
        m_clearing = false;
    }
    // During a batch, showReceivedPieces() refreshes the counters once at the end instead.
    if (!m_holdCounters)
        refreshCounters();
}

void ConsoleView::refreshCounters() const
{
    const int lines = countLines();
    m_lineCount->setText(QString::number(lines));
    m_dataCount->setText(QString::number(countCharacters()));
    // Code display is enabled only for up to kCodeDisplayLines lines, and its state is not changed
    // while it is held between beginCodeDisplay and endCodeDisplay.
    if (!m_codeDisplay->isDown())
        m_codeDisplay->setEnabled(lines <= kCodeDisplayLines);
}

QString ConsoleView::inputText() const
{
    return m_input->lineEdit()->text();
}

void ConsoleView::setInputText(const QString &text)
{
    m_input->lineEdit()->setText(text);
    refreshInputLength();
}

void ConsoleView::clearInput()
{
    // Only the edit text is cleared; the history items stay.
    m_input->lineEdit()->clear();
}

void ConsoleView::clearInputAndHistory()
{
    // Removes every history item, then empties the edit line; m_lastHistory is kept as it was.
    m_input->clear();
    m_input->lineEdit()->clear();
}

void ConsoleView::addToHistory(const QString &text)
{
    // Only a repeat of the last added text is skipped: adding "A","A","B","A" keeps A, B, A.
    if (text == m_lastHistory)
        return;
    m_input->addItem(text);
    m_lastHistory = text;
}

QStringList ConsoleView::history() const
{
    QStringList items;
    for (int i = 0; i < m_input->count(); ++i)
        items << m_input->itemText(i);
    return items;
}

void ConsoleView::focusInputAtEnd()
{
    QLineEdit *edit = m_input->lineEdit();
    edit->setFocus();
    // Nothing stays selected, so what the user types next goes behind the text.
    edit->deselect();
    // Moves the caret to the end without extending a selection.
    edit->end(false);
}

void ConsoleView::refreshInputLength()
{
    m_inputCount->setText(QString::number(inputText().size()));
}

bool ConsoleView::isHexScreen() const
{
    return m_hexMode->isChecked();
}

// The two radio buttons share one group box, so checking one unchecks the other; a change of
// m_hexMode emits screenModeChanged.
void ConsoleView::setHexScreen(bool hex)
{
    (hex ? m_hexMode : m_textMode)->setChecked(true);
}

void ConsoleView::setSendEnabled(bool enabled)
{
    m_send->setEnabled(enabled);
    m_sendAction->setEnabled(enabled);
}

void ConsoleView::resetPanelSwitch()
{
    // Sets the state back without emitting panelSwitched.
    m_panelSwitch = false;
}

bool ConsoleView::extendedSwitchOn() const
{
    return m_extended->isOn();
}

void ConsoleView::togglePanelSwitch()
{
    m_panelSwitch = !m_panelSwitch;
    emit panelSwitched(m_panelSwitch);
}

void ConsoleView::setColors(const QColor &text, const QColor &background)
{
    QPalette pal = m_screen->palette();
    // Setting the roles without a color group changes them for every group, so the colors hold
    // whether the window is active or not.
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Base, background);
    m_screen->setPalette(pal);
}

QColor ConsoleView::backgroundColor() const
{
    return m_screen->palette().color(QPalette::Base);
}

QColor ConsoleView::textColor() const
{
    return m_screen->palette().color(QPalette::Text);
}

void ConsoleView::setCodeSendAvailable(bool available)
{
    m_codeSend->setVisible(available);
}

void ConsoleView::beginCodeDisplay()
{
    // The saved text has its breaks turned back into CR LF, and each character's low byte becomes
    // two upper-case hex digits: "A\n" becomes "410D0A".
    m_screen->moveCursor(QTextCursor::Start);
    m_savedScreen = screenText();
    QString codes;
    const QString wire = QString(m_savedScreen).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    codes.reserve(wire.size() * 2);
    for (const QChar c : wire)
        codes += QStringLiteral("%1").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    // screenText() has already flushed the buffer, so clearing here loses no received bytes.
    clearScreen();
    insertAtCaret(codes);
}

void ConsoleView::endCodeDisplay()
{
    // The saved text goes back through insertAtCaret directly, so no timestamps or CR handling are
    // applied a second time.
    clearScreen();
    insertAtCaret(m_savedScreen);
    m_savedScreen.clear();
}

void ConsoleView::showFontDialog()
{
    // Whatever text editor had the keyboard before the dialog opened gets the font; the
    // dialog always starts at the console's own font.
    QWidget *target = QApplication::focusWidget();
    // For an editable combo box, its line edit is the widget that receives the font.
    if (auto *combo = qobject_cast<QComboBox *>(target); combo && combo->lineEdit())
        target = combo->lineEdit();
    const bool editor = qobject_cast<QPlainTextEdit *>(target) ||
                        qobject_cast<QTextEdit *>(target) || qobject_cast<QLineEdit *>(target);
    QFontDialog dialog(consoleFont(), this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // A focus widget that is not a text editor leaves Apply and OK with no effect.
    auto apply = [&dialog, target, editor] {
        if (editor)
            target->setFont(dialog.currentFont());
    };
    // The non-native dialog has a QDialogButtonBox child, which findChild finds so the extra Apply
    // button can be added; the native dialog is turned off above for this.
    if (auto *box = dialog.findChild<QDialogButtonBox *>()) {
        QPushButton *applyButton =
            box->addButton(uiText(mainwindowtexts::kFontApply), QDialogButtonBox::ApplyRole);
        applyButton->setObjectName(QStringLiteral("FontApplyButton"));
        connect(applyButton, &QPushButton::clicked, &dialog, apply);
    }
    if (dialog.exec() == QDialog::Accepted)
        apply();
}

void ConsoleView::showScreenColorDialog()
{
    // getColor returns an invalid color when the dialog is cancelled, so the background stays as
    // it was.
    const QColor chosen = QColorDialog::getColor(backgroundColor(), this);
    if (chosen.isValid())
        setColors(textColor(), chosen);
}

bool ConsoleView::eventFilter(QObject *watched, QEvent *event)
{
    // The base filter sees the double click first, then the caret moves to the end and the event
    // is consumed so the screen does not select a word.
    if (watched == m_screen->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        QWidget::eventFilter(watched, event);
        moveCaretToEnd();
        return true;
    }
    if (watched != m_input && watched != m_input->lineEdit())
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter is consumed, so the combo adds nothing to its list and the line edit does not act
        // on it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit sendRequested();
            return true;
        }
        // What is typed goes out byte for byte: a character with no one-byte form is
        // refused before it reaches the line.
        const QString typed = key->text();
        // Keys without text, such as arrows and function keys, pass through unchanged.
        if (typed.isEmpty())
            break;
        const std::optional<QByteArray> bytes = typedWireBytes(typed);
        // An empty result means the text has no one-byte form; the key is beeped and swallowed.
        if (!bytes) {
            warningBeep();
            return true;
        }
        // In binary mode the first byte is emitted at once; the key still reaches the line, and
        // its release clears the line again.
        if (m_binaryMode)
            emit binaryKeyTyped(bytes->left(1));
        break;
    }
    case QEvent::InputMethod: {
        // Characters composed by an input method are refused the same way.
        auto *input = static_cast<QInputMethodEvent *>(event);
        // Only committed characters with a one-byte form are kept, and the commit string is
        // rewritten only when something was dropped.
        QString kept;
        for (const QChar c : input->commitString()) {
            if (wireByte(c))
                kept += c;
        }
        if (kept.size() != input->commitString().size()) {
            warningBeep();
            input->setCommitString(kept, input->replacementStart(), input->replacementLength());
        }
        break;
    }
    case QEvent::KeyRelease:
        // Auto-repeat releases are skipped, so a held key clears the line only on its real
        // release.
        if (m_binaryMode && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            clearInputAndHistory();
        break;
    case QEvent::MouseButtonDblClick:
        // A double click on the combo frame itself falls through to the default handling; only one
        // on the line edit clears the input.
        if (watched != m_input->lineEdit())
            break;
        clearInput();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qx7
