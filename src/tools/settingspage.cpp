/*
 * Lays out the settings-retrieval page: three buttons above a read-only 19-by-2 table with one
 * column per station. The read buttons only re-emit sourceRequested and destinationRequested.
 * Rendered cells come back through showSettings into column 1 (source) or 2 (destination). Public
 * row and column numbers start at 1 and are turned into the table's 0-based indexes. Clicking a
 * cell copies its text into the grid's tooltip and emits cellChosen.
 */
#include "settingspage.h"

#include "texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx7 {

namespace {

// The grid's own header row and column are the table's headers, so the visible rows
// 1..19 and columns 1..2 are table rows 0..18 and columns 0..1.
constexpr int kDataRows = kSettingsRowCount - 1;
// Width in pixels of the vertical header, which shows the parameter names.
constexpr int kHeaderColumnWidth = 200;
// clearAll blanks rows 1..18 of both columns; row 19 keeps its text.
constexpr int kLastClearedRow = 18;

} // namespace

SettingsPage::SettingsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsPage"));

    auto *source = new QPushButton(QString::fromUtf8(toolstexts::kReadSource), this);
    source->setObjectName(QStringLiteral("ReadSourceButton"));
    source->setToolTip(QString::fromUtf8(toolstexts::kReadSourceHint));
    connect(source, &QPushButton::clicked, this, &SettingsPage::sourceRequested);

    auto *destination = new QPushButton(QString::fromUtf8(toolstexts::kReadDestination), this);
    destination->setObjectName(QStringLiteral("ReadDestinationButton"));
    destination->setToolTip(QString::fromUtf8(toolstexts::kReadDestinationHint));
    connect(destination, &QPushButton::clicked, this, &SettingsPage::destinationRequested);

    auto *clear = new QPushButton(QString::fromUtf8(toolstexts::kClearAll), this);
    clear->setObjectName(QStringLiteral("ClearAllButton"));
    connect(clear, &QPushButton::clicked, this, &SettingsPage::clearAll);

    // Every one of the 19 data rows has two columns, source and destination.
    m_grid = new QTableWidget(kDataRows, 2, this);
    m_grid->setObjectName(QStringLiteral("SettingsGrid"));
    m_grid->setToolTip(QString::fromUtf8(toolstexts::kSettingsGridHint));
    // Cells only ever change through showSettings and clearAll.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalHeaderLabels({QString::fromUtf8(toolstexts::kSourceColumnHeader),
                                       QString::fromUtf8(toolstexts::kDestinationColumnHeader)});
    // The 17 row headers are padded with empty strings up to 19, so rows 18 and 19 have blank
    // headers.
    QStringList rowHeaders;
    for (const char *header : toolstexts::kSettingsRowHeaders)
        rowHeaders << QString::fromUtf8(header);
    while (rowHeaders.size() < kDataRows)
        rowHeaders << QString();
    m_grid->setVerticalHeaderLabels(rowHeaders);
    m_grid->verticalHeader()->setFixedWidth(kHeaderColumnWidth);
    m_grid->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Rows are the font's height plus 6 pixels, so they follow the font in use.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Every cell gets an item up front, so later item() calls on rows 1..19 and columns 1..2 never
    // return null.
    for (int r = 0; r < kDataRows; ++r) {
        for (int c = 0; c < 2; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem);
    }
    // The text goes into the whole grid's tooltip, so hovering anywhere over the grid shows the
    // last clicked value.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int r, int c) {
        const QString text = m_grid->item(r, c)->text();
        m_grid->setToolTip(text);
        emit cellChosen(text);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(source);
    buttons->addWidget(destination);
    buttons->addStretch();
    buttons->addWidget(clear);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid);
}

QString SettingsPage::cellText(int row, int column) const
{
    // Row 1, column 1 maps to item(0, 0). Indexes outside the table give no item and an empty
    // string.
    const QTableWidgetItem *item = m_grid->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

QString SettingsPage::rowHeader(int row) const
{
    const QTableWidgetItem *item = m_grid->verticalHeaderItem(row - 1);
    return item ? item->text() : QString();
}

void SettingsPage::showSettings(int column, const SettingsDumpCells &cells)
{
    // Any column other than 1 or 2 writes nothing.
    if (column != kSourceColumn && column != kDestinationColumn)
        return;
    for (const auto &cell : cells.cells) {
        // Rows outside 1..19 are skipped, so a row number out of range cannot reach a missing
        // item.
        if (cell.row >= 1 && cell.row <= kDataRows)
            m_grid->item(cell.row - 1, column - 1)->setText(cell.text);
    }
}

void SettingsPage::clearAll()
{
    // Loops over rows 1..18, and the body turns each into a 0-based index.
    for (int r = 1; r <= kLastClearedRow; ++r) {
        for (int c = 0; c < 2; ++c)
            m_grid->item(r - 1, c)->setText(QString());
    }
}

} // namespace qx7
