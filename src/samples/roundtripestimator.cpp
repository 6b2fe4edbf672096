#include "roundtripestimator.h"

#include <algorithm>
#include <cmath>

namespace qx7 {

namespace {

// The gains and the variation factor of RFC 6298.
constexpr double kAlpha = 1.0 / 8.0;
constexpr double kBeta = 1.0 / 4.0;
constexpr double kVariationFactor = 4.0;

} // namespace

void RoundTripEstimator::sample(int ms)
{
    const double r = std::max(ms, 0);
    if (m_samples == 0) {
        m_smoothed = r;
        m_variation = r / 2.0;
    } else {
        // The variation first: it measures how far this sample is from what was expected.
        m_variation = (1.0 - kBeta) * m_variation + kBeta * std::abs(m_smoothed - r);
        m_smoothed = (1.0 - kAlpha) * m_smoothed + kAlpha * r;
    }
    ++m_samples;
}

int RoundTripEstimator::smoothedMs() const
{
    return int(std::lround(m_smoothed));
}

int RoundTripEstimator::variationMs() const
{
    return int(std::lround(m_variation));
}

int RoundTripEstimator::waitMs() const
{
    if (m_samples == 0)
        return 0;
    return int(
        std::ceil(m_smoothed + std::max<double>(kMinMarginMs, kVariationFactor * m_variation)));
}

} // namespace qx7
