/*
 * Keeps the design-kit boards' state: their output lines, which boards are polled, and what each
 * board last reported. PollBoards picks the next board from m_pollMode and builds its address and
 * output commands. ShowBoardReply stores a reply only from a valid, polled board. BoardTimeout
 * clears a board's display, and SelectPolledBoards calls it when a board stops being polled.
 */
#include "designkit.h"

#include "boardframe.h"

#include "link/protocol.h"

namespace qx7 {

namespace {

constexpr int kGroupBase = 10;
// A reply holds five bytes: type, board, inputs, ra0 and ra1.
constexpr int kReplyBytes = 5;
// Board 1 is addressed as 2, and board 2 as 3.
constexpr int kFirstBoardAddress = 2;

} // namespace

bool isDesignKitModel(const QString &modelName)
{
    return modelName.startsWith(QLatin1String("QX7-KTB"));
}

quint8 PackOutputs(const PortLines &lines)
{
    quint8 byte = 0;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[i])
            byte |= quint8(1u << i);
    }
    return byte;
}

PortLines UnpackInputs(quint8 byte)
{
    PortLines lines{};
    for (int i = 0; i < int(lines.size()); ++i)
        lines[i] = (byte & (1u << i)) != 0;
    return lines;
}

bool DesignKit::txOn(int board) const
{
    return validBoard(board) && m_tx[board - 1];
}

bool DesignKit::output(int board, int line) const
{
    return validBoard(board) && line >= 0 && line < kLines && m_outputs[board - 1][line];
}

const BoardDisplay &DesignKit::display(int board) const
{
    static const BoardDisplay none;
    return validBoard(board) ? m_displays[board - 1] : none;
}

bool DesignKit::SetBoardOutput(int group, bool on)
{
    const int board = group / kGroupBase;
    const int line = group % kGroupBase;
    // A group whose board or line is out of range changes nothing and returns false.
    if (!validBoard(board) || line >= kLines)
        return false;
    m_outputs[board - 1][line] = on;
    return true;
}

void DesignKit::SelectPolledBoards(int board, bool on)
{
    if (!validBoard(board))
        return;
    m_tx[board - 1] = on;
    // Rebuilt from the first two boards' flags: 1 means board 1 only, 2 board 2 only, 3 both, and
    // 0 none, which PollBoards then skips.
    m_pollMode = (m_tx[0] ? 1 : 0) | (m_tx[1] ? 2 : 0);
    // A board that is no longer polled has its display cleared at once, without waiting for a
    // timeout.
    if (!polled(board))
        BoardTimeout(board);
}

void DesignKit::switchTxOff()
{
    for (int board = 1; board <= kBoards; ++board) {
        if (m_tx[board - 1])
            SelectPolledBoards(board, false);
    }
}

std::optional<DesignKit::Poll> DesignKit::PollBoards()
{
    int board = 0;
    switch (m_pollMode) {
    case 1:
    case 2:
        board = m_pollMode;
        break;
    case 3:
        // With both boards on, each call alternates the board it returns.
        board = m_pollToggle ? 1 : 2;
        m_pollToggle = !m_pollToggle;
        break;
    default:
        return std::nullopt;
    }
    const quint8 wire = PackOutputs(m_outputs[board - 1]) ^ 0xFF;
    return Poll{board, "@DI" + hexByte(board - 1 + kFirstBoardAddress),
                QByteArray("@DT01") + char(wire)};
}

int DesignKit::ShowBoardReply(QByteArrayView frame)
{
    if (frame.size() < kReplyBytes ||
        static_cast<unsigned char>(frame[0]) != sampleframe::DesignKit)
        return 0;
    const int board = static_cast<unsigned char>(frame[1]);
    if (!validBoard(board) || !polled(board))
        return 0;
    BoardDisplay &shown = m_displays[board - 1];
    shown.rx = true;
    shown.live = true;
    // Inputs also arrive inverted and are flipped back before unpacking.
    shown.inputs = UnpackInputs(static_cast<unsigned char>(frame[2]) ^ 0xFF);
    shown.ra0 = static_cast<unsigned char>(frame[3]);
    shown.ra1 = static_cast<unsigned char>(frame[4]);
    // Clears the rx flag at index kBoards minus board, which is the other board when there are
    // two, so only the last board to answer shows rx.
    m_displays[kBoards - board].rx = false;
    // Returns the board number that was shown; 0 means the frame was ignored.
    return board;
}

void DesignKit::BoardTimeout(int board)
{
    if (validBoard(board))
        m_displays[board - 1] = BoardDisplay{};
}

} // namespace qx7
