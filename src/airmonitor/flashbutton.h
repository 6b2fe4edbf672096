#pragma once

#include <QPushButton>
#include <QTimer>

namespace qx7 {

/// A push button that can blink to draw the eye.
class FlashButton : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int kFlashInterval = 500;

    explicit FlashButton(const QString &caption, QWidget *parent = nullptr);

    void setFlashing(bool on);
    bool isFlashing() const { return m_timer.isActive(); }

private:
    void showLit(bool lit);

    QTimer m_timer;
    bool m_lit = false;
};

} // namespace qx7
