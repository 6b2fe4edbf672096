#pragma once

#include "binarycodesheet.h"
#include "keypadentry.h"

#include <QByteArray>
#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace qx7 {

/// The binary-code transmit form: byte values assembled cell by cell and sent as one
/// command. It stays open beside the main window.
class BinaryCodeDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kQuickBoxes = 8;

    explicit BinaryCodeDialog(QWidget *parent = nullptr);

    const BinaryCodeSheet &sheet() const { return m_sheet; }
    const KeypadEntry &entry() const { return m_entry; }
    QTableWidget *grid() const { return m_grid; }
    QTableWidget *codeTable() const { return m_codeTable; }
    QSpinBox *dataSizeField() const { return m_dataSize; }
    QLineEdit *quickBox(int index) const { return m_quickBoxes.at(index); }
    QPushButton *quickButton(int index) const { return m_quickButtons.at(index); }

    void pressKey(QChar key);
    void setMode(KeypadEntry::Mode mode);
    void selectColumn(int column);

public slots:
    void clearEntry();
    void setEntryValue();
    void setZero();
    void setQuickCharacter(int index);
    void setCodeTableRow(int row);
    void next();
    void previous();
    void blankCell();
    void blankAll();
    void sendData();

signals:
    /// The bytes to go out as one command, in whatever mode the link is in.
    void sendRequested(const QByteArray &bytes);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSheet();
    void showEntry();
    void codeTyped(int row, int column);

    BinaryCodeSheet m_sheet;
    KeypadEntry m_entry;
    bool m_updating = false;
    QTableWidget *m_grid = nullptr;
    QTableWidget *m_codeTable = nullptr;
    QSpinBox *m_dataSize = nullptr;
    QLineEdit *m_hexDisplay = nullptr;
    QLineEdit *m_decimalDisplay = nullptr;
    QRadioButton *m_hexMode = nullptr;
    QRadioButton *m_decimalMode = nullptr;
    std::array<QPushButton *, 6> m_letterKeys{};
    std::array<QLineEdit *, kQuickBoxes> m_quickBoxes{};
    std::array<QPushButton *, kQuickBoxes> m_quickButtons{};
};

} // namespace qx7
