#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <vector>

namespace qx7 {

/// Received characters waiting for the parser, filled by the receive path and drained by the
/// idle pass. Both run on the UI thread.
///
/// The buffer holds the largest read the port delivers at once plus everything a module at
/// 921 600 bit/s sends during a long pause between two idle passes, with room to spare. Its
/// writer checks room() and holds back what does not fit; a character offered to a full
/// buffer is refused (and counted), never written over an unread one.
class RingBuf
{
public:
    static constexpr int kCells = 32768;
    /// Cells that ClearRingBuf fills with "0"; the last cell keeps what it held.
    static constexpr int kFilledCells = kCells - 1;

    RingBuf() { ClearRingBuf(); }

    /// Empties the buffer: positions and count 0, the first kFilledCells cells set to "0".
    void ClearRingBuf();

    /// Stores one byte; false (and the byte dropped) when the buffer is full.
    bool put(quint8 byte);
    /// Stores bytes in order until the buffer is full; returns how many were stored.
    qsizetype put(QByteArrayView bytes);

    /// Takes the oldest unread byte, or returns -1 when empty.
    int take()
    {
        if (m_count == 0) {
            return -1;
        }
        const int value = m_cells[std::size_t(m_readPos)];
        m_readPos = m_readPos + 1 == kCells ? 0 : m_readPos + 1;
        --m_count;
        return value;
    }

    bool isEmpty() const { return m_count == 0; }
    bool isFull() const { return m_count == kCells; }
    int count() const { return m_count; }
    int room() const { return kCells - m_count; }
    int readPos() const { return m_readPos; }
    int writePos() const { return m_writePos; }
    quint16 cell(int index) const { return m_cells.at(std::size_t(index)); }
    /// Bytes refused because the buffer was full, since construction.
    quint64 dropped() const { return m_dropped; }

private:
    std::vector<quint16> m_cells = std::vector<quint16>(kCells);
    int m_readPos = 0;
    int m_writePos = 0;
    int m_count = 0;
    quint64 m_dropped = 0;
    bool m_overflowing = false;
};

} // namespace qx7
