#pragma once

#include <QString>

class QWidget;

namespace qx7 {

/// What the pages of the air monitor and the samples need of the main window they live in.
class PageHost
{
public:
    virtual ~PageHost() = default;

    /// The system's warning beep.
    virtual void beep() = 0;
    /// A modal message box with the window's title and an "OK" button.
    virtual void showMessage(const QString &text) = 0;
    /// The "Caution !" dialog with two message lines; true when it closed with OK.
    virtual bool confirm(const QString &line1, const QString &line2) = 0;
    /// A panel of the status bar (statuspanel:: values).
    virtual void setStatusPanel(int panel, const QString &text) = 0;
    /// A row of the top panel that pages put their own controls into.
    virtual QWidget *topPanelSlot() const = 0;
    /// Shows model list item `item` as chosen without anything a user's choice sets off
    /// (no hooks, no caption, no channel limits); false when there is no such item.
    virtual bool selectModelQuietly(int item) = 0;
    /// The main window, which places and owns the pages' dialogs.
    virtual QWidget *mainWindow() const = 0;
};

} // namespace qx7
