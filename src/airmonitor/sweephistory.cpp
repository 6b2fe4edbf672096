/*
 * Keeps the last sweeps in a ring of fixed size. nextRow advances m_newest modulo the capacity
 * and, once the ring is full, reuses the oldest slot. row maps an age back to a slot. setCapacity
 * rebuilds the vector, keeping the newest rows.
 */
#include "sweephistory.h"

#include <algorithm>

namespace qx7 {

std::optional<int> SweepRow::level(int channel) const
{
    if (channel < firstCh || channel > lastCh)
        return std::nullopt;
    // Indexing is in bounds: nextRow clamped firstCh to at least 0 and lastCh to at most
    // kChannelSlots - 1. A reused slot may keep old levels outside its range, but the range check
    // above hides them.
    return levels[channel];
}

SweepHistory::SweepHistory(int capacity)
    : m_rows(std::clamp(capacity, kMinRows, kMaxRows))
{}

void SweepHistory::setCapacity(int rows)
{
    rows = std::clamp(rows, kMinRows, kMaxRows);
    if (rows == capacity())
        return;
    std::vector<SweepRow> kept(rows);
    const int count = std::min(m_count, rows);
    // Oldest first, so that the newest ends up where m_newest points.
    for (int i = 0; i < count; ++i)
        kept[i] = row(count - 1 - i);
    m_rows = std::move(kept);
    m_count = count;
    // Example: 50 rows held and a new capacity of 20. The newest 20 are copied, row(19) into
    // kept[0] through row(0) into kept[19], so m_newest becomes 19.
    m_newest = count - 1;
}

SweepRow &SweepHistory::nextRow(const QDateTime &time, int firstCh, int lastCh)
{
    // Starting from -1, the first row after a clear lands in slot 0.
    m_newest = (m_newest + 1) % capacity();
    m_count = std::min(m_count + 1, capacity());
    ++m_added;
    SweepRow &row = m_rows[m_newest];
    row.time = time;
    row.firstCh = std::max(firstCh, 0);
    row.lastCh = std::min(lastCh, airlevel::kChannelSlots - 1);
    return row;
}

const SweepRow &SweepHistory::row(int age) const
{
    Q_ASSERT(age >= 0 && age < m_count);
    // Adding the capacity keeps the index non-negative. With capacity 200, m_newest 3 and age 5,
    // the slot is (3 - 5 + 200) % 200 = 198.
    return m_rows[(m_newest - age + capacity()) % capacity()];
}

void SweepHistory::clear()
{
    // The rows themselves are not erased. A count of 0 makes them unreachable, and the next
    // nextRow starts again at slot 0.
    m_newest = -1;
    m_count = 0;
    m_added = 0;
}

} // namespace qx7
