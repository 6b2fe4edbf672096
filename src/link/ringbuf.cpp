/*
 * Stores received bytes at the write position, wrapping to cell 0 after the last cell, and refuses
 * any byte once the buffer is full rather than overwriting an unread one; ClearRingBuf returns it
 * to empty.
 */
#include "ringbuf.h"

#include "linklog.h"

#include <algorithm>

namespace qx7 {

void RingBuf::ClearRingBuf()
{
    m_readPos = 0;
    m_writePos = 0;
    m_count = 0;
    std::fill_n(m_cells.begin(), kFilledCells, quint16('0'));
}

bool RingBuf::put(quint8 byte)
{
    // The warning is logged once per run of refused bytes: m_overflowing clears on the next byte
    // stored, so a later overflow warns again.
    if (m_count == kCells) {
        if (!m_overflowing) {
            qCWarning(lcLink) << "receive buffer full: characters refused";
            m_overflowing = true;
        }
        ++m_dropped;
        return false;
    }
    m_overflowing = false;
    m_cells[std::size_t(m_writePos)] = byte;
    m_writePos = m_writePos + 1 == kCells ? 0 : m_writePos + 1;
    ++m_count;
    return true;
}

qsizetype RingBuf::put(QByteArrayView bytes)
{
    qsizetype stored = 0;
    for (char c : bytes) {
        stored += put(static_cast<quint8>(c)) ? 1 : 0;
    }
    return stored;
}

} // namespace qx7
