#pragma once

#include "airlevels.h"

#include <QDateTime>

#include <array>
#include <optional>
#include <vector>

namespace qx7 {

/// One completed sweep as it was drawn: when it completed and the level of every channel of
/// its range.
struct SweepRow
{
    QDateTime time;
    int firstCh = 0;
    int lastCh = -1;
    std::array<qint16, airlevel::kChannelSlots> levels{};

    /// The level of a channel, or nothing when the sweep did not measure it.
    std::optional<int> level(int channel) const;
};

/// The last sweeps, newest first, in a ring of a fixed number of rows: however long the air
/// is watched, it holds no more than its capacity and a new sweep costs one row.
class SweepHistory
{
public:
    static constexpr int kMinRows = 20;
    static constexpr int kMaxRows = 1000;
    static constexpr int kDefaultRows = 200;

    explicit SweepHistory(int capacity = kDefaultRows);

    /// Brought into kMinRows..kMaxRows; the newest rows that fit are kept.
    void setCapacity(int rows);
    int capacity() const { return static_cast<int>(m_rows.size()); }
    /// Rows held, at most the capacity.
    int size() const { return m_count; }
    /// Sweeps added since the last clear, also those the ring no longer holds.
    qint64 added() const { return m_added; }

    /// A completed sweep of `firstCh`..`lastCh`; `levelOf` gives each channel's level.
    template <typename LevelOf>
    void add(const QDateTime &time, int firstCh, int lastCh, LevelOf levelOf)
    {
        SweepRow &row = nextRow(time, firstCh, lastCh);
        for (int ch = row.firstCh; ch <= row.lastCh; ++ch)
            row.levels[ch] = static_cast<qint16>(std::clamp(levelOf(ch), -32768, 32767));
    }
    /// The row `age` sweeps back (0: the newest); `age` must be below size().
    const SweepRow &row(int age) const;
    void clear();

private:
    SweepRow &nextRow(const QDateTime &time, int firstCh, int lastCh);

    std::vector<SweepRow> m_rows;
    int m_newest = -1;
    int m_count = 0;
    qint64 m_added = 0;
};

} // namespace qx7
