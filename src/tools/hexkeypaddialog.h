#pragma once

#include "keypadentry.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qx7 {

/// The hex number input panel: a station number typed on sixteen keys in hexadecimal
/// or decimal, shown both ways and held at 255.
class HexKeypadDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HexKeypadDialog(QWidget *parent = nullptr);

    int value() const { return m_entry.value(); }
    QString hexText() const { return m_entry.hexText(); }
    KeypadEntry::Mode mode() const { return m_entry.mode(); }

    /// Empties the entry and zeroes both displays.
    void clearEntry();
    void pressKey(QChar key);
    void setMode(KeypadEntry::Mode mode);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    KeypadEntry m_entry;
    QLineEdit *m_hexDisplay = nullptr;
    QLineEdit *m_decimalDisplay = nullptr;
    QRadioButton *m_hexMode = nullptr;
    QRadioButton *m_decimalMode = nullptr;
    std::array<QPushButton *, 6> m_letterKeys{};
};

} // namespace qx7
