#pragma once

#include <QColor>
#include <QPushButton>

namespace qx7 {

/// A switch button with one caption and text colour per state; each click toggles it. A state
/// without a colour of its own shows the application's button text colour.
class TwoStateButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TwoStateButton(const QString &offCaption, const QString &onCaption,
                            QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    void setOnTextColor(const QColor &color);
    void setOffTextColor(const QColor &color);

signals:
    void switched(bool on);

private:
    void refresh();

    QString m_offCaption;
    QString m_onCaption;
    QColor m_onTextColor;
    QColor m_offTextColor;
};

} // namespace qx7
