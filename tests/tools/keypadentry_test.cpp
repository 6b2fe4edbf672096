/*
 * Tests KeypadEntry, which builds a number from key presses in hex or decimal mode, holds it at
 * 255 at most, and shows it both as two hex digits and as decimal. Keys outside the mode are
 * ignored, and the stored entry stays at four characters or fewer.
 */
#include "tools/keypadentry.h"

#include <gtest/gtest.h>

namespace qx7 {
namespace {

using Mode = KeypadEntry::Mode;

TEST(KeypadEntry, KeysBuildTheValueHeldAt255)
{
    struct Case
    {
        Mode mode;
        const char *keys;
        int value;
        const char *hex;
    };
    // Hex 100 is 256, and decimal 256 and 99999999 are also over 255, so all of them read FF;
    // leading zeros, as in 000000001, count for nothing.
    const Case cases[] = {
        {Mode::Hex, "", 0, "00"},
        {Mode::Hex, "00", 0, "00"},
        {Mode::Hex, "7B", 123, "7B"},
        {Mode::Hex, "FF", 255, "FF"},
        {Mode::Hex, "100", 255, "FF"},
        {Mode::Hex, "A", 10, "0A"},
        {Mode::Decimal, "256", 255, "FF"},
        {Mode::Decimal, "255", 255, "FF"},
        {Mode::Decimal, "042", 42, "2A"},
        {Mode::Decimal, "1A2", 12, "0C"}, // no letters in decimal mode
        {Mode::Hex, "1G", 1, "01"},       // not a key of the panel
        {Mode::Decimal, "99999999", 255, "FF"},
        {Mode::Hex, "000000001", 1, "01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mode == Mode::Hex ? "hex " : "decimal ") << c.keys);
        KeypadEntry entry;
        entry.setMode(c.mode);
        for (const char *k = c.keys; *k; ++k)
            entry.pressKey(QChar::fromLatin1(*k));
        EXPECT_EQ(entry.value(), c.value);
        EXPECT_EQ(entry.hexText(), QString::fromLatin1(c.hex));
        EXPECT_EQ(entry.decimalText(), QString::number(c.value));
        EXPECT_LE(entry.entry().size(), 4) << "the entry must not grow without limit";
    }
}

TEST(KeypadEntry, ClearModeChangeAndRestart)
{
    KeypadEntry entry;
    // C is a hex digit; switching to decimal clears both the value and the entry, and in decimal
    // mode pressKey returns false for C.
    entry.pressKey(u'C');
    entry.setMode(Mode::Decimal);
    EXPECT_EQ(entry.value(), 0);
    EXPECT_TRUE(entry.entry().isEmpty());
    EXPECT_FALSE(entry.pressKey(u'C'));

    entry.pressKey(u'4');
    entry.pressKey(u'2');
    // restartEntry keeps 42 shown, but the next key, 7, starts a new number.
    entry.restartEntry();
    EXPECT_EQ(entry.value(), 42) << "the displays keep their value after a cell is set";
    entry.pressKey(u'7');
    EXPECT_EQ(entry.value(), 7) << "the next key starts a new number";

    entry.clear();
    EXPECT_EQ(entry.value(), 0);
    EXPECT_EQ(entry.mode(), Mode::Decimal) << "clearing keeps the mode";
}

} // namespace
} // namespace qx7
