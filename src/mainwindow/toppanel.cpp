/*
 * Builds the panel above the pages from a model list, a port row and a mode row, and re-emits the
 * inner widgets' user actions as the panel's own signals, so owners connect to TopPanel. The grid
 * puts the model list and port row on row 0, the mode row under them spanning columns 0 and 1, and
 * the feature slot beside it in column 2. Mode buttons start disabled and unlit; showMode and
 * setModeButtonsEnabled change them. setWide switches between the compact width given at
 * construction and no limit.
 */
#include "toppanel.h"

#include "widgets/controls.h"

#include "mainwindow/objectnames.h"

#include "link/uitext.h"

#include "texts.h"

#include "widgets/latchbutton.h"
#include "widgets/led.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx7 {

namespace {

// Mode buttons start disabled until setModeButtonsEnabled(true) is called.
LatchButton *modeButton(const char *caption, const char *hint, const QString &name)
{
    auto *b = named(new LatchButton(uiText(caption)), name, hint);
    b->setEnabled(false);
    return b;
}

Led *lamp(const char *caption, const char *hint, const QString &name)
{
    return named(new Led(uiText(caption)), name, hint);
}

} // namespace

TopPanel::TopPanel(int compactWidth, QWidget *parent)
    : QWidget(parent)
    , m_compactWidth(compactWidth)
{
    setObjectName(QStringLiteral("TopPanel"));
    // The compact width is the starting limit; setWide(false) restores this value after
    // setWide(true) lifted it.
    setMaximumWidth(compactWidth);

    m_modelList = new QComboBox;
    m_modelList->setObjectName(mainwindownames::kModelList);
    m_modelList->setPlaceholderText(uiText(mainwindowtexts::kModelPrompt));
    m_modelList->setToolTip(uiText(mainwindowtexts::kModelHint));
    m_modelList->setEnabled(false);
    // Sizes the box for 17 characters whatever its items are, so its width does not change as
    // models are added or when the list is empty.
    m_modelList->setMinimumContentsLength(17);
    m_modelList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_modelList, &QComboBox::activated, this, &TopPanel::modelActivated);
    // The click position arrives in the list's own coordinates and is mapped to screen coordinates
    // before it is emitted, so a receiver can pop a menu up there directly.
    connect(m_modelList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { emit modelMenuRequested(m_modelList->mapToGlobal(pos)); });

    m_portButton = new QPushButton(uiText(mainwindowtexts::kPortButton));
    m_portButton->setObjectName(QStringLiteral("PortButton"));
    m_portButton->setToolTip(uiText(mainwindowtexts::kPortButtonHint));
    connect(m_portButton, &QPushButton::clicked, this, &TopPanel::portClicked);
    m_portSetButton = new QPushButton(uiText(mainwindowtexts::kPortSetButton));
    m_portSetButton->setObjectName(QStringLiteral("PortSetButton"));
    m_portSetButton->setToolTip(uiText(mainwindowtexts::kPortSetHint));
    m_portSetButton->setEnabled(false);
    connect(m_portSetButton, &QPushButton::clicked, this, &TopPanel::portSettingsClicked);
    m_portLed = new Led;
    m_portLed->setObjectName(QStringLiteral("PortLed"));

    m_portPanel = new QWidget;
    m_portPanel->setObjectName(QStringLiteral("PortPanel"));
    auto *portRow = new QHBoxLayout(m_portPanel);
    // Inner rows have no margins, so their widgets line up with the grid cells around them.
    portRow->setContentsMargins(0, 0, 0, 0);
    portRow->addWidget(m_portLed);
    portRow->addWidget(m_portButton);
    portRow->addWidget(m_portSetButton);

    m_commandButton = modeButton(mainwindowtexts::kModeCommand, mainwindowtexts::kModeCommandHint,
                                 QStringLiteral("CommandModeButton"));
    m_textButton = modeButton(mainwindowtexts::kModeText, mainwindowtexts::kModeTextHint,
                              QStringLiteral("TextModeButton"));
    m_binaryButton = modeButton(mainwindowtexts::kModeBinary, mainwindowtexts::kModeBinaryHint,
                                QStringLiteral("BinaryModeButton"));
    connect(m_commandButton, &QPushButton::clicked, this, &TopPanel::commandModeClicked);
    connect(m_textButton, &QPushButton::clicked, this, &TopPanel::textModeClicked);
    connect(m_binaryButton, &QPushButton::clicked, this, &TopPanel::binaryModeClicked);

    m_dsrLed = lamp(mainwindowtexts::kDsr, mainwindowtexts::kDsrHint, QStringLiteral("DsrLed"));
    m_ctsLed = lamp(mainwindowtexts::kCts, mainwindowtexts::kCtsHint, QStringLiteral("CtsLed"));
    m_dtrLed = lamp(mainwindowtexts::kDtr, mainwindowtexts::kDtrHint, QStringLiteral("DtrLed"));

    m_modePanel = new QWidget;
    m_modePanel->setObjectName(QStringLiteral("ModePanel"));
    auto *modeRow = new QHBoxLayout(m_modePanel);
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->addWidget(m_commandButton);
    modeRow->addWidget(m_textButton);
    modeRow->addWidget(m_binaryButton);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(m_dsrLed);
    lines->addWidget(m_ctsLed);
    lines->addWidget(m_dtrLed);
    // The three line lamps stack with no spacing at the right end of the mode row.
    modeRow->addLayout(lines);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_modelList, 0, 0);
    grid->addWidget(m_portPanel, 0, 1);
    // Row 1 columns 0 and 1 hold the mode row; the slot takes column 2 of the same row, which row
    // 0 leaves empty.
    grid->addWidget(m_modePanel, 1, 0, 1, 2);
    m_slot = new QWidget;
    m_slot->setObjectName(QStringLiteral("TopPanelSlot"));
    // The slot starts empty; features add their controls through slotRow()->layout().
    auto *slotRow = new QHBoxLayout(m_slot);
    slotRow->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_slot, 1, 2);
}

void TopPanel::showMode(LinkMode mode)
{
    // One button lights for Command, Text or Binary; a mode other than these three leaves all
    // three dark.
    m_commandButton->setLit(mode == LinkMode::Command);
    m_textButton->setLit(mode == LinkMode::Text);
    m_binaryButton->setLit(mode == LinkMode::Binary);
}

void TopPanel::setModeButtonsEnabled(bool on)
{
    m_commandButton->setEnabled(on);
    m_textButton->setEnabled(on);
    m_binaryButton->setEnabled(on);
}

void TopPanel::setWide(bool wide)
{
    // QWIDGETSIZE_MAX removes the width limit, so the panel grows with the window.
    setMaximumWidth(wide ? QWIDGETSIZE_MAX : m_compactWidth);
}

} // namespace qx7
