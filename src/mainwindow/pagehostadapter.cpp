/*
 * Implements PageHost by forwarding each call to the main form. The exceptions are beep, which
 * uses the application beep, and showMessage, which shows a warning box titled like the window.
 */
#include "pagehostadapter.h"

#include "tmainform.h"

#include <QApplication>
#include <QMessageBox>

namespace qx7 {

void PageHostAdapter::beep()
{
    QApplication::beep();
}

void PageHostAdapter::showMessage(const QString &text)
{
    // The box is modal and parented to the form, so it blocks until the user closes it.
    QMessageBox::warning(&m_form, m_form.windowTitle(), text);
}

bool PageHostAdapter::confirm(const QString &line1, const QString &line2)
{
    return m_form.confirm(line1, line2);
}

void PageHostAdapter::setStatusPanel(int panel, const QString &text)
{
    m_form.setStatusPanel(panel, text);
}

QWidget *PageHostAdapter::topPanelSlot() const
{
    return m_form.topPanelSlot();
}

bool PageHostAdapter::selectModelQuietly(int item)
{
    return m_form.selectModelQuietly(item);
}

QWidget *PageHostAdapter::mainWindow() const
{
    return &m_form;
}

} // namespace qx7
