/*
 * Defines the qx7.ctl logging category, with messages below warning level off by default.
 */
#include "ctllog.h"

namespace qx7 {
Q_LOGGING_CATEGORY(lcCtl, "qx7.ctl", QtWarningMsg)
}
