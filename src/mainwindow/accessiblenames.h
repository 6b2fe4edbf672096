#pragma once

#include <QObject>

class QWidget;

namespace qx7 {

/// Names every control of the application for assistive tools when it is first polished,
/// by what a sighted user reads for it: the label placed before it, the prompt of a list
/// that has no choice yet, the title of its group, or else its hint. Controls that carry
/// a caption of their own are named by it already.
class AccessibleNames : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// The name a control without one gets; empty for widgets that are no control or
    /// are part of another control.
    static QString nameFor(const QWidget *widget);
    /// Gives the widget its name unless it has one.
    static void name(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace qx7
