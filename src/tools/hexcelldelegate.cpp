/*
 * Limits in-place editing of a byte cell to two hexadecimal digits by restricting the base
 * delegate's editor.
 */
#include "hexcelldelegate.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace qx7 {

QWidget *HexCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    auto *editor =
        qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
    // The cast gives null when the base editor is not a line edit, which is then returned with no
    // limit.
    if (editor) {
        editor->setMaxLength(2);
        editor->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,2}")), editor));
    }
    return editor;
}

} // namespace qx7
