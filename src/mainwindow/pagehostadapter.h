#pragma once

#include "widgets/pagehost.h"

namespace qx7 {

class TMainForm;

/// The main window as the air monitor and the samples use it.
class PageHostAdapter : public PageHost
{
public:
    explicit PageHostAdapter(TMainForm &form)
        : m_form(form)
    {}

    void beep() override;
    void showMessage(const QString &text) override;
    bool confirm(const QString &line1, const QString &line2) override;
    void setStatusPanel(int panel, const QString &text) override;
    QWidget *topPanelSlot() const override;
    bool selectModelQuietly(int item) override;
    QWidget *mainWindow() const override;

private:
    TMainForm &m_form;
};

} // namespace qx7
