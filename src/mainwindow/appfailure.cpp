/*
 * Every failure goes through one process-wide handler. fail() sets the ending flag and passes the
 * message to the handler installed by setHandler(); without one, defaultHandler beeps, shows a
 * critical box for a non-empty message and exits the event loop with code 1. A later fail() does
 * nothing until setHandler() clears the flag.
 */
#include "appfailure.h"

#include "widgets/warningbeep.h"

#include "texts.h"

#include <QApplication>
#include <QMessageBox>

namespace qx7 {

namespace {
AppFailure::Handler &handler()
{
    static AppFailure::Handler h;
    return h;
}
bool g_ending = false;
} // namespace

void AppFailure::fail(const QString &message)
{
    if (g_ending)
        return;
    // The flag is set before the handler runs, so a failure raised from inside the handler or the
    // message box is ignored.
    g_ending = true;
    if (handler())
        handler()(message);
    else
        defaultHandler(message);
}

void AppFailure::failUnhandled(const QString &detail)
{
    QString message = QString::fromUtf8(mainwindowtexts::kApplicationError);
    if (!detail.isEmpty())
        message += u'\n' + detail;
    fail(message);
}

void AppFailure::end()
{
    fail(QString());
}

bool AppFailure::ending()
{
    return g_ending;
}

AppFailure::Handler AppFailure::setHandler(Handler h)
{
    g_ending = false;
    return std::exchange(handler(), std::move(h));
}

void AppFailure::defaultHandler(const QString &message)
{
    if (!message.isEmpty()) {
        warningBeep();
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), message);
    }
    QCoreApplication::exit(1);
}

} // namespace qx7
