/*
 * Checks RingBuf's clearing, its order across wrap-around and its behaviour when full. put refuses
 * characters without overwriting, take returns -1 when empty, and dropped counts the refused
 * characters.
 */
#include "link/ringbuf.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace qx7;

TEST(RingBuf, ClearFillsCellsWithCharacterZeroExceptTheLast)
{
    RingBuf ring;
    // Putting and taking through every cell leaves 0xEE in each, so the check after clearing can
    // tell which cells were reset.
    ring.put(QByteArrayView("\x01\x02\x03"));
    for (int i = 0; i < RingBuf::kCells; ++i) {
        ring.put(0xEE);
        ring.take();
    }
    ring.ClearRingBuf();
    EXPECT_EQ(ring.count(), 0);
    EXPECT_EQ(ring.readPos(), 0);
    EXPECT_EQ(ring.writePos(), 0);
    for (int i = 0; i < RingBuf::kFilledCells; ++i) {
        ASSERT_EQ(ring.cell(i), '0') << i;
    }
    // The last cell keeps its old value after clearing.
    EXPECT_EQ(ring.cell(RingBuf::kFilledCells), 0xEE);
    EXPECT_EQ(ring.take(), -1);
}

TEST(RingBuf, KeepsOrderAcrossTheWrapAndKeepsHighBytes)
{
    RingBuf ring;
    int next = 0;
    int expected = 0;
    // Interleave writes and reads so the positions wrap several times.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 5000; ++i) {
            // Each value is masked to one byte, so bytes above 127 must come back from take as the
            // same non-negative int.
            ASSERT_TRUE(ring.put(static_cast<quint8>(next++ & 0xFF)));
        }
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(ring.take(), expected++ & 0xFF);
        }
    }
    EXPECT_TRUE(ring.isEmpty());
}

TEST(RingBuf, FullBufferRefusesNewCharactersAndNeverReadsTwice)
{
    RingBuf ring;
    QByteArray data;
    for (int i = 0; i < RingBuf::kCells + 87; ++i) {
        data.append(static_cast<char>(i % 251));
    }
    // The batch put returns how many characters fit, kCells here, and counts the other 87 as
    // dropped; the read-back shows nothing already stored was overwritten.
    EXPECT_EQ(ring.put(data), RingBuf::kCells);
    EXPECT_TRUE(ring.isFull());
    EXPECT_EQ(ring.count(), RingBuf::kCells);
    EXPECT_EQ(ring.dropped(), 87u);
    EXPECT_EQ(ring.room(), 0);
    EXPECT_FALSE(ring.put(0x41));

    for (int i = 0; i < RingBuf::kCells; ++i) {
        ASSERT_EQ(ring.take(), i % 251) << i;
    }
    EXPECT_EQ(ring.take(), -1);
    EXPECT_EQ(ring.count(), 0);
    // Once drained, the buffer accepts characters again.
    EXPECT_TRUE(ring.put(0x41));
    EXPECT_EQ(ring.take(), 0x41);
}
