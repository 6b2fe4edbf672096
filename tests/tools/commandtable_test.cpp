/*
 * GoogleTest cases for the command table. They check every parameter button's tag, row label,
 * caption and hint in panel order, the tags that have no command, the buttons shown only for the
 * high band, and the fixed lists of read and init commands.
 */
#include "tools/commandtable.h"

#include <QString>

#include <gtest/gtest.h>

#include <set>

namespace qx7 {
namespace {

TEST(CommandTable, EveryButtonHasItsCommandAndRow)
{
    struct Case
    {
        int tag;
        const char *row;
        const char *command;
    };
    // Listed in panel order, which is not tag order.
    const Case cases[] = {
        {7, "RSSI", "@RA"},    {8, "RSSI", "@CS"},    {1, "ﾘﾝｸ", "@UI"},     {2, "ﾘﾝｸ", "@GI"},
        {3, "ﾘﾝｸ", "@EI"},     {4, "ﾘﾝｸ", "@DI"},     {5, "ﾘﾝｸ", "@RT"},     {6, "ﾘﾝｸ", "@CH"},
        {14, "ｼﾘｱﾙ", "@BR"},   {15, "ｼﾘｱﾙ", "@PB"},   {16, "ｼﾘｱﾙ", "@SB"},   {11, "ﾓｰﾄﾞ", "@MD"},
        {12, "ﾓｰﾄﾞ", "@RM"},   {13, "ﾓｰﾄﾞ", "@RI"},   {24, "ﾓｰﾄﾞ", "@SI"},   {25, "ﾓｰﾄﾞ", "@RR"},
        {17, "その他", "@TB"}, {18, "その他", "@TC"}, {19, "その他", "@CT"}, {20, "その他", "@SN"},
        {21, "その他", "@VR"}, {22, "CPU", "@SR"},    {23, "CPU", "@IZ"},
    };
    const auto buttons = parameterButtons();
    ASSERT_EQ(buttons.size(), std::size(cases));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(cases[i].command);
        EXPECT_EQ(buttons[i].tag, cases[i].tag) << "panel order";
        EXPECT_STREQ(buttons[i].rowLabel, cases[i].row);
        EXPECT_EQ(commandForTag(cases[i].tag), QByteArray(cases[i].command));
        // A caption is its command without the leading '@'.
        EXPECT_EQ(QByteArray("@") + buttons[i].caption, QByteArray(cases[i].command));
        EXPECT_FALSE(QString::fromUtf8(buttons[i].hint).isEmpty());
    }
    // Tags in the gap, 9 and 10, and tags out of range map to an empty command.
    for (int unused : {0, 9, 10, 26, -1})
        EXPECT_TRUE(commandForTag(unused).isEmpty()) << unused;
}

TEST(CommandTable, HighBandButtonsFollowTheModelName)
{
    EXPECT_TRUE(isHighBandOnly(24));
    EXPECT_TRUE(isHighBandOnly(25));
    EXPECT_FALSE(isHighBandOnly(23));
    // High-band buttons are offered for the 1216 and 1252 MHz names shown, not for 429 or 434 MHz,
    // and not for an empty name.
    EXPECT_TRUE(modelOffersHighBandButtons(QStringLiteral("QX7-KTA   1216MHz")));
    EXPECT_TRUE(modelOffersHighBandButtons(QStringLiteral("QX7R-USB  1252MHz")));
    EXPECT_FALSE(modelOffersHighBandButtons(QStringLiteral("QX7-KTA    429MHz")));
    EXPECT_FALSE(modelOffersHighBandButtons(QStringLiteral("QX7-USB    434MHz")));
    EXPECT_FALSE(modelOffersHighBandButtons(QString()));
}

TEST(CommandTable, CompoundCommands)
{
    EXPECT_EQ(linkParameterReadCommands(),
              (QList<QByteArray>{"@UI", "@GI", "@EI", "@DI", "@RT", "@CH"}));

    // Only the last init command varies: the lowest channel as two digits, for example 7 gives
    // "@CH07".
    for (auto [lowest, last] : {std::pair{7, "@CH07"}, {0, "@CH00"}, {2, "@CH02"}}) {
        const QList<QByteArray> init = linkParameterInitCommands(lowest);
        ASSERT_EQ(init.size(), 6);
        EXPECT_EQ(init[0], "@RTNA");
        EXPECT_EQ(init[1], "@EI01");
        EXPECT_EQ(init[2], "@UI0000,A55A");
        EXPECT_EQ(init[3], "@GI00");
        EXPECT_EQ(init[4], "@DI01");
        EXPECT_EQ(init[5], QByteArray(last));
    }
    // true gives "@CTON" and false gives "@CTOF".
    EXPECT_EQ(testDataCommand(true), "@CTON");
    EXPECT_EQ(testDataCommand(false), "@CTOF");
}

} // namespace
} // namespace qx7
