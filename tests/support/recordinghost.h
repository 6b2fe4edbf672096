#pragma once

#include "widgets/pagehost.h"

#include <QStringList>

namespace qx7::test {

/// A main window for pages tested on their own: counts beeps, keeps the messages it was asked
/// to show, answers every "Caution !" with OK.
class RecordingHost : public PageHost
{
public:
    void beep() override { ++beeps; }
    void showMessage(const QString &text) override { messages << text; }
    bool confirm(const QString &, const QString &) override { return true; }
    void setStatusPanel(int, const QString &) override {}
    QWidget *topPanelSlot() const override { return nullptr; }
    bool selectModelQuietly(int) override { return false; }
    QWidget *mainWindow() const override { return nullptr; }

    int beeps = 0;
    QStringList messages;
};

} // namespace qx7::test
