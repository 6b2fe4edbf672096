/*
 * Turns a station's settings image, a byte string read at fixed offsets, into the texts of the 17
 * parameter rows of the settings grid. field cuts a slice that is clipped to the buffer,
 * renderSerialNumber checks the six hex digits of the serial and turns them into decimal, and
 * renderSettingsDump writes the cells row by row. It stops after row 7 when the serial is refused.
 * settingsRowCode maps a row to its two-letter code through a table whose length is checked
 * against the row range at compile time.
 */
#include "settingsdump.h"

#include "link/protocol.h"

#include <iterator>

namespace qx7 {

namespace {

// Clips rather than fails. For a 50-byte image, offset 48 with width 4 gives the 2 bytes at
// 48..49, and offset 50 gives an empty string.
QString field(QByteArrayView image, qsizetype offset, qsizetype width)
{
    if (offset >= image.size())
        return {};
    const QByteArrayView part = image.sliced(offset, std::min(width, image.size() - offset));
    return QString::fromLatin1(part.data(), part.size());
}

// The serial number: a prefix character followed by six hexadecimal digits, shown in
// decimal. Anything else in the six positions (including a short image) is refused.
bool renderSerialNumber(QByteArrayView image, QString *out)
{
    // The prefix sits at offset 66 and the digits at 67..72, so the image must hold at least 73
    // bytes.
    constexpr qsizetype kPrefix = 66;
    constexpr qsizetype kDigits = 67;
    constexpr qsizetype kWidth = 6;
    if (image.size() < kDigits + kWidth)
        return false;
    quint32 value = 0;
    for (qsizetype i = kDigits; i < kDigits + kWidth; ++i) {
        // A negative value marks a byte that is not a hex digit; one such byte refuses the whole
        // serial.
        const int digit = hexDigitValue(image[i]);
        if (digit < 0)
            return false;
        // Six digits are at most 0xFFFFFF, 16777215, so a quint32 never overflows. Digits "0001F4"
        // accumulate to 500.
        value = value * 16 + static_cast<quint32>(digit);
    }
    *out = QString(QChar::fromLatin1(image[kPrefix])) + QString::number(value);
    return true;
}

// The index is the row minus kSettingsFirstRow, so the order here is the row order, "CH" in row 1
// through "CT" in row 17.
constexpr const char *kRowCodes[] = {"CH", "UI", "GI", "EI", "DI", "RI", "RT", "SN", "VR",
                                     "MD", "RM", "BR", "PB", "SB", "TC", "TB", "CT"};
static_assert(std::size(kRowCodes) == kSettingsLastRow - kSettingsFirstRow + 1);

} // namespace

QByteArray settingsRowCode(int row)
{
    // Row 0 (the header) and rows 18 and up give an empty code.
    if (row < kSettingsFirstRow || row > kSettingsLastRow)
        return {};
    return kRowCodes[row - kSettingsFirstRow];
}

SettingsDumpCells renderSettingsDump(QByteArrayView image)
{
    SettingsDumpCells result;
    auto &cells = result.cells;
    // Offsets do not rise with the row. Row 1 comes from bytes 8..9, while row 2 comes from bytes
    // 2..5.
    cells.append({1, field(image, 8, 2)});
    cells.append({2, field(image, 2, 4)});
    cells.append({3, field(image, 10, 2)});
    cells.append({4, field(image, 12, 2)});
    cells.append({5, field(image, 14, 2)});
    // One byte padded with a leading "0" so it shows as two digits; if offset 19 is past the end,
    // the cell shows just "0".
    cells.append({6, QLatin1String("0") + field(image, 19, 1)});
    cells.append({7, field(image, 22, 22)});

    QString serial;
    // On refusal the result keeps rows 1..7 and complete stays false.
    if (!renderSerialNumber(image, &serial))
        return result;
    cells.append({8, serial});
    // Bytes 75..98 hold the last offsets read from the image.
    cells.append({9, field(image, 75, 24)});
    cells.append({10, field(image, 54, 2)});
    cells.append({11, field(image, 62, 2)});
    cells.append({12, field(image, 46, 2)});
    cells.append({13, field(image, 48, 2)});
    cells.append({14, field(image, 50, 2)});
    cells.append({15, field(image, 56, 2)});
    cells.append({16, field(image, 58, 2)});
    cells.append({17, field(image, 60, 2)});
    result.complete = true;
    return result;
}

} // namespace qx7
