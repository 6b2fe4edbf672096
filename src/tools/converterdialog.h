#pragma once

#include <QDialog>

class QLineEdit;

namespace qx7 {

/// The hex/decimal converter: one number shown in hexadecimal, decimal and binary.
/// It keeps its value between openings.
class ConverterDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConverterDialog(QWidget *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);

    QLineEdit *decimalField() const { return m_decimal; }
    QLineEdit *hexField() const { return m_hex; }
    QString binaryText() const;

private:
    void decimalEdited(const QString &text);
    void hexEdited(const QString &text);
    void show(int value, QLineEdit *typedInto);

    int m_value = 0;
    QLineEdit *m_decimal = nullptr;
    QLineEdit *m_hex = nullptr;
    QLineEdit *m_binary = nullptr;
};

} // namespace qx7
