/*
 * Defines the lcTools logging category; only warnings and above are shown by default.
 */
#include "toolslog.h"

namespace qx7 {
Q_LOGGING_CATEGORY(lcTools, "qx7.tools", QtWarningMsg)
}
