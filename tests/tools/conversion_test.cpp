/*
 * Checks the two conversion helpers: binaryDisplayText writes a value as 32 binary digits in
 * groups of four, with a space at each end, and clampConversionValue holds a value between 0 and
 * 268435455.
 */
#include "tools/conversion.h"

#include <gtest/gtest.h>

namespace qx7 {
namespace {

TEST(Conversion, BinaryDisplay)
{
    EXPECT_EQ(binaryDisplayText(0), QStringLiteral(" 0000 0000 0000 0000 0000 0000 0000 0000 "));
    EXPECT_EQ(binaryDisplayText(10), QStringLiteral(" 0000 0000 0000 0000 0000 0000 0000 1010 "));
    EXPECT_EQ(binaryDisplayText(0xFFFFFFF),
              QStringLiteral(" 0000 1111 1111 1111 1111 1111 1111 1111 "));
    EXPECT_EQ(binaryDisplayText(0x80000001u),
              QStringLiteral(" 1000 0000 0000 0000 0000 0000 0000 0001 "));
}

TEST(Conversion, ValuesAreHeldWithinTheLimits)
{
    EXPECT_EQ(clampConversionValue(-5), 0);
    // 268435455 is 0xFFFFFFF, the largest 28-bit value, so 268435456 is one past the limit.
    EXPECT_EQ(clampConversionValue(268435456), 268435455);
    EXPECT_EQ(clampConversionValue(999999999), 268435455);
    EXPECT_EQ(clampConversionValue(12345), 12345);
}

} // namespace
} // namespace qx7
