#pragma once

#include <QSpinBox>

namespace qx7 {

/// A spin box that shows and takes its value as two (or more) upper-case hexadecimal digits.
class HexSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit HexSpinBox(QWidget *parent = nullptr);

protected:
    QString textFromValue(int value) const override;
};

} // namespace qx7
