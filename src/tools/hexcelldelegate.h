#pragma once

#include <QStyledItemDelegate>

namespace qx7 {

/// Editor for a byte cell typed into directly: at most two hexadecimal digits.
class HexCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};

} // namespace qx7
