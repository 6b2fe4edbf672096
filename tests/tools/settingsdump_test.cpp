/*
 * Checks renderSettingsDump and settingsRowCode against a 151-byte image from sampleSettingsImage,
 * whose fields sit at fixed offsets and whose other bytes are '-'. Each test renders an image,
 * sometimes after overwriting bytes at known offsets, and reads the cells back as a row-to-text
 * map through rows. Together the tests pin the row order, the text of each row, how the serial at
 * offset 66 decides whether rendering completes, that bytes become characters of the same code,
 * and that a short buffer is cut off without over-long cells.
 */
#include "settingsimagesample.h"

#include "tools/settingsdump.h"
#include "tools/texts.h"

#include <QMap>

#include <gtest/gtest.h>

namespace qx7 {
namespace {

QByteArray sampleImage()
{
    // 151 bytes leaves room past the 24-character version, which starts at 75 and ends at 99.
    return test::sampleSettingsImage(151, "0A", "A00012C", "QX7 Ver1.23 2009/01/01  ");
}

// Keyed by row, so a later cell for the same row would hide an earlier one; RendersEveryRowInOrder
// checks order on the cells list itself.
QMap<int, QString> rows(const SettingsDumpCells &cells)
{
    QMap<int, QString> m;
    for (const auto &cell : cells.cells)
        m[cell.row] = cell.text;
    return m;
}

TEST(SettingsDump, EachRowNamesTheCodeItsHeaderShows)
{
    for (int row = kSettingsFirstRow; row <= kSettingsLastRow; ++row) {
        SCOPED_TRACE(row);
        // The header table is indexed from zero while rows start at 1, hence row - 1.
        const QString header = QString::fromUtf8(toolstexts::kSettingsRowHeaders[row - 1]);
        EXPECT_EQ(header.left(2).toLatin1(), settingsRowCode(row));
    }
    // Rows outside kSettingsFirstRow to kSettingsLastRow give an empty code.
    EXPECT_TRUE(settingsRowCode(0).isEmpty());
    EXPECT_TRUE(settingsRowCode(kSettingsLastRow + 1).isEmpty());
}

TEST(SettingsDump, RendersEveryRowInOrder)
{
    const SettingsDumpCells cells = renderSettingsDump(sampleImage());
    ASSERT_TRUE(cells.complete);
    QList<int> order;
    for (const auto &cell : cells.cells)
        order << cell.row;
    // Cells follow row numbers, not byte offsets: row 10 comes from offset 54, row 11 from 62, row
    // 12 from 46.
    EXPECT_EQ(order, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));

    const auto r = rows(cells);
    EXPECT_EQ(r[1], QStringLiteral("0A"));
    EXPECT_EQ(r[2], QStringLiteral("0000"));
    EXPECT_EQ(r[3], QStringLiteral("00"));
    EXPECT_EQ(r[4], QStringLiteral("01"));
    EXPECT_EQ(r[5], QStringLiteral("02"));
    EXPECT_EQ(r[6], QStringLiteral("01"));
    EXPECT_EQ(r[7], QStringLiteral("0A,1F,20              "));
    // The serial keeps its first character and shows the six hex digits after it in decimal:
    // 0x00012C is 300, so "A00012C" shows "A300".
    EXPECT_EQ(r[8], QStringLiteral("A300"));
    EXPECT_EQ(r[9], QStringLiteral("QX7 Ver1.23 2009/01/01  "));
    EXPECT_EQ(r[10], QStringLiteral("CD"));
    EXPECT_EQ(r[11], QStringLiteral("TX"));
    EXPECT_EQ(r[12], QStringLiteral("19"));
    EXPECT_EQ(r[13], QStringLiteral("NO"));
    EXPECT_EQ(r[14], QStringLiteral("01"));
    EXPECT_EQ(r[15], QStringLiteral("0F"));
    EXPECT_EQ(r[16], QStringLiteral("05"));
    EXPECT_EQ(r[17], QStringLiteral("OF"));
}

TEST(SettingsDump, SerialNumberAndRouteInformation)
{
    struct Case
    {
        const char *serial;
        bool complete;
        const char *shown;
    };
    // Lower-case hex is accepted ("Bffffff" gives B plus 16777215), and "0000000" gives "0" plus
    // 0; a non-hex digit, a space or a '-' makes the render incomplete.
    const Case cases[] = {
        {"A00012C", true, "A300"}, {"0000000", true, "00"}, {"Bffffff", true, "B16777215"},
        {"A00012G", false, ""},    {"A 00012", false, ""},  {"A-00012", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serial);
        QByteArray image = sampleImage();
        // Offset 66 is where sampleSettingsImage puts the serial; replacing 7 bytes with 7 keeps
        // the length at 151.
        image.replace(66, 7, c.serial);
        const SettingsDumpCells cells = renderSettingsDump(image);
        EXPECT_EQ(cells.complete, c.complete);
        if (c.complete) {
            EXPECT_EQ(rows(cells)[8], QString::fromLatin1(c.shown));
        } else {
            // An incomplete render keeps the cells already written before the serial row.
            ASSERT_EQ(cells.cells.size(), 7) << "rows 1 to 7 are written, then it stops";
            EXPECT_EQ(cells.cells.last().row, 7);
        }
    }

    QByteArray image = sampleImage();
    // Offset 19 holds the single character row 6 shows behind a '0': '1' gives "01", '0' gives
    // "00".
    image[19] = '0';
    EXPECT_EQ(rows(renderSettingsDump(image))[6], QStringLiteral("00"));
}

TEST(SettingsDump, BytesAreCharactersOfTheirCode)
{
    QByteArray image = sampleImage();
    // The explicit length 3 keeps the zero byte, which would otherwise end the C string.
    image.replace(75, 3, "\xB1\x00\x7F", 3);
    const auto r = rows(renderSettingsDump(image));
    EXPECT_EQ(r[9].left(3), QString(QChar(0xB1)) + QChar(0) + QChar(0x7F));
    // The zero byte does not cut the text: row 9 still has all 24 characters.
    EXPECT_EQ(r[9].size(), 24);
}

TEST(SettingsDump, ShortBufferNeverReadsPastItsEnd)
{
    // Sizes around field ends: the serial at 66 ends at 73 (66 + 7), the version ends at 99.
    for (int size : {0, 1, 9, 43, 66, 72, 73, 80, 98, 99}) {
        SCOPED_TRACE(size);
        const QByteArray image = sampleImage().left(size);
        const SettingsDumpCells cells = renderSettingsDump(image);
        // Completion needs only the bytes through the serial; a cut version still renders, just
        // shorter.
        EXPECT_EQ(cells.complete, size >= 73);
        for (const auto &cell : cells.cells)
            EXPECT_LE(cell.text.size(), 24);
    }
}

} // namespace
} // namespace qx7
