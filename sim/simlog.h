#pragma once

#include <QLoggingCategory>

namespace qx7::sim {

// Debug level carries the wire trace (every byte to and from a PC, every hop on the air);
// it is off unless --trace or QT_LOGGING_RULES turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcSim)

} // namespace qx7::sim
