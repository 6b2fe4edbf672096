/*
 * Keeps a checkable push button's caption and text colour in step with its checked state. Every
 * toggle and every colour change runs refresh, which picks the caption and colour of the current
 * state.
 */
#include "twostatebutton.h"

namespace qx7 {

TwoStateButton::TwoStateButton(const QString &offCaption, const QString &onCaption, QWidget *parent)
    : QPushButton(offCaption, parent)
    , m_offCaption(offCaption)
    , m_onCaption(onCaption)
{
    setCheckable(true);
    // Refresh runs before switched is emitted, so receivers already see the new caption and
    // colour.
    connect(this, &QPushButton::toggled, this, [this](bool on) {
        refresh();
        emit switched(on);
    });
}

void TwoStateButton::setOnTextColor(const QColor &color)
{
    m_onTextColor = color;
    refresh();
}

void TwoStateButton::setOffTextColor(const QColor &color)
{
    m_offTextColor = color;
    refresh();
}

void TwoStateButton::refresh()
{
    setText(isChecked() ? m_onCaption : m_offCaption);
    const QColor &own = isChecked() ? m_onTextColor : m_offTextColor;
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText,
                 own.isValid() ? own : QPalette().color(QPalette::ButtonText));
    setPalette(pal);
}

} // namespace qx7
