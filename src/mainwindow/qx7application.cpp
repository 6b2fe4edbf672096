/*
 * Wraps event delivery so that an exception escaping a handler is logged and handed to AppFailure.
 */
#include "qx7application.h"

#include "appfailure.h"

#include "mainwindowlog.h"

#include <exception>

namespace qx7 {

Qx7Application::Qx7Application(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool Qx7Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        qCCritical(lcMainWindow) << "unhandled error:" << e.what();
    } catch (...) {
        qCCritical(lcMainWindow) << "unhandled error";
    }
    // Reached only after a catch. If failUnhandled returns, the event is reported as not handled.
    AppFailure::failUnhandled();
    return false;
}

} // namespace qx7
