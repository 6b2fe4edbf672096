#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace qx7 {

/// The byte cells of the binary-code transmit form: up to 255 byte values, each kept
/// as two hex digits with the character it stands for, sent as one command.
class BinaryCodeSheet
{
public:
    static constexpr int kColumns = 255;

    struct Cell
    {
        QString code; ///< empty, or two upper-case hex digits
        QString character;
    };

    /// Holds the command @DT01! in columns 1..6.
    BinaryCodeSheet();

    const Cell &cell(int column) const;
    int currentColumn() const { return m_current; }
    int dataSize() const { return m_dataSize; }

    /// Selects a column (clamped to 1..255) and recounts the data size.
    void select(int column);
    /// Points at a column (clamped to 1..255) and leaves the data size as it is.
    void moveTo(int column);
    void next() { select(m_current + 1); }
    void previous() { select(m_current - 1); }
    /// The user's own choice of how many bytes to send (clamped to 0..255).
    void setDataSize(int size);

    // Writing into the current cell; each moves on to the next column.
    void setValue(int value);
    void setZero();
    /// Writes the byte the character goes out as (wireByte); fails, writing nothing, for
    /// a character without one.
    bool setCharacter(QChar character);

    /// A code typed into a cell directly: empty blanks the cell, two hex digits (either
    /// case) set it; anything else is refused and the cell keeps its content.
    bool setTypedCode(int column, const QString &text);

    void blankCell();
    void blankAll();

    struct SendResult
    {
        QByteArray bytes;
        int badColumn = 0; ///< first column within the data size that holds no byte
    };
    /// The bytes of columns 1..data size, or the first column that cannot be sent.
    SendResult sendBytes() const;

    static QString characterOf(int code);

private:
    Cell &at(int column);
    void writeAndAdvance(int value, bool setCharacterText);
    void recount();

    std::array<Cell, kColumns> m_cells;
    int m_current = 1;
    int m_dataSize = 0;
};

/// Row k of the code table: the decimal code, ": " and the character, then the code
/// as two hex digits.
QString codeTableCharacterText(int code);
QString codeTableHexText(int code);

} // namespace qx7
