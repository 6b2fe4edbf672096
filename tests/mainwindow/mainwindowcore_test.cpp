/*
 * Unit-tests pure helpers: ModelChoice::forEntry, which derives the link kind, the caption and the
 * extra command buttons from a model-list entry, plus the pin-control packet and the formatting of
 * reply lines.
 */
#include "link/pincontrol.h"
#include "mainwindow/modelchoice.h"

#include <gtest/gtest.h>

using namespace qx7;

TEST(ModelChoice, LinkKindCaptionAndExtraButtonsFollowTheEntryText)
{
    struct Case
    {
        const char *entry;
        const char *linkKind;
        const char *caption;
        bool extra;
    };
    // Entries containing LAN get TCP/IP and a caption ending in "( Uses TCP/IP )". Only the 1216
    // and 1252 MHz entries get the extra buttons.
    const Case cases[] = {
        {"QX7-LAN    429MHz", "TCP/IP", "Cap for QX7-LAN    429MHz ( Uses TCP/IP )", false},
        {"QX7R-USB   434MHz", "Normal", "Cap for QX7R-USB   434MHz", false},
        {"QX7-KTB   1252MHz", "Normal", "Cap for QX7-KTB   1252MHz", true},
        {"QX7R-LAN  1216MHz", "TCP/IP", "Cap for QX7R-LAN  1216MHz ( Uses TCP/IP )", true},
        // The tests are plain case-sensitive substring tests.
        {"my lan model", "Normal", "Cap for my lan model", false},
    };
    for (const Case &c : cases) {
        const ModelChoice choice = ModelChoice::forEntry("Cap", QString::fromLatin1(c.entry));
        EXPECT_EQ(choice.linkKind, QString::fromLatin1(c.linkKind)) << c.entry;
        EXPECT_EQ(choice.caption, QString::fromLatin1(c.caption)) << c.entry;
        EXPECT_EQ(choice.extraCommandButtons, c.extra) << c.entry;
    }
}

TEST(PinControl, PacketCarriesThePinInBitOne)
{
    // The on and off packets differ only in their sixth byte, 02 against 00.
    EXPECT_EQ(PinControlPacket(true), QByteArray::fromHex("1B0200000002000000"));
    EXPECT_EQ(PinControlPacket(false), QByteArray::fromHex("1B0200000000000000"));
}

TEST(PinControl, ReplyLinesShowHexAndDecimalAndZeroBeyondTheData)
{
    // Two bytes padded to a count of three, so the missing third byte shows as "00  0". A count of
    // zero with no data gives no lines.
    EXPECT_EQ(deviceReplyLines(QByteArray::fromHex("1BFF"), 3),
              (QStringList{"1B  27", "FF  255", "00  0"}));
    EXPECT_TRUE(deviceReplyLines({}, 0).isEmpty());
}
