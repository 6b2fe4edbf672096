#pragma once

#include <QByteArray>
#include <QTimer>
#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qx7 {

class TwoStateButton;

/// The terminal of the control-and-test page: the screen that shows what goes out and
/// comes back, and the input line below it. It only displays and reports intent; what
/// a send means is decided by its owner.
class ConsoleView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kClearAbove = 30000;    ///< characters before the screen empties
    static constexpr int kCodeDisplayLines = 30; ///< longest screen the code display takes
    /// Received text is shown in batches at most this often (about 30 a second).
    static constexpr int kBatchMs = 50;
    /// A batch goes on the screen in pieces of this many received characters ...
    static constexpr int kPieceChars = 2048;
    /// Pieces at most that go on the screen in one insertion.
    static constexpr int kPiecesPerRun = 4;
    /// ... for at most about this long at a time; the rest follows on the next turn of the
    /// event loop, so a large batch never holds up the window.
    static constexpr qint64 kBatchBudgetNs = 3'000'000;

    explicit ConsoleView(QWidget *parent = nullptr);

    /// Bytes at the caret, one character per byte. They are shown with the next batch, or
    /// at once when the console is read or writes text of its own.
    void putData(const QByteArray &bytes);
    /// Shows what putData has collected.
    void flushReceived() const;
    /// Text at the caret, replacing any selection.
    void insertText(const QString &text);
    /// A whole line after the last one, leaving the caret where it is.
    void appendLine(const QString &line);
    void clearScreen();
    void moveCaretToEnd();
    QString screenText() const;
    int lineCount() const;
    int characterCount() const;

    QString inputText() const;
    void setInputText(const QString &text);
    void clearInput();
    void clearInputAndHistory();
    /// Adds the line to the history unless it equals the last line added.
    void addToHistory(const QString &text);
    QStringList history() const;
    void focusInputAtEnd();
    void refreshInputLength();

    /// Lines on the screen start with the time they arrived ("時刻表示").
    bool showsTime() const;
    void setShowTime(bool on);

    bool isHexScreen() const;
    void setHexScreen(bool hex);
    void setBinaryMode(bool binary) { m_binaryMode = binary; }
    void setSendEnabled(bool enabled);

    bool panelSwitchOn() const { return m_panelSwitch; }
    void resetPanelSwitch();
    bool extendedSwitchOn() const;

    void setColors(const QColor &text, const QColor &background);
    QColor backgroundColor() const;
    QColor textColor() const;

    /// The context menu; its shortcuts apply while the owner installs it.
    QMenu *menu() const { return m_menu; }
    /// Actions with a key but no visible menu entry.
    QList<QAction *> hiddenActions() const;
    /// Shows the code-send button once the window it opens exists.
    void setCodeSendAvailable(bool available);

    void showFontDialog();
    void showScreenColorDialog();

signals:
    void sendRequested();
    void binaryKeyTyped(const QByteArray &byte);
    void panelSwitched(bool on);
    void extendedSwitched(bool on);
    void codeSendRequested();
    void screenModeChanged(bool hex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    void onScreenChanged();
    void refreshCounters() const;
    void togglePanelSwitch();
    void beginCodeDisplay();
    void endCodeDisplay();
    void insertAtCaret(const QString &text) const;
    /// Shows received text for one time budget and schedules the rest.
    void showReceivedBatch();
    /// Shows collected pieces until none is left (true) or the time budget is spent (false).
    bool showReceivedPieces(qint64 budgetNs) const;
    /// Shows the next pieces of what putData has collected; false when there are none.
    bool showReceivedRun() const;
    /// Shows the next piece alone; false when there is none.
    bool showReceivedPiece() const;
    QString nextReceivedPiece() const;
    /// The screen empties itself: text received after the clear still follows.
    void clearFull();
    /// The text for the screen; `lineStart`: it goes in at the start of a line.
    QString shownText(const QString &wire, bool lineStart) const;
    int countLines() const;
    int countCharacters() const;

    QPlainTextEdit *m_screen = nullptr;
    QLineEdit *m_lineCount = nullptr;
    QLineEdit *m_dataCount = nullptr;
    QLineEdit *m_inputCount = nullptr;
    QComboBox *m_input = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_clearInput = nullptr;
    QPushButton *m_clearScreen = nullptr;
    QPushButton *m_panelSwitchButton = nullptr;
    QPushButton *m_screenEnd = nullptr;
    QPushButton *m_codeDisplay = nullptr;
    QPushButton *m_codeSend = nullptr;
    TwoStateButton *m_extended = nullptr;
    QRadioButton *m_textMode = nullptr;
    QRadioButton *m_hexMode = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_sendAction = nullptr;
    QAction *m_panelAction = nullptr;
    QAction *m_showTimeAction = nullptr;

    QString m_lastHistory;
    QString m_savedScreen;
    // Received bytes not on the screen yet; reading the console shows them first.
    mutable QByteArray m_received;
    mutable qsizetype m_receivedShown = 0; ///< how much of m_received is on the screen
    QTimer m_batchTimer;
    bool m_binaryMode = false;
    bool m_panelSwitch = false;
    mutable bool m_pendingCr = false;
    bool m_stampLines = false; ///< received lines start with their time
    bool m_clearing = false;
    mutable bool m_holdCounters = false; ///< a batch is going on the screen
};

} // namespace qx7
