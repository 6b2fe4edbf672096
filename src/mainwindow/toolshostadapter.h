#pragma once

#include "tools/toolshost.h"

namespace qx7 {

class TMainForm;

/// The main window's console, confirmation dialog and window as the tools use them.
class ToolsHostAdapter : public ToolsHost
{
public:
    explicit ToolsHostAdapter(TMainForm &form)
        : m_form(form)
    {}

    void submitConsoleLine(const QString &text) override;
    void setConsoleInput(const QString &text) override;
    QString consoleInput() const override;
    void refreshConsoleInput() override;
    void insertConsoleText(const QString &text) override;
    bool confirm(const QString &line1, const QString &line2) override;
    QWidget *mainWindow() const override;

private:
    TMainForm &m_form;
};

} // namespace qx7
