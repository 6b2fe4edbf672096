/*
 * GoogleTest cases for BinaryCodeSheet, a grid of up to 255 byte cells with a current column. They
 * cover its default contents, how writing moves the column and stops at the ends, how dataSize
 * counts filled cells, how sendBytes reports the first empty cell, checks on typed hex codes, and
 * the code table text helpers.
 */
#include "tools/binarycodesheet.h"

#include <gtest/gtest.h>

namespace qx7 {
namespace {

TEST(BinaryCodeSheet, StartsWithAReadyDataCommand)
{
    BinaryCodeSheet sheet;
    EXPECT_EQ(sheet.dataSize(), 6);
    EXPECT_EQ(sheet.currentColumn(), 1);
    // The six default codes are the bytes of "@DT01!", which is what sendBytes returns at the end
    // of this test.
    const char *codes[] = {"40", "44", "54", "30", "31", "21"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(sheet.cell(c).code, QString::fromLatin1(codes[c - 1])) << c;
    EXPECT_EQ(sheet.cell(6).character, QStringLiteral("!"));
    EXPECT_TRUE(sheet.cell(7).code.isEmpty());
    const auto sent = sheet.sendBytes();
    // badColumn 0 means no empty cell was found within the data size.
    EXPECT_EQ(sent.badColumn, 0);
    EXPECT_EQ(sent.bytes, "@DT01!");
}

TEST(BinaryCodeSheet, WritingMovesOnAndStopsAtTheLastColumn)
{
    BinaryCodeSheet sheet;
    sheet.blankAll();
    EXPECT_EQ(sheet.dataSize(), 0);

    ASSERT_TRUE(sheet.setCharacter(u'/'));
    EXPECT_EQ(sheet.cell(1).code, QStringLiteral("2F"));
    EXPECT_EQ(sheet.cell(1).character, QStringLiteral("/"));
    // Writes at the current column and moves on; 0xC8 shows as the Latin-1 character with that
    // code.
    sheet.setValue(0xC8);
    EXPECT_EQ(sheet.cell(2).code, QStringLiteral("C8"));
    EXPECT_EQ(sheet.cell(2).character, QString(QChar(0xC8)));
    sheet.setZero();
    EXPECT_EQ(sheet.cell(3).code, QStringLiteral("00"));
    EXPECT_TRUE(sheet.cell(3).character.isEmpty()) << "00セット leaves the character";
    // Three writes from column 1 leave the current column at 4.
    EXPECT_EQ(sheet.currentColumn(), 4);
    EXPECT_EQ(sheet.dataSize(), 3);
    EXPECT_FALSE(sheet.setCharacter(QChar(0x3042))) << "not a one-byte character";
    EXPECT_EQ(sheet.currentColumn(), 4);

    // kColumns is the last column, 255. Writing there and next() both stay at 255, and previous()
    // at column 1 stays at 1.
    sheet.select(BinaryCodeSheet::kColumns);
    sheet.setValue(0x41);
    EXPECT_EQ(sheet.currentColumn(), 255);
    EXPECT_EQ(sheet.cell(255).code, QStringLiteral("41"));
    sheet.next();
    EXPECT_EQ(sheet.currentColumn(), 255);
    sheet.select(1);
    sheet.previous();
    EXPECT_EQ(sheet.currentColumn(), 1);
}

TEST(BinaryCodeSheet, DataSizeCountsUpToTheFirstEmptyCell)
{
    BinaryCodeSheet sheet;
    sheet.blankAll();
    for (int v : {1, 2, 3})
        sheet.setValue(v);
    sheet.select(5);
    sheet.setValue(5);
    sheet.setValue(6);
    // Cells 1 to 3 are filled and cell 4 is empty, so cells 5 and 6 do not count: the size is 3.
    EXPECT_EQ(sheet.dataSize(), 3);

    sheet.select(2);
    sheet.blankCell();
    EXPECT_EQ(sheet.dataSize(), 1);
    EXPECT_TRUE(sheet.cell(2).character.isEmpty());
}

TEST(BinaryCodeSheet, SendsEveryByteValueAsOneByte)
{
    BinaryCodeSheet sheet;
    sheet.blankAll();
    // Values 0x80 to 0x147, masked to 0x80 to 0xFF and then 0x00 to 0x47. Each must go out as
    // exactly one byte.
    for (int v = 0x80; v < 0x80 + 200; ++v)
        sheet.setValue(v & 0xFF);
    const auto sent = sheet.sendBytes();
    ASSERT_EQ(sent.bytes.size(), 200);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(static_cast<unsigned char>(sent.bytes[i]), (0x80 + i) & 0xFF);
}

TEST(BinaryCodeSheet, RefusesToSendAnEmptyCellWithinTheDataSize)
{
    BinaryCodeSheet sheet;
    sheet.setDataSize(9);
    const auto sent = sheet.sendBytes();
    // Six cells are filled by default, so with a size of 9, cell 7 is the first empty one. It is
    // reported and nothing is sent.
    EXPECT_EQ(sent.badColumn, 7);
    EXPECT_TRUE(sent.bytes.isEmpty());

    // The size is clamped to the range 0 to 255.
    sheet.setDataSize(300);
    EXPECT_EQ(sheet.dataSize(), 255);
    sheet.setDataSize(-1);
    EXPECT_EQ(sheet.dataSize(), 0);
    EXPECT_TRUE(sheet.sendBytes().bytes.isEmpty());
}

TEST(BinaryCodeSheet, TypedCodesMustBeTwoHexDigits)
{
    struct Case
    {
        const char *typed;
        bool accepted;
        const char *code;
    };
    // Valid codes are two hex digits and are stored in upper case. Empty text is accepted and
    // blanks the cell. A rejected code leaves column 4 at its default "30".
    const Case cases[] = {
        {"7e", true, "7E"},  {"FF", true, "FF"},   {"", true, ""},      {"7", false, "30"},
        {"GG", false, "30"}, {"123", false, "30"}, {" 1", false, "30"}, {"0x", false, "30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        BinaryCodeSheet sheet;
        EXPECT_EQ(sheet.setTypedCode(4, QString::fromLatin1(c.typed)), c.accepted);
        EXPECT_EQ(sheet.cell(4).code, QString::fromLatin1(c.code));
    }
    BinaryCodeSheet sheet;
    sheet.setTypedCode(4, QStringLiteral("41"));
    EXPECT_EQ(sheet.cell(4).character, QStringLiteral("A"));
    // Columns 0 and 256 lie outside 1 to 255 and are refused.
    EXPECT_FALSE(sheet.setTypedCode(0, QStringLiteral("41")));
    EXPECT_FALSE(sheet.setTypedCode(256, QStringLiteral("41")));
}

TEST(BinaryCodeSheet, CodeTableRows)
{
    // Character rows read "decimal: character"; hex rows are two upper-case digits padded with
    // zero.
    EXPECT_EQ(codeTableCharacterText(65), QStringLiteral("65: A"));
    EXPECT_EQ(codeTableHexText(65), QStringLiteral("41"));
    EXPECT_EQ(codeTableHexText(0), QStringLiteral("00"));
    EXPECT_EQ(codeTableHexText(255), QStringLiteral("FF"));
}

} // namespace
} // namespace qx7
