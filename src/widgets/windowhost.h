#pragma once

#include "link/session.h"

#include <QString>

class QWidget;

namespace qx7 {

/// What the features ask of the main window they live in; the one way in from them. (What
/// happens in the window reaches them the other way, as signals of TMainForm.)
class WindowHost
{
public:
    virtual ~WindowHost() = default;

    /// A modal message box with the window's title and an "OK" button.
    virtual void showMessage(const QString &text) = 0;
    /// The "Caution !" dialog with two message lines; true when it closed with OK.
    virtual bool confirm(const QString &line1, const QString &line2) = 0;
    /// A panel of the status bar (statuspanel:: values).
    virtual void setStatusPanel(int panel, const QString &text) = 0;
    /// A row of the top panel that features put their own controls into.
    virtual QWidget *topPanelSlot() const = 0;
    /// Shows model list item `item` as chosen without anything a user's choice sets off
    /// (no signals, no caption); false when there is no such item.
    virtual bool selectModelQuietly(int item) = 0;
    /// Shows the air-monitor page of `screen` and serves it, without what a user's page
    /// change sets off (a loaded graph is shown there).
    virtual void showAirMonitorPageQuietly(ScreenMode screen) = 0;
    /// The main window, which places and owns the features' dialogs.
    virtual QWidget *mainWindow() const = 0;

    /// Puts the text into the console's input line, runs the line's change and send
    /// actions, then gives the line the focus with the text selected and the caret at its
    /// end.
    virtual void submitConsoleLine(const QString &text) = 0;
    /// Puts the text into the input line (its change action runs) and gives the line the
    /// focus with the caret at the end; nothing is sent.
    virtual void setConsoleInput(const QString &text) = 0;
    virtual QString consoleInput() const = 0;
    /// Runs the input line's change action only (its length counter).
    virtual void refreshConsoleInput() = 0;
    /// Inserts text at the console's caret.
    virtual void insertConsoleText(const QString &text) = 0;
};

} // namespace qx7
