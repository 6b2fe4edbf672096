/*
 * Checks the helpers that build outgoing command text and interpret response text. They cover hex
 * formatting, command and data framing with route suffixes, the response-code table, option-row
 * lookup, value parsing with status text, and conversion of typed text to one byte per character.
 * Each check compares a built value with literal expected bytes, so no port or parser is involved.
 */
#include "link/protocol.h"

#include <gtest/gtest.h>

using namespace qx7;

TEST(Protocol, FormatsEveryCommandForm)
{
    struct Case
    {
        QByteArray built;
        QByteArray expected;
    };
    // hexByte gives at least two uppercase digits and never truncates, so 256 becomes "100", and
    // hexWord pads to four. In dataCommand the count covers only the data, so "hi" gives "02". In
    // remoteCommand it covers the inner command plus "/W" when the flag is set, so "@CH0B/W" is 7
    // characters and gives "07"; the route suffix follows uncounted.
    const Case cases[] = {
        {hexByte(0), "00"},
        {hexByte(10), "0A"},
        {hexByte(255), "FF"},
        {hexByte(256), "100"},
        {hexWord(256), "0100"},
        {command("CH"), "@CH"},
        {command("MD", "CD"), "@MDCD"},
        {command("MD", " TX"), "@MD TX"},
        {commandByte("CH", 10), "@CH0A"},
        {commandByte("EI", 1), "@EI01"},
        {command("RT", "01,02,05"), "@RT01,02,05"},
        {userIdWrite(0, "1A2B"), "@UI0000,1A2B"},
        {addressedCommand("CR", "", "01,05"), "@CR/01,05"},
        {addressedCommand("CK", "Q", "05"), "@CK/Q05"},
        {packetEcho("ABC"), "@CPABC"},
        {packetEcho("FFxyz", "01,05"), "@CPFFxyz/01,05"},
        {dataCommand("PPPPPPPPPP"), "@DT0APPPPPPPPPP"},
        {dataCommand(""), "@DT00"},
        {dataCommand("hi", routeSuffix(RouteOption::Relay, "01,02,05")), "@DT02hi/R01,02,05"},
        {dataCommand("x", routeSuffix(RouteOption::Ack, "07")), "@DT01x/A07"},
        {remoteCommand("@CT0A", RouteOption::Command, "05"), "@DT05@CT0A/C05"},
        {remoteCommand("@SR", RouteOption::Command, "01,05"), "@DT03@SR/C01,05"},
        {remoteCommand("@CH0B", RouteOption::Flood, "01,05"), "@DT05@CH0B/F01,05"},
        {remoteCommand("@CH0B", RouteOption::Flood, "01,05", true), "@DT07@CH0B/W/F01,05"},
        {remoteCommand("@CH0B", RouteOption::Command, "05", true), "@DT07@CH0B/W/C05"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.built, c.expected);
    }
}

TEST(Protocol, DataCommandCountsBinaryBytesAndRefusesOverlongData)
{
    const QByteArray binary("\x00\x2A\x0D\x0A\xFF", 5);
    EXPECT_EQ(dataCommand(binary), QByteArray("@DT05") + binary);
    // 255 bytes is the longest payload, counted as FF; 256 would not fit two hex digits, and the
    // empty result marks the refusal.
    EXPECT_EQ(dataCommand(QByteArray(255, 'a')).left(5), "@DTFF");
    EXPECT_TRUE(dataCommand(QByteArray(256, 'a')).isEmpty());
}

TEST(Protocol, ResponseCodeTable)
{
    // 39 codes, each found at its own index. Lookup is exact and case-sensitive, so lowercase,
    // short, long, empty and NUL input all give kUnknownCode.
    ASSERT_EQ(kResponseCodes.size(), 39u);
    for (int i = 0; i < kResponseCodeCount; ++i) {
        EXPECT_EQ(codeIndex(kResponseCodes[i]), i) << kResponseCodes[i];
    }
    EXPECT_EQ(codeIndex("DS"), 0);
    EXPECT_EQ(codeIndex("UI"), 4);
    EXPECT_EQ(codeIndex("CH"), 10);
    EXPECT_EQ(codeIndex("RT"), 24);
    EXPECT_EQ(codeIndex("EC"), 38);
    for (QByteArrayView unknown : {"XY", "ch", "C", "CHX", "", "\0\0"}) {
        EXPECT_EQ(codeIndex(unknown), kUnknownCode);
    }
}

TEST(Protocol, OptionIndexMatchesRowsExactly)
{
    struct Case
    {
        const char *code;
        const char *value;
        int index;
    };
    // A value must match one of that code's own rows exactly and case-sensitively. A value valid
    // only for another code, or any value for a code without options such as VR, SN or CH, gives
    // 255.
    const Case cases[] = {
        {"MD", "CD", 0},   {"MD", "TX", 1}, {"MD", "BI", 2},   {"MD", "tx", 255}, {"MD", "T", 255},
        {"PB", "NO", 0},   {"PB", "EV", 1}, {"PB", "OD", 2},   {"CT", "ON", 0},   {"CT", "OF", 1},
        {"CT", "BI", 255}, {"RM", "CD", 0}, {"RM", "TX", 1},   {"RM", "BI", 255}, {"CS", "EN", 0},
        {"CS", "DI", 1},   {"RT", "NA", 0}, {"RT", "01", 255}, {"RI", "ON", 0},   {"SI", "OF", 1},
        {"RR", "ON", 0},   {"EC", "OF", 1}, {"VR", "12", 255}, {"SN", "", 255},   {"CH", "CD", 255},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OptionIndex(c.code, c.value), c.index) << c.code << "=" << c.value;
    }
}

TEST(Protocol, ParseValueGivesHandlerValueAndStatusText)
{
    struct Case
    {
        const char *code;
        const char *value;
        bool ok;
        int result;
        const char *status;
    };
    // Numeric codes read hex in either case and echo the digits with their decimal value, while
    // option codes give the row index and echo only the text. An unknown code such as XY is read
    // as hex, and a failed parse leaves the status text empty.
    const Case cases[] = {
        {"CH", "0A", true, 10, "Value > 0Ah ( 10 )"},
        {"CH", "1F", true, 31, "Value > 1Fh ( 31 )"},
        {"CH", "ff", true, 255, "Value > ffh ( 255 )"},
        {"UI", "0100", true, 256, "Value > 0100h ( 256 )"},
        {"DR", "00", true, 0, "Value > 00h ( 0 )"},
        {"MD", "TX", true, 1, "Value > TX"},
        {"MD", "tx", true, 255, "Value > tx"},
        {"VR", "12", true, 255, "Value > 12"},
        {"RT", "01", true, 255, "Value > 01"},
        {"CH", "ZZ", false, 0, ""},
        {"CH", "0G", false, 0, ""},
        {"CH", " 1", false, 0, ""},
        {"XY", "12", true, 18, "Value > 12h ( 18 )"},
    };
    for (const Case &c : cases) {
        const ParsedValue parsed = ParseValue(c.code, c.value);
        EXPECT_EQ(parsed.ok, c.ok) << c.code << "=" << c.value;
        if (c.ok) {
            EXPECT_EQ(parsed.value, c.result) << c.code << "=" << c.value;
        }
        EXPECT_EQ(parsed.statusText, QString::fromLatin1(c.status));
    }
    EXPECT_EQ(responseStatusText("CH"), QStringLiteral("Response > CH"));
}

TEST(Protocol, TypedTextGoesOutOneByteACharacterOrNotAtAll)
{
    struct Case
    {
        QString typed;
        std::optional<QByteArray> wire;
    };
    const Case cases[] = {
        {QStringLiteral("@VR"), QByteArray("@VR")},
        {QString(), QByteArray()},
        // Latin-1 keeps its code; half-width katakana take their Shift_JIS byte.
        {QString::fromUtf8("\xC3\xA9\xC3\xBF"), QByteArray("\xE9\xFF")},
        {QString::fromUtf8("@DT02｡ﾟ"), QByteArray("@DT02\xA1\xDF")},
        {QString::fromUtf8("ｱｲ"), QByteArray("\xB1\xB2")},
        // No character without a one-byte form may turn into a "?" on the wire.
        {QString::fromUtf8("@DTデータ"), std::nullopt},
        {QString::fromUtf8("A€"), std::nullopt},
        {QString::fromUtf8("\xEF\xBD\xA0"), std::nullopt}, // U+FF60, just below the katakana
        {QString::fromUtf8("\xEF\xBE\xA0"), std::nullopt}, // U+FFA0, just above them
    };
    // typedWireBytes is all or nothing: one unmappable character makes the whole result nullopt,
    // while empty text gives empty bytes.
    for (const Case &c : cases)
        EXPECT_EQ(typedWireBytes(c.typed), c.wire) << c.typed.toStdString();
    EXPECT_EQ(wireByte(QChar(u'?')), '?');
    // wireByte maps one character and has no value for a character outside the one-byte set.
    EXPECT_FALSE(wireByte(QChar(0x3042)).has_value());
}
