/*
 * Defines the link's logging category; by default only warnings and worse show.
 */
#include "linklog.h"

namespace qx7 {
Q_LOGGING_CATEGORY(lcLink, "qx7.link", QtWarningMsg)
}
