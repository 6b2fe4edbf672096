/*
 * Forwards the tools' console and confirmation requests to the main form, so the tools reach the
 * window only through the ToolsHost interface.
 */
#include "toolshostadapter.h"

#include "consoleview.h"
#include "tmainform.h"

namespace qx7 {

void ToolsHostAdapter::submitConsoleLine(const QString &text)
{
    m_form.submitConsoleLine(text);
    // After a line is submitted, the input is focused with the cursor at its end, so typing can go
    // on at once.
    m_form.console()->focusInputAtEnd();
}

void ToolsHostAdapter::setConsoleInput(const QString &text)
{
    m_form.console()->setInputText(text);
    // Replacing the input also refocuses it, the same as after submitting.
    m_form.console()->focusInputAtEnd();
}

QString ToolsHostAdapter::consoleInput() const
{
    return m_form.console()->inputText();
}

void ToolsHostAdapter::refreshConsoleInput()
{
    m_form.console()->refreshInputLength();
}

void ToolsHostAdapter::insertConsoleText(const QString &text)
{
    m_form.insertConsoleText(text);
}

bool ToolsHostAdapter::confirm(const QString &line1, const QString &line2)
{
    return m_form.confirm(line1, line2);
}

QWidget *ToolsHostAdapter::mainWindow() const
{
    return &m_form;
}

} // namespace qx7
