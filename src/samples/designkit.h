#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

namespace qx7 {

using PortLines = std::array<bool, 8>;

/// Eight flags to one byte, flag i to bit i.
quint8 PackOutputs(const PortLines &lines);
/// One byte to eight flags, bit i to flag i.
PortLines UnpackInputs(quint8 byte);

/// Whether a model (by its list name) belongs to the kit's own family of modules.
bool isDesignKitModel(const QString &modelName);

/// What the page shows of one training board.
struct BoardDisplay
{
    bool rx = false;
    bool live = false; ///< a reply came within the time-out: meters show it in colour
    PortLines inputs{};
    int ra0 = 0;
    int ra1 = 0;

    bool operator==(const BoardDisplay &) const = default;
};

/// The two training boards of the design kit: which are polled, the outputs each poll
/// carries and what their replies showed. Boards are numbered 1 and 2.
class DesignKit
{
public:
    static constexpr int kBoards = 2;
    static constexpr int kLines = 8;

    /// A poll: first the destination command, then the data command.
    struct Poll
    {
        int board = 0;
        QByteArray destination;
        QByteArray data;
    };

    /// 0 none, 1 board 1, 2 board 2, 3 both.
    int PollMode() const { return m_pollMode; }
    bool PollToggle() const { return m_pollToggle; }
    bool polling() const { return m_pollMode != 0; }
    bool txOn(int board) const;
    bool output(int board, int line) const;
    const BoardDisplay &display(int board) const;

    /// An output switch by its group number (10..17 board 1, 20..27 board 2); false for
    /// any other number.
    bool SetBoardOutput(int group, bool on);
    /// A Tx switch changed. A board no longer polled has its display reset.
    void SelectPolledBoards(int board, bool on);
    /// Both Tx switches off, each switch that was on as if the user turned it off.
    void switchTxOff();
    /// The poll of this tick; none while no board is polled.
    std::optional<Poll> PollBoards();
    /// The board (1 or 2) a reply frame was shown for; 0 when the frame is ignored.
    int ShowBoardReply(QByteArrayView frame);
    void BoardTimeout(int board);

private:
    static bool validBoard(int board) { return board >= 1 && board <= kBoards; }
    bool polled(int board) const { return (m_pollMode & board) != 0; }

    int m_pollMode = 0;
    bool m_pollToggle = false;
    std::array<bool, kBoards> m_tx{};
    std::array<PortLines, kBoards> m_outputs{};
    std::array<BoardDisplay, kBoards> m_displays{};
};

} // namespace qx7
