#pragma once

#include "networkconfig.h"

namespace qx7::sim {

/// The network qx7sim plays without a network file: PC A at station 01, PC B at
/// station 05 two relays away, the training boards 02 and 03, one noisy and one jammed
/// channel.
NetworkConfig defaultNetwork(const Band &band);

} // namespace qx7::sim
