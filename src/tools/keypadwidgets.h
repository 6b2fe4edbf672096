#pragma once

#include "keypadentry.h"

#include <QString>

#include <array>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qx7 {

/// The look shared by the two dialogs that take digits on a key pad.
namespace keypad {

/// Sixteen keys "0".."9", "A".."F" in four rows; returns the letter keys.
std::array<QPushButton *, 6> addDigitKeys(QWidget *owner, QGridLayout *grid, int firstRow,
                                          const QString &hint,
                                          const std::function<void(QChar)> &pressed);

/// A read-only, right-aligned display of the entry (hexadecimal or decimal).
QLineEdit *display(QWidget *parent, const char *name);

/// Shows the entry on both displays and highlights the one the mode feeds.
void showEntry(const KeypadEntry &entry, QLineEdit *hexDisplay, QLineEdit *decimalDisplay,
               const std::array<QPushButton *, 6> &letterKeys);

} // namespace keypad
} // namespace qx7
