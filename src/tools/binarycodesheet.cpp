/*
 * Keeps the 255 byte cells of the binary-code form, a current column and a data size, and turns
 * the cells into the bytes to send. The writers (setValue, setZero, setCharacter) fill the current
 * cell and then step on through next(), which reselects the column and so recounts the data size.
 * moveTo and setDataSize change the position or the size without recounting. sendBytes reads
 * columns 1..data size and stops at the first cell that is not two hex digits.
 */
#include "binarycodesheet.h"

#include "link/protocol.h"

#include <algorithm>

namespace qx7 {

namespace {

// True only for exactly two characters, each 0-9, A-F or a-f. An empty code fails, so a blank cell
// inside the data size makes the send fail.
bool isTwoHexDigits(const QString &text)
{
    if (text.size() != 2)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
    });
}

QString codeText(int value)
{
    return QString::fromLatin1(hexByte(value));
}

} // namespace

BinaryCodeSheet::BinaryCodeSheet()
{
    const QByteArray initial = "@DT01!";
    for (int i = 0; i < initial.size(); ++i) {
        const int value = static_cast<unsigned char>(initial[i]);
        m_cells[i] = {codeText(value), characterOf(value)};
    }
    // Six leading cells are filled, so the data size starts at 6.
    recount();
}

const BinaryCodeSheet::Cell &BinaryCodeSheet::cell(int column) const
{
    // Clamping means column 0 reads column 1 and column 300 reads column 255, so an out-of-range
    // column never indexes outside the array.
    return m_cells[std::clamp(column, 1, kColumns) - 1];
}

BinaryCodeSheet::Cell &BinaryCodeSheet::at(int column)
{
    return m_cells[std::clamp(column, 1, kColumns) - 1];
}

void BinaryCodeSheet::select(int column)
{
    m_current = std::clamp(column, 1, kColumns);
    recount();
}

void BinaryCodeSheet::moveTo(int column)
{
    m_current = std::clamp(column, 1, kColumns);
}

void BinaryCodeSheet::setDataSize(int size)
{
    m_dataSize = std::clamp(size, 0, kColumns);
}

void BinaryCodeSheet::writeAndAdvance(int value, bool setCharacterText)
{
    Cell &c = at(m_current);
    c.code = codeText(value);
    if (setCharacterText)
        c.character = characterOf(value);
    next();
}

void BinaryCodeSheet::setValue(int value)
{
    writeAndAdvance(std::clamp(value, 0, 255), true);
}

void BinaryCodeSheet::setZero()
{
    // Writes code "00" but, unlike setValue, leaves the cell's character text as it was.
    writeAndAdvance(0, false);
}

bool BinaryCodeSheet::setCharacter(QChar character)
{
    const std::optional<char> byte = wireByte(character);
    if (!byte)
        return false;
    Cell &c = at(m_current);
    c.code = codeText(static_cast<unsigned char>(*byte));
    c.character = character;
    next();
    return true;
}

bool BinaryCodeSheet::setTypedCode(int column, const QString &text)
{
    if (column < 1 || column > kColumns)
        return false;
    Cell &c = at(column);
    if (text.isEmpty()) {
        // An emptied cell ends the leading run of filled cells, so recount shortens the data size
        // to the columns before it. For example, blanking column 3 of six filled cells gives a
        // size of 2.
        c = {};
    } else if (isTwoHexDigits(text)) {
        const int value = text.toInt(nullptr, 16);
        c = {codeText(value), characterOf(value)};
    } else {
        return false;
    }
    recount();
    return true;
}

void BinaryCodeSheet::blankCell()
{
    at(m_current) = {};
    recount();
}

void BinaryCodeSheet::blankAll()
{
    m_cells.fill({});
    // No recount is needed here, because with every cell empty the size is 0 either way.
    m_current = 1;
    m_dataSize = 0;
}

BinaryCodeSheet::SendResult BinaryCodeSheet::sendBytes() const
{
    SendResult result;
    for (int column = 1; column <= m_dataSize; ++column) {
        const QString &code = cell(column).code;
        if (!isTwoHexDigits(code)) {
            // A failing send returns no bytes at all, never a partial prefix.
            result.bytes.clear();
            result.badColumn = column;
            return result;
        }
        result.bytes.append(static_cast<char>(code.toInt(nullptr, 16)));
    }
    return result;
}

QString BinaryCodeSheet::characterOf(int code)
{
    return QString(QChar(static_cast<char16_t>(code & 0xFF)));
}

void BinaryCodeSheet::recount()
{
    int size = 0;
    // Counts only the unbroken run of filled cells from column 1. Filled cells after the first
    // blank one are not counted.
    while (size < kColumns && !m_cells[size].code.isEmpty())
        ++size;
    m_dataSize = size;
}

QString codeTableCharacterText(int code)
{
    return QString::number(code) + QLatin1String(": ") + BinaryCodeSheet::characterOf(code);
}

QString codeTableHexText(int code)
{
    return codeText(code);
}

} // namespace qx7
