/*
 * Gives each unnamed control an accessible name when its widget is first polished, through an
 * event filter. nameFor first rules out widgets that are no control or that belong to a bigger
 * control, then tries in turn the label before the control in its parent's layout, the prompt of a
 * non-editable list, the title of the parent group box, a fixed text for a tool bar's button
 * without hint, and last the control's tool tip. name never overwrites a name already set.
 */
#include "accessiblenames.h"

#include "texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>

namespace qx7 {

namespace {

bool isPartOfAnotherControl(const QWidget *widget)
{
    // Catches a scroll area's viewport and other direct children, any scroll bar, and widgets in a
    // popup window owned by a combo box.
    if (qobject_cast<QAbstractScrollArea *>(widget->parentWidget()) ||
        qobject_cast<const QScrollBar *>(widget) ||
        qobject_cast<QComboBox *>(widget->window()->parentWidget()))
        return true;
    // Walks up to the window, so a line edit inside a spin box or combo box, or a button inside a
    // menu bar or tab bar, counts as part of it.
    for (const QWidget *p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QMenuBar *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
    }
    return false;
}

bool isUnnamedControl(const QWidget *widget)
{
    // A button counts only when it has no caption; the listed input widgets always count.
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().isEmpty();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QAbstractSlider *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget);
}

/// The nearest label placed before `widget` in `layout`; for a widget in an inner layout
/// without a label of its own there, the label before that inner layout (a row's label).
const QLabel *labelBefore(const QLayout *layout, const QWidget *widget, bool *found,
                          const QLabel *outer = nullptr)
{
    // previous starts as the label handed down from the outer layout, so in a row [label "Rate",
    // inner layout [list, button]] both the list and the button get "Rate". Only labels before the
    // widget are used; the search stops once it is found and returns null if it never is.
    const QLabel *previous = outer;
    for (int i = 0; layout && i < layout->count() && !*found; ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget) {
            *found = true;
            return previous;
        }
        if (item->layout()) {
            const QLabel *inner = labelBefore(item->layout(), widget, found, previous);
            if (*found)
                return inner;
        }
        if (auto *label = qobject_cast<const QLabel *>(item->widget()))
            previous = label;
    }
    return nullptr;
}

} // namespace

QString AccessibleNames::nameFor(const QWidget *widget)
{
    if (!isUnnamedControl(widget) || isPartOfAnotherControl(widget))
        return {};
    const QWidget *parent = widget->parentWidget();
    bool found = false;
    // A label of only blanks falls through to the next source.
    if (const QLabel *label = parent ? labelBefore(parent->layout(), widget, &found) : nullptr;
        label && !label->text().trimmed().isEmpty())
        return label->text().trimmed();
    if (auto *list = qobject_cast<const QComboBox *>(widget);
        list && !list->isEditable() && !list->placeholderText().isEmpty())
        return list->placeholderText();
    if (auto *group = qobject_cast<const QGroupBox *>(parent);
        group && !group->title().trimmed().isEmpty())
        return group->title().trimmed();
    // The button a tool bar shows for the tools it has no room for.
    if (qobject_cast<const QToolBar *>(parent) && widget->toolTip().isEmpty())
        return QString::fromUtf8(mainwindowtexts::kToolBarMore);
    // May be empty, and then name sets nothing.
    return widget->toolTip();
}

void AccessibleNames::name(QWidget *widget)
{
    if (!widget->accessibleName().isEmpty())
        return;
    const QString name = nameFor(widget);
    if (!name.isEmpty())
        widget->setAccessibleName(name);
}

bool AccessibleNames::eventFilter(QObject *watched, QEvent *event)
{
    // Polish comes before the widget is first shown; the event is always passed on, never
    // consumed.
    if (event->type() == QEvent::Polish && watched->isWidgetType())
        name(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}

} // namespace qx7
