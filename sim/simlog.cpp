/*
 * Defines the simulator's log category, passing info level and above by default.
 */
#include "simlog.h"

namespace qx7::sim {

Q_LOGGING_CATEGORY(lcSim, "qx7.sim", QtInfoMsg)

} // namespace qx7::sim
