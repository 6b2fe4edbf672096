#include "twostatebutton.h"

namespace qx7 {

TwoStateButton::TwoStateButton(const QString &offCaption, const QString &onCaption, QWidget *parent)
    : QPushButton(offCaption, parent)
    , m_offCaption(offCaption)
    , m_onCaption(onCaption)
{
    setCheckable(true);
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

void TwoStateButton::refresh()
{
    setText(isChecked() ? m_onCaption : m_offCaption);
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, isChecked() && m_onTextColor.isValid()
                                           ? m_onTextColor
                                           : QPalette().color(QPalette::ButtonText));
    setPalette(pal);
}

} // namespace qx7
