/*
 * Builds a modal keypad that collects one station number, 0 to 255, typed in hexadecimal or
 * decimal. Key presses, mode changes and Clear all go to the KeypadEntry, and refresh then redraws
 * both displays and the letter keys through keypad::showEntry. Each show empties the entry, so
 * callers read value() after exec() returns Accepted.
 */
#include "hexkeypaddialog.h"

#include "tools/objectnames.h"

#include "keypadwidgets.h"
#include "texts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qx7 {

HexKeypadDialog::HexKeypadDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(toolsnames::kKeypadDialog);
    setWindowTitle(QString::fromUtf8(toolstexts::kKeyFormTitle));

    m_hexDisplay = keypad::display(this, "HexDisplay");
    m_decimalDisplay = keypad::display(this, "DecimalDisplay");
    auto *displays = new QGridLayout;
    displays->addWidget(new QLabel(QString::fromUtf8(toolstexts::kHexLabel), this), 0, 0);
    displays->addWidget(m_hexDisplay, 0, 1);
    displays->addWidget(new QLabel(QString::fromUtf8(toolstexts::kDecimalLabel), this), 1, 0);
    displays->addWidget(m_decimalDisplay, 1, 1);

    auto *modeBox = new QGroupBox(QString::fromUtf8(toolstexts::kModeLabel), this);
    modeBox->setObjectName(QStringLiteral("ModeGroup"));
    m_hexMode = new QRadioButton(QString::fromUtf8(toolstexts::kHexLabel), modeBox);
    m_decimalMode = new QRadioButton(QString::fromUtf8(toolstexts::kDecimalLabel), modeBox);
    m_hexMode->setChecked(true);
    auto *modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(m_hexMode);
    modeLayout->addWidget(m_decimalMode);
    // Picking Decimal also fires toggled(false) on the Hex button, so this one handler covers both
    // buttons; setMode switches the entry and empties it.
    connect(m_hexMode, &QRadioButton::toggled, this,
            [this](bool on) { setMode(on ? KeypadEntry::Mode::Hex : KeypadEntry::Mode::Decimal); });

    auto *top = new QHBoxLayout;
    top->addLayout(displays);
    top->addWidget(modeBox);

    auto *keys = new QGridLayout;
    // Keys start at grid row 0 with an empty hint, so they carry no tool tip; the six letter keys
    // come back so refresh can disable them in decimal mode.
    m_letterKeys = keypad::addDigitKeys(this, keys, 0, QString(), [this](QChar k) { pressKey(k); });

    auto *clear = new QPushButton(QString::fromUtf8(toolstexts::kClear), this);
    clear->setObjectName(QStringLiteral("ClearKey"));
    // Only OK is the default button, so Enter accepts rather than clearing or cancelling.
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &HexKeypadDialog::clearEntry);
    auto *ok = new QPushButton(QString::fromUtf8(toolstexts::kOk), this);
    ok->setObjectName(QStringLiteral("OkKey"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(QString::fromUtf8(toolstexts::kCancel), this);
    cancel->setObjectName(QStringLiteral("CancelKey"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(keys);
    layout->addLayout(buttons);
    // Shows the zero value and enables the letter keys for the starting hex mode.
    refresh();
}

void HexKeypadDialog::clearEntry()
{
    m_entry.clear();
    refresh();
}

void HexKeypadDialog::pressKey(QChar key)
{
    m_entry.pressKey(key);
    refresh();
}

void HexKeypadDialog::setMode(KeypadEntry::Mode mode)
{
    const bool hex = mode == KeypadEntry::Mode::Hex;
    // A button is checked only when it disagrees; coming from the toggled handler the buttons
    // already agree, so no second toggle is emitted.
    if (m_hexMode->isChecked() != hex)
        (hex ? m_hexMode : m_decimalMode)->setChecked(true);
    m_entry.setMode(mode);
    refresh();
}

void HexKeypadDialog::showEvent(QShowEvent *event)
{
    // Clearing before the show means every exec() starts from 0, even after an accepted entry.
    clearEntry();
    QDialog::showEvent(event);
}

void HexKeypadDialog::refresh()
{
    keypad::showEntry(m_entry, m_hexDisplay, m_decimalDisplay, m_letterKeys);
}

} // namespace qx7
