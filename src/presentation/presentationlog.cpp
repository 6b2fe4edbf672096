/*
 * Defines the presentation logging category; only warnings and more severe messages are shown by
 * default.
 */
#include "presentationlog.h"

namespace qx7 {
Q_LOGGING_CATEGORY(lcPresentation, "qx7.presentation", QtWarningMsg)
}
