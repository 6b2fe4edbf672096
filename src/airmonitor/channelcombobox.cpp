/*
 * Keeps an editable combo box on one of its items: when editing ends, text naming an item selects
 * it and any other text gives way to the last accepted item. m_lastIndex holds that item and
 * channel() reads it. fill() sets m_filling around its rebuild, so only user choices emit
 * channelChanged.
 */
#include "channelcombobox.h"

#include <QLineEdit>

namespace qx7 {

ChannelComboBox::ChannelComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &ChannelComboBox::validate);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling || index < 0 || index == m_lastIndex)
            return;
        m_lastIndex = index;
        emit channelChanged(channel());
    });
}

void ChannelComboBox::fill(int minCh, int maxCh, int selected)
{
    m_filling = true;
    clear();
    for (int ch = minCh; ch <= maxCh; ++ch)
        addItem(QString::number(ch));
    // A selected channel not in the range falls back to the first item, e.g. fill(1, 10, 20) shows
    // 1.
    const int index = std::max(findText(QString::number(selected)), 0);
    setCurrentIndex(index);
    m_lastIndex = count() > 0 ? index : -1;
    m_filling = false;
}

int ChannelComboBox::channel() const
{
    return m_lastIndex >= 0 ? itemText(m_lastIndex).toInt() : 0;
}

void ChannelComboBox::validate()
{
    const int index = findText(currentText().trimmed());
    if (index < 0) {
        setEditText(m_lastIndex >= 0 ? itemText(m_lastIndex) : QString());
        return;
    }
    setCurrentIndex(index);
    setEditText(itemText(index));
}

} // namespace qx7
