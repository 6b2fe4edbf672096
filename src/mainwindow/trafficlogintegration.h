#pragma once

#include "link/trafficlog.h"

#include <QObject>

class QAction;

namespace qx7 {

class Led;
class TMainForm;
class TrafficLogDialog;

/// Puts the traffic log into the main window: "ﾛｸﾞ保存..." in the file menu starts it (and,
/// while it runs, stops it), a lamp in the status bar shows that it runs, and a failed write
/// is reported. Must be destroyed before the window.
class TrafficLogIntegration : public QObject
{
    Q_OBJECT
public:
    explicit TrafficLogIntegration(TMainForm &form);
    ~TrafficLogIntegration() override;

    TrafficLog &log() { return m_log; }
    TrafficLogDialog *dialog() const { return m_dialog; }
    QAction *menuAction() const { return m_action; }

private:
    void menuChosen();
    void showRunning(bool running);
    void reportFailure(const QString &path, const QString &reason);

    TMainForm &m_form;
    TrafficLog m_log;
    TrafficLogDialog *m_dialog = nullptr;
    QAction *m_action = nullptr;
    Led *m_lamp = nullptr;
};

} // namespace qx7
