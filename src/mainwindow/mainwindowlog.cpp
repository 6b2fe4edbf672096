/*
 * Defines the lcMainWindow logging category, which by default drops messages below warnings.
 */
#include "mainwindowlog.h"

namespace qx7 {
Q_LOGGING_CATEGORY(lcMainWindow, "qx7.mainwindow", QtWarningMsg)
}
