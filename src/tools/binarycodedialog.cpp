/*
 * A non-modal dialog for entering up to kColumns bytes by code. A two-row grid shows each column's
 * character and code, and a BinaryCodeSheet holds the cells, the current column and the data size.
 * Values reach the sheet from the keypad entry (hex or decimal), from the quick-character buttons,
 * from double-clicking a row of the 256-row code table, or from typing in a code cell. Handlers
 * that change the sheet redraw it through showSheet, which sets the widgets under the m_updating
 * flag so that the grid's own change signals are not fed back into the sheet. sendData asks the
 * sheet for the bytes and emits them, or moves to the column the sheet reports as bad.
 */
#include "binarycodedialog.h"

#include "tools/objectnames.h"

#include "hexcelldelegate.h"
#include "keypadwidgets.h"
#include "texts.h"
#include "widgets/onebytevalidator.h"
#include "widgets/warningbeep.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx7 {

namespace {

// Row indices of the byte grid. Grid columns are 0-based, while the sheet's columns are 1-based,
// so each conversion adds or subtracts 1.
constexpr int kCharacterRow = 0;
constexpr int kCodeRow = 1;
// The starting character of each quick box, read by index for each box below kQuickBoxes.
constexpr char kQuickDefaults[] = "@DT/%CRA";

// With autoDefault off, pressing Enter in the dialog does not trigger these buttons as default
// buttons.
QPushButton *button(QWidget *parent, const char *caption, const char *name)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

BinaryCodeDialog::BinaryCodeDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(toolsnames::kBinaryCodeDialog);
    setWindowTitle(QString::fromUtf8(toolstexts::kHexKeyTitle));
    setModal(false);

    // Byte grid: the header row numbers the columns, the header column names the rows.
    m_grid = new QTableWidget(2, BinaryCodeSheet::kColumns, this);
    m_grid->setObjectName(QStringLiteral("ByteGrid"));
    m_grid->setVerticalHeaderLabels(
        {QString::fromUtf8(toolstexts::kCharacterRow), QString::fromUtf8(toolstexts::kCodeRow)});
    QStringList numbers;
    for (int c = 1; c <= BinaryCodeSheet::kColumns; ++c)
        numbers << QString::number(c);
    m_grid->setHorizontalHeaderLabels(numbers);
    m_grid->horizontalHeader()->setDefaultSectionSize(32);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the code row gets the hex delegate; the character-row items are made display-only
    // below.
    m_grid->setItemDelegateForRow(kCodeRow, new HexCellDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->setFixedHeight(100);
    m_grid->setAccessibleName(QString::fromUtf8(toolstexts::kHexKeyTitle));
    for (int c = 0; c < BinaryCodeSheet::kColumns; ++c) {
        auto *character = new QTableWidgetItem;
        // Enabled but not editable: the character row only shows what the sheet derives from the
        // code.
        character->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(kCharacterRow, c, character);
        m_grid->setItem(kCodeRow, c, new QTableWidgetItem);
    }
    // Clicking a cell selects its column in the sheet, converted to 1-based. m_updating keeps
    // showSheet's own setCurrentCell from re-entering, and column -1 (no current cell) is ignored.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int, int column) {
        if (!m_updating && column >= 0)
            selectColumn(column + 1);
    });
    // Fires for any item text change, including the ones showSheet makes; codeTyped sorts those
    // out.
    connect(m_grid, &QTableWidget::cellChanged, this, &BinaryCodeDialog::codeTyped);

    m_dataSize = new QSpinBox(this);
    m_dataSize->setObjectName(QStringLiteral("DataSize"));
    m_dataSize->setRange(0, BinaryCodeSheet::kColumns);
    // The size reaches the sheet only when the user changes it, since showSheet sets the field
    // with m_updating on.
    connect(m_dataSize, &QSpinBox::valueChanged, this, [this](int size) {
        if (!m_updating)
            m_sheet.setDataSize(size);
    });

    // Entry: displays, mode and keys.
    m_hexDisplay = keypad::display(this, "HexDisplay");
    m_decimalDisplay = keypad::display(this, "DecimalDisplay");
    auto *modeBox = new QGroupBox(QString::fromUtf8(toolstexts::kInputMode), this);
    modeBox->setObjectName(QStringLiteral("InputModeGroup"));
    modeBox->setToolTip(QString::fromUtf8(toolstexts::kInputModeHint));
    m_hexMode = new QRadioButton(QString::fromUtf8(toolstexts::kHexLabel), modeBox);
    m_decimalMode = new QRadioButton(QString::fromUtf8(toolstexts::kDecimalLabel), modeBox);
    m_hexMode->setChecked(true);
    auto *modeLayout = new QHBoxLayout(modeBox);
    modeLayout->addWidget(m_hexMode);
    modeLayout->addWidget(m_decimalMode);
    // Only the hex button is watched: the two radio buttons share a parent and are exclusive, so
    // its toggled signal fires on every switch between them.
    connect(m_hexMode, &QRadioButton::toggled, this,
            [this](bool on) { setMode(on ? KeypadEntry::Mode::Hex : KeypadEntry::Mode::Decimal); });

    auto *keys = new QGridLayout;
    // The keys this returns are handed to keypad::showEntry with the displays whenever the entry
    // is redrawn.
    m_letterKeys = keypad::addDigitKeys(this, keys, 0, QString::fromUtf8(toolstexts::kDigitKeyHint),
                                        [this](QChar k) { pressKey(k); });
    auto *clear = button(this, toolstexts::kHexKeyClear, "ClearKey");
    connect(clear, &QPushButton::clicked, this, &BinaryCodeDialog::clearEntry);
    auto *set = button(this, toolstexts::kHexKeySet, "SetKey");
    connect(set, &QPushButton::clicked, this, &BinaryCodeDialog::setEntryValue);
    auto *set00 = button(this, toolstexts::kHexKeySet00, "Set00Key");
    connect(set00, &QPushButton::clicked, this, &BinaryCodeDialog::setZero);
    keys->addWidget(clear, 4, 0, 1, 2);
    keys->addWidget(set, 4, 2, 1, 2);
    keys->addWidget(set00, 5, 0, 1, 4);

    auto *displays = new QGridLayout;
    displays->addWidget(new QLabel(QString::fromUtf8(toolstexts::kHexLabel), this), 0, 0);
    displays->addWidget(m_hexDisplay, 0, 1);
    displays->addWidget(new QLabel(QString::fromUtf8(toolstexts::kDecimalLabel), this), 1, 0);
    displays->addWidget(m_decimalDisplay, 1, 1);
    displays->addWidget(new QLabel(QString::fromUtf8(toolstexts::kDataSize), this), 2, 0);
    displays->addWidget(m_dataSize, 2, 1);

    // Quick characters: a button showing each box's character writes its code.
    auto *quick = new QGridLayout;
    // The same characters as the console's input line: each stands for one byte.
    auto *oneByte = new OneByteValidator(this, true);
    // One validator is shared by all boxes. Together with a maximum length of 1, it leaves each
    // box at most one character, and a rejected key beeps.
    for (int i = 0; i < kQuickBoxes; ++i) {
        auto *box = new QLineEdit(QString(QChar::fromLatin1(kQuickDefaults[i])), this);
        box->setObjectName(QStringLiteral("QuickBox%1").arg(i + 1));
        box->setMaxLength(1);
        box->setValidator(oneByte);
        connect(box, &QLineEdit::inputRejected, this, &warningBeep);
        box->setMaximumWidth(32);
        box->setAlignment(Qt::AlignCenter);
        box->setAccessibleName(QString::fromUtf8(toolstexts::kCharacterRow) + QLatin1Char(' ') +
                               QString::number(i + 1));
        auto *use = new QPushButton(box->text(), this);
        use->setObjectName(QStringLiteral("QuickButton%1").arg(i + 1));
        use->setAutoDefault(false);
        use->setMaximumWidth(32);
        // The button caption follows its box. An emptied box therefore leaves a blank button,
        // which beeps when pressed (see setQuickCharacter).
        connect(box, &QLineEdit::textChanged, use, &QPushButton::setText);
        m_quickBoxes[i] = box;
        m_quickButtons[i] = use;
        // i is captured by value, so each button writes its own box's character.
        connect(use, &QPushButton::clicked, this, [this, i] { setQuickCharacter(i); });
        quick->addWidget(use, 0, i);
        quick->addWidget(box, 1, i);
    }

    // Code table of all 256 byte values.
    m_codeTable = new QTableWidget(256, 2, this);
    m_codeTable->setObjectName(QStringLiteral("CodeTable"));
    m_codeTable->setHorizontalHeaderLabels({QString::fromUtf8(toolstexts::kCodeTableCharacter),
                                            QString::fromUtf8(toolstexts::kCodeTableCode)});
    m_codeTable->verticalHeader()->setVisible(false);
    m_codeTable->setAccessibleName(QString::fromUtf8(toolstexts::kCodeTableCharacter) +
                                   QLatin1Char(' ') +
                                   QString::fromUtf8(toolstexts::kCodeTableCode));
    m_codeTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_codeTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_codeTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row k holds byte value k; setCodeTableRow passes the double-clicked row straight to the
    // sheet as the value.
    for (int k = 0; k < 256; ++k) {
        m_codeTable->setItem(k, 0, new QTableWidgetItem(codeTableCharacterText(k)));
        m_codeTable->setItem(k, 1, new QTableWidgetItem(codeTableHexText(k)));
    }
    connect(m_codeTable, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { setCodeTableRow(row); });

    auto *nextButton = button(this, toolstexts::kNext, "NextButton");
    connect(nextButton, &QPushButton::clicked, this, &BinaryCodeDialog::next);
    auto *previousButton = button(this, toolstexts::kPrevious, "PreviousButton");
    connect(previousButton, &QPushButton::clicked, this, &BinaryCodeDialog::previous);
    auto *blank = button(this, toolstexts::kBlankCell, "BlankCellButton");
    connect(blank, &QPushButton::clicked, this, &BinaryCodeDialog::blankCell);
    auto *blankAllButton = button(this, toolstexts::kBlankAll, "BlankAllButton");
    connect(blankAllButton, &QPushButton::clicked, this, &BinaryCodeDialog::blankAll);
    auto *send = button(this, toolstexts::kSendData, "SendDataButton");
    connect(send, &QPushButton::clicked, this, &BinaryCodeDialog::sendData);
    auto *close = button(this, toolstexts::kClose, "CloseButton");
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *moves = new QHBoxLayout;
    moves->addWidget(previousButton);
    moves->addWidget(nextButton);
    moves->addWidget(blank);
    moves->addWidget(blankAllButton);
    moves->addStretch();
    moves->addWidget(send);
    moves->addWidget(close);

    auto *left = new QVBoxLayout;
    left->addLayout(displays);
    left->addWidget(modeBox);
    left->addLayout(keys);
    left->addLayout(quick);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(m_codeTable, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(moves);
    layout->addLayout(middle);

    // Both must run after all widgets exist, since they fill the grid, size field and keypad
    // displays from the initial state.
    showSheet();
    showEntry();
}

void BinaryCodeDialog::pressKey(QChar key)
{
    m_entry.pressKey(key);
    showEntry();
}

void BinaryCodeDialog::setMode(KeypadEntry::Mode mode)
{
    const bool hex = mode == KeypadEntry::Mode::Hex;
    // Keeps the radio buttons in step when the mode is set other than by clicking them. When they
    // already agree nothing is re-checked, so no extra toggled signal fires.
    if (m_hexMode->isChecked() != hex)
        (hex ? m_hexMode : m_decimalMode)->setChecked(true);
    m_entry.setMode(mode);
    showEntry();
}

void BinaryCodeDialog::selectColumn(int column)
{
    m_sheet.select(column);
    showSheet();
}

void BinaryCodeDialog::clearEntry()
{
    m_entry.clear();
    showEntry();
}

void BinaryCodeDialog::setEntryValue()
{
    // The keypad value goes into the current cell. showEntry is not called here, so the keypad
    // displays are not redrawn at this point.
    m_sheet.setValue(m_entry.value());
    m_entry.restartEntry();
    showSheet();
}

void BinaryCodeDialog::setZero()
{
    m_sheet.setZero();
    m_entry.restartEntry();
    showSheet();
}

void BinaryCodeDialog::setQuickCharacter(int index)
{
    const QString text = m_quickBoxes.at(index)->text();
    // An empty box, or a character the sheet refuses (setCharacter returns false), beeps and
    // leaves the sheet unchanged.
    if (text.isEmpty() || !m_sheet.setCharacter(text.front())) {
        warningBeep();
        return;
    }
    m_entry.restartEntry();
    showSheet();
}

void BinaryCodeDialog::setCodeTableRow(int row)
{
    // Rejects rows outside the 256 byte values.
    if (row < 0 || row > 255)
        return;
    m_sheet.setValue(row);
    m_entry.restartEntry();
    showSheet();
}

void BinaryCodeDialog::next()
{
    m_sheet.next();
    showSheet();
}

void BinaryCodeDialog::previous()
{
    m_sheet.previous();
    showSheet();
}

void BinaryCodeDialog::blankCell()
{
    m_sheet.blankCell();
    showSheet();
}

void BinaryCodeDialog::blankAll()
{
    m_sheet.blankAll();
    showSheet();
}

void BinaryCodeDialog::sendData()
{
    const BinaryCodeSheet::SendResult result = m_sheet.sendBytes();
    // A badColumn of 0 means no bad cell: columns count from 1, so 0 is free for that meaning.
    if (result.badColumn != 0) {
        warningBeep();
        QMessageBox::warning(this, windowTitle(),
                             QString::fromUtf8(toolstexts::kBadCodeCell).arg(result.badColumn));
        // The user is shown the cell; the size they asked for stays until they change it.
        m_sheet.moveTo(result.badColumn);
        showSheet();
        return;
    }
    emit sendRequested(result.bytes);
}

void BinaryCodeDialog::showEvent(QShowEvent *event)
{
    // The keypad entry starts empty each time the dialog is shown; the sheet keeps its cells
    // between showings.
    clearEntry();
    QDialog::showEvent(event);
}

void BinaryCodeDialog::showSheet()
{
    // While set, this flag makes codeTyped, the current-cell handler and the size handler ignore
    // the changes below. Without it, each setText would be sent back through setTypedCode, and
    // setCurrentCell would re-select the column.
    m_updating = true;
    for (int c = 1; c <= BinaryCodeSheet::kColumns; ++c) {
        const BinaryCodeSheet::Cell &cell = m_sheet.cell(c);
        m_grid->item(kCharacterRow, c - 1)->setText(cell.character);
        m_grid->item(kCodeRow, c - 1)->setText(cell.code);
    }
    // The sheet's column is 1-based; the grid's is 0-based.
    m_grid->setCurrentCell(kCodeRow, m_sheet.currentColumn() - 1);
    m_dataSize->setValue(m_sheet.dataSize());
    m_updating = false;
}

void BinaryCodeDialog::showEntry()
{
    keypad::showEntry(m_entry, m_hexDisplay, m_decimalDisplay, m_letterKeys);
}

void BinaryCodeDialog::codeTyped(int row, int column)
{
    if (m_updating || row != kCodeRow)
        return;
    // Grid column 0 is sheet column 1, and the text is trimmed before the sheet checks it.
    if (!m_sheet.setTypedCode(column + 1, m_grid->item(row, column)->text().trimmed()))
        warningBeep();
    // The grid is redrawn even after a rejection, so the cell shows what the sheet holds rather
    // than the text that was typed.
    showSheet();
}

} // namespace qx7
