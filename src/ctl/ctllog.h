/*
 * Declares lcCtl, the qx7.ctl logging category that the ctl sources share.
 */
#pragma once

#include <QLoggingCategory>

namespace qx7 {
Q_DECLARE_LOGGING_CATEGORY(lcCtl)
}
