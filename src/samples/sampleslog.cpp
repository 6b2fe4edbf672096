/*
 * Declares the samples logging category, with only warnings and worse enabled by default.
 */
#include "sampleslog.h"

namespace qx7 {
Q_LOGGING_CATEGORY(lcSamples, "qx7.samples", QtWarningMsg)
}
