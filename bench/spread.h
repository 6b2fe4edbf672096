#pragma once

#include <QList>

#include <algorithm>

namespace qx7::bench {

/// The median of a benchmark's runs and the lowest and highest of them: on a shared machine
/// one run says little, the spread says how far to trust the median.
struct Spread
{
    double median = 0;
    double low = 0;
    double high = 0;
};

inline Spread spread(QList<double> values)
{
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    const double median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    return {median, values.first(), values.last()};
}

} // namespace qx7::bench
