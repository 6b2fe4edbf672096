/*
 * Connects the traffic log to the main window. The log is attached to the form's port, a checkable
 * file-menu action starts or stops it, and a red status-bar lamp is shown only while it runs.
 * showRunning keeps the action and the lamp in step with the log; it runs on the log's
 * runningChanged signal and after each menu choice. Failures the log reports become a beep and a
 * warning box.
 */
#include "trafficlogintegration.h"

#include "link/uitext.h"

#include "widgets/warningbeep.h"

#include "texts.h"
#include "tmainform.h"
#include "trafficlogdialog.h"
#include "widgets/led.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

namespace qx7 {

TrafficLogIntegration::TrafficLogIntegration(TMainForm &form)
    : m_form(form)
    , m_dialog(new TrafficLogDialog(&form))
{
    m_log.attach(form.port());

    m_action = new QAction(uiText(mainwindowtexts::kMenuTrafficLog), &form);
    m_action->setObjectName(QStringLiteral("TrafficLogMenuItem"));
    m_action->setCheckable(true);
    QMenu *file = form.fileMenu();
    // Above "閉じる", which stays last.
    file->insertAction(file->actions().value(0), m_action);
    file->insertSeparator(file->actions().value(1));
    connect(m_action, &QAction::triggered, this, &TrafficLogIntegration::menuChosen);

    m_lamp = new Led(uiText(mainwindowtexts::kTrafficLogLamp));
    m_lamp->setObjectName(QStringLiteral("TrafficLogLamp"));
    m_lamp->setOnColor(Qt::red);
    form.statusBar()->addPermanentWidget(m_lamp);

    connect(&m_log, &TrafficLog::runningChanged, this, &TrafficLogIntegration::showRunning);
    connect(&m_log, &TrafficLog::failed, this, &TrafficLogIntegration::reportFailure);
    // Starts with the action unchecked and the lamp hidden.
    showRunning(false);
}

TrafficLogIntegration::~TrafficLogIntegration()
{
    // Disconnecting first means stopping the log during destruction calls none of this object's
    // slots.
    disconnect(&m_log, nullptr, this, nullptr);
    m_log.stop();
}

void TrafficLogIntegration::menuChosen()
{
    if (m_log.isRunning()) {
        m_log.stop();
        return;
    }
    // An empty path is filled with a file in the home directory named from the current time in
    // yyyyMMdd-HHmmss form; otherwise the previous path is offered again.
    if (m_dialog->path().isEmpty())
        m_dialog->setPath(QDir::home().filePath(
            QStringLiteral("qx7eval-%1.log")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))));
    if (m_dialog->exec() == QDialog::Accepted) {
        // start returns an empty string on success and the reason on failure, which is shown with
        // the path.
        const QString failure = m_log.start(m_dialog->path(), m_dialog->format());
        if (!failure.isEmpty()) {
            warningBeep();
            QMessageBox::warning(
                &m_form, m_dialog->windowTitle(),
                uiText(mainwindowtexts::kTrafficLogCannotOpen).arg(m_dialog->path(), failure));
        }
    }
    // Runs whatever the outcome, so a cancelled dialog or failed start also unchecks the action
    // that the click toggled on.
    showRunning(m_log.isRunning());
}

void TrafficLogIntegration::showRunning(bool running)
{
    m_action->setChecked(running);
    m_lamp->setOn(running);
    m_lamp->setVisible(running);
    m_lamp->setToolTip(running ? m_log.path() : QString());
}

void TrafficLogIntegration::reportFailure(const QString &path, const QString &reason)
{
    warningBeep();
    QMessageBox::warning(&m_form, m_dialog->windowTitle(),
                         uiText(mainwindowtexts::kTrafficLogStopped).arg(path, reason));
}

} // namespace qx7
