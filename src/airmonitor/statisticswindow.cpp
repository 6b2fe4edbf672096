/*
 * Shows per-channel sweep statistics in a sortable, read-only table inside a tool window and
 * copies them as CSV. setRows keeps the rows in m_rows and fills the table, tagging each channel
 * cell with the row's index there; csvText follows the table's current order through that tag. The
 * Copy button, the window-wide Copy shortcut and the table's event filter all end in copyCsv,
 * which puts the text on the clipboard as plain text and as text/csv.
 */
#include "statisticswindow.h"

#include "airmonitor/objectnames.h"

#include "link/uitext.h"

#include "graphfile.h"
#include "texts.h"

#include "widgets/controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qx7 {

namespace {
enum Column { kChannel, kFrequency, kMin, kMean, kMax, kOccupancy, kSweeps, kColumns };
constexpr QSize kInitialSize(560, 480);
constexpr int kRowPadding = 6;

// The table takes ownership once setItem gets the item; an empty QVariant leaves the cell blank,
// so a channel without statistics shows no numbers.
QTableWidgetItem *numberItem(const QVariant &value)
{
    auto *item = new QTableWidgetItem;
    // A number, not its text: sorting is by value.
    item->setData(Qt::DisplayRole, value);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Rounds to one decimal: 12.345 gives 123.45, rounded 123, so 12.3.
double tenths(double value)
{
    return std::round(value * 10) / 10;
}
} // namespace

StatisticsWindow::StatisticsWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(airmonitornames::kStatisticsWindow);
    setWindowTitle(uiText(airmonitortexts::kStatisticsCaption));
    m_summary = new QLabel;
    m_table = named(new QTableWidget(0, kColumns), airmonitornames::kStatisticsTable);
    m_table->setHorizontalHeaderLabels(
        {uiText(airmonitortexts::kStatisticsChannel), uiText(airmonitortexts::kStatisticsFrequency),
         uiText(airmonitortexts::kStatisticsMin), uiText(airmonitortexts::kStatisticsMean),
         uiText(airmonitortexts::kStatisticsMax), uiText(airmonitortexts::kStatisticsOccupancy),
         uiText(airmonitortexts::kStatisticsSweeps)});
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + kRowPadding);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSortingEnabled(true);
    // Initial order is by channel, rising; the user may click a heading to change it.
    m_table->sortByColumn(kChannel, Qt::AscendingOrder);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->installEventFilter(this);

    QPushButton *copy =
        pushButton(airmonitornames::kStatisticsCopyButton, airmonitortexts::kStatisticsCopy,
                   airmonitortexts::kStatisticsCopyHint);
    QPushButton *close =
        pushButton(airmonitornames::kStatisticsCloseButton, airmonitortexts::kStatisticsClose);
    connect(copy, &QPushButton::clicked, this, &StatisticsWindow::copyCsv);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A Copy shortcut for the whole window, so it works while focus is on a button too.
    auto *copyKey = new QAction(this);
    copyKey->setShortcut(QKeySequence::Copy);
    connect(copyKey, &QAction::triggered, this, &StatisticsWindow::copyCsv);
    addAction(copyKey);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_summary, 1);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    // Every column in view at once: the headings are wider than any value under them.
    int tableWidth = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < kColumns; ++column)
        tableWidth += m_table->horizontalHeader()->sectionSizeHint(column);
    const QMargins margins = layout->contentsMargins();
    resize(std::max(kInitialSize.width(), tableWidth + margins.left() + margins.right()),
           kInitialSize.height());
}

bool StatisticsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The table would copy the one cell it is on: Ctrl+C is the whole table's here.
    if (watched == m_table &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        if (event->type() == QEvent::KeyPress)
            copyCsv();
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StatisticsWindow::setRows(const QList<Row> &rows, double threshold)
{
    m_rows = rows;
    int sweeps = 0;
    // Filled unsorted: with sorting on, each new item would move its row while the row is
    // still being filled.
    m_table->setSortingEnabled(false);
    // Shrinks or grows to the new count; the items set below replace any left from the last call.
    m_table->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        auto *channel = numberItem(r.channel);
        // The row's index in m_rows rides on the channel cell, since sorting moves table rows away
        // from it.
        channel->setData(Qt::UserRole, i);
        m_table->setItem(i, kChannel, channel);
        m_table->setItem(i, kFrequency, new QTableWidgetItem(r.frequency));
        const std::optional<ChannelSummary> &s = r.summary;
        m_table->setItem(i, kMin, numberItem(s ? QVariant(s->min) : QVariant()));
        m_table->setItem(i, kMean, numberItem(s ? QVariant(tenths(s->mean)) : QVariant()));
        m_table->setItem(i, kMax, numberItem(s ? QVariant(s->max) : QVariant()));
        // Occupancy is a fraction shown as a percent: 0.4567 gives 45.67, shown as 45.7.
        m_table->setItem(i, kOccupancy,
                         numberItem(s ? QVariant(tenths(s->occupancy * 100)) : QVariant()));
        // Sweeps shows 0 rather than blank for a channel without statistics.
        m_table->setItem(i, kSweeps, numberItem(s ? s->sweeps : 0));
        sweeps = std::max(sweeps, s ? s->sweeps : 0);
    }
    m_table->setSortingEnabled(true);
    // The summary reports the threshold and the most sweeps any channel had.
    m_summary->setText(uiText(airmonitortexts::kStatisticsSummary)
                           .arg(airlevel::levelText(threshold))
                           .arg(sweeps));
}

QString StatisticsWindow::csvText() const
{
    QString text = graphfile::csvRow(
        QStringList{QStringLiteral("Channel"), QStringLiteral("Frequency [MHz]")} +
        ChannelStatistics::csvHeader());
    for (int shown = 0; shown < m_table->rowCount(); ++shown) {
        // Maps the shown row to the stored row through the tag, so the CSV lists channels in the
        // order currently on screen.
        const int i = m_table->item(shown, kChannel)->data(Qt::UserRole).toInt();
        const Row &r = m_rows.at(i);
        text += graphfile::csvRow(QStringList{QString::number(r.channel), r.frequency} +
                                  ChannelStatistics::csvFields(r.summary));
    }
    return text;
}

void StatisticsWindow::copyCsv() const
{
    const QString text = csvText();
    auto *mime = new QMimeData;
    mime->setText(text);
    // Both plain text and text/csv in UTF-8; the clipboard takes ownership of mime.
    mime->setData(QStringLiteral("text/csv"), text.toUtf8());
    QApplication::clipboard()->setMimeData(mime);
}

} // namespace qx7
