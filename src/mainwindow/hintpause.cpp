#include "hintpause.h"

#include <QEvent>
#include <QWidget>

namespace qx7 {

bool HintPause::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // A control that asks for a pause of its own keeps it.
        if (widget->toolTipDuration() < 0)
            widget->setToolTipDuration(m_milliseconds);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qx7
