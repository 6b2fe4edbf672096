/*
 * Log category for the installer; by default it shows only warnings and more severe messages.
 */
#include "installlog.h"

Q_LOGGING_CATEGORY(lcInstall, "qx7.install", QtWarningMsg)
