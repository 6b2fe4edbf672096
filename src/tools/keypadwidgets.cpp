/*
 * Builds the widgets both keypad dialogs share and redraws them from a KeypadEntry: display makes
 * a read-only field, addDigitKeys lays out sixteen keys that forward their character, and
 * showEntry writes both texts, enables letters only in hex mode and tints the fed display.
 */
#include "keypadwidgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace qx7::keypad {

QLineEdit *display(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    // NoFocus keeps keyboard focus off the displays, so they only mirror the entry.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(60);
    return edit;
}

std::array<QPushButton *, 6> addDigitKeys(QWidget *owner, QGridLayout *grid, int firstRow,
                                          const QString &hint,
                                          const std::function<void(QChar)> &pressed)
{
    static constexpr char kKeys[] = "0123456789ABCDEF";
    std::array<QPushButton *, 6> letters{};
    for (int i = 0; i < 16; ++i) {
        const QChar key = QChar::fromLatin1(kKeys[i]);
        auto *button = new QPushButton(QString(key), owner);
        button->setObjectName(QStringLiteral("Key") + key);
        button->setToolTip(hint);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        // Four keys per row: key i goes to row firstRow + i/4, column i%4, so B (i = 11) lands at
        // row firstRow + 2, column 3.
        grid->addWidget(button, firstRow + i / 4, i % 4);
        QObject::connect(button, &QPushButton::clicked, owner, [pressed, key] { pressed(key); });
        // Indexes 10 to 15 are A to F, stored as letters[0] to letters[5].
        if (i >= 10)
            letters[i - 10] = button;
    }
    return letters;
}

void showEntry(const KeypadEntry &entry, QLineEdit *hexDisplay, QLineEdit *decimalDisplay,
               const std::array<QPushButton *, 6> &letterKeys)
{
    hexDisplay->setText(entry.hexText());
    decimalDisplay->setText(entry.decimalText());

    const bool hex = entry.mode() == KeypadEntry::Mode::Hex;
    for (QPushButton *key : letterKeys)
        key->setEnabled(hex);
    const QColor active(Qt::white);
    // The display the mode does not feed takes the button colour from the hex display's palette.
    const QColor idle = hexDisplay->palette().color(QPalette::Button);
    for (auto [display, on] : {std::pair{hexDisplay, hex}, {decimalDisplay, !hex}}) {
        QPalette p = display->palette();
        p.setColor(QPalette::Base, on ? active : idle);
        display->setPalette(p);
    }
}

} // namespace qx7::keypad
