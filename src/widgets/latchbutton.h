#pragma once

#include <QPushButton>

namespace qx7 {

/// A push button with a built-in lamp that the program lights; clicking does not
/// change the lamp by itself, so the lamp always shows the state the program believes.
class LatchButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LatchButton(const QString &text = {}, QWidget *parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_lit = false;
};

} // namespace qx7
