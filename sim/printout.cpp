/*
 * Writes the line plus a newline to stdout, then flushes at once.
 */
#include "printout.h"

#include <cstdio>

namespace qx7::sim {

void printLine(QByteArrayView line)
{
    std::fwrite(line.data(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace qx7::sim
