/*
 * Centres a window on the top-level window of its owner, using the window's current size.
 */
#include "windowplacement.h"

#include <QWidget>

namespace qx7 {

void centreOn(QWidget *window, const QWidget *owner)
{
    if (!owner)
        return;
    // Using window() centres on the enclosing top-level window even when the owner passed in is a
    // child widget.
    const QWidget *ownerWindow = owner->window();
    window->move(ownerWindow->geometry().center() -
                 QPoint(window->width() / 2, window->height() / 2));
}

} // namespace qx7
