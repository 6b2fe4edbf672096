#pragma once

#include <QString>

class QWidget;

namespace qx7 {

/// What the tools need of the main window they live in: the console's input line and
/// screen, the confirmation dialog and the window itself.
class ToolsHost
{
public:
    virtual ~ToolsHost() = default;

    /// Puts the text into the console's input line, runs the line's change and send
    /// actions, then gives the line the focus with the text selected and the caret at
    /// its end.
    virtual void submitConsoleLine(const QString &text) = 0;
    /// Puts the text into the input line (its change action runs) and gives the line
    /// the focus with the caret at the end; nothing is sent.
    virtual void setConsoleInput(const QString &text) = 0;
    virtual QString consoleInput() const = 0;
    /// Runs the input line's change action only (its length counter).
    virtual void refreshConsoleInput() = 0;
    /// Inserts text at the console's caret.
    virtual void insertConsoleText(const QString &text) = 0;
    /// The "Caution !" dialog with two message lines; true when it closed with OK.
    virtual bool confirm(const QString &line1, const QString &line2) = 0;
    /// The main window, which places and owns the tools' dialogs.
    virtual QWidget *mainWindow() const = 0;
};

} // namespace qx7
