#pragma once

#include "channelstatistics.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QTableWidget;

namespace qx7 {

/// The per-channel statistics as a table: channel, frequency, minimum, mean, maximum,
/// occupancy and the number of sweeps. Sorted by a click on a column header; copied as CSV
/// in the order shown.
class StatisticsWindow : public QWidget
{
    Q_OBJECT
public:
    struct Row
    {
        int channel = 0;
        QString frequency;
        std::optional<ChannelSummary> summary;
    };

    explicit StatisticsWindow(QWidget *parent = nullptr);

    /// The table's contents, channel by channel, and the threshold the occupancy counts
    /// against; the sort the user chose stays.
    void setRows(const QList<Row> &rows, double threshold);
    /// The table in the order shown: a header row and one row per channel.
    QString csvText() const;
    void copyCsv() const;

    QTableWidget *table() const { return m_table; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<Row> m_rows;
    QLabel *m_summary = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace qx7
