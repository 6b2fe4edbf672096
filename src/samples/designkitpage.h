/*
 * Declares the design-kit page: the widget pointers it builds, the DesignKit model that holds all
 * board state, one poll timer and one reply timer per board, and accessors through which the
 * widgets and timers can be reached from outside.
 */
#pragma once

#include "designkit.h"

#include <QByteArrayView>
#include <QTimer>
#include <QWidget>

#include <array>

class QPushButton;
class QSpinBox;

namespace qx7 {

class DialMeter;
class LinkEngine;
class Led;

/// The application design kit: polls the two training boards with their output states
/// and shows their inputs and analogue values.
class DesignKitPage : public QWidget
{
    Q_OBJECT
public:
    // The starting poll interval in milliseconds, also the poll box's start value (inside
    // 80..5000).
    static constexpr int kStartPollingTime = 150;
    // The starting reply time-out in milliseconds, also the time-out box's start value (inside
    // 500..10000).
    static constexpr int kStartTimeout = 1000;

    // The engine is held by reference and must outlive the page.
    explicit DesignKitPage(LinkEngine &engine, QWidget *parent = nullptr);

    const DesignKit &kit() const { return m_kit; }
    QPushButton *txSwitch(int board) const { return m_tx[board - 1]; }
    Led *outputSwitch(int board, int line) const { return m_outputs[board - 1][line]; }
    Led *inputLamp(int board, int line) const { return m_inputs[board - 1][line]; }
    Led *rxLamp(int board) const { return m_rx[board - 1]; }
    DialMeter *meter(int board, int channel) const { return m_meters[board - 1][channel]; }
    QSpinBox *pollingTimeBox() const { return m_pollingTime; }
    QSpinBox *timeoutBox() const { return m_timeout; }
    bool pollTimerRunning() const { return m_pollTimer.isActive(); }

public slots:
    void PollBoards();
    void BoardTimeout(int board);
    void SetPollingTime(int value);
    void SetReplyTimeout(int value);
    /// Both boards are no longer polled (the page is out of reach).
    void stopPolling();

public:
    // Passes a reply frame to the model. When the model takes it for a board, that board's reply
    // timer restarts and both boards are redrawn.
    void ShowBoardReply(QByteArrayView frame);

signals:
    /// "ﾘﾝｸﾊﾟﾗﾒｰﾀ初期化": the command panel's link-parameter initialisation.
    void linkInitialiseRequested();

private:
    QWidget *boardPanel(int board);
    void SelectPolledBoards(int board, bool on);
    void showBoard(int board);

    LinkEngine &m_engine;
    DesignKit m_kit;
    QTimer m_pollTimer;
    // One timer per board, indexed board - 1. Each runs BoardTimeout for its own board.
    std::array<QTimer, DesignKit::kBoards> m_replyTimers;
    std::array<QPushButton *, DesignKit::kBoards> m_tx{};
    // The pointers are filled by boardPanel. The widgets belong to the panels they are laid out
    // in.
    std::array<std::array<Led *, DesignKit::kLines>, DesignKit::kBoards> m_outputs{};
    std::array<std::array<Led *, DesignKit::kLines>, DesignKit::kBoards> m_inputs{};
    std::array<Led *, DesignKit::kBoards> m_rx{};
    std::array<std::array<DialMeter *, 2>, DesignKit::kBoards> m_meters{};
    QSpinBox *m_pollingTime = nullptr;
    QSpinBox *m_timeout = nullptr;
};

} // namespace qx7
