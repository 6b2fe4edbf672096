#pragma once

#include <QColor>
#include <QPushButton>

namespace qx7 {

/// A switch button with one caption and text colour per state; each click toggles it.
class TwoStateButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TwoStateButton(const QString &offCaption, const QString &onCaption,
                            QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    void setOnTextColor(const QColor &color);

signals:
    void switched(bool on);

private:
    void refresh();

    QString m_offCaption;
    QString m_onCaption;
    QColor m_onTextColor;
};

} // namespace qx7
