#pragma once

#include <QByteArrayView>

namespace qx7::sim {

/// Writes one line to standard output at once, so a program reading the simulator
/// through a pipe sees it immediately.
void printLine(QByteArrayView line);

} // namespace qx7::sim
