#pragma once

#include <QObject>

namespace qx7 {

/// Gives every widget of the application, also one created long after start-up, the
/// same time its hint stays up, when the widget is first polished.
class HintPause : public QObject
{
    Q_OBJECT
public:
    HintPause(int milliseconds, QObject *parent)
        : QObject(parent)
        , m_milliseconds(milliseconds)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_milliseconds = 0;
};

} // namespace qx7
