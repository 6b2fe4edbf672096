#pragma once

namespace qx7 {

/// How long to wait for the answer to a packet, learnt from the answers of the transfer in
/// the way TCP learns its retransmission time-out: a smoothed round trip and its mean
/// variation, the wait being the one plus four times the other (RFC 6298). The caller gives
/// the part of each round trip beyond the least its packet can take over the route, so that
/// what is learnt holds for packets of another length.
class RoundTripEstimator
{
public:
    /// The least the wait exceeds the smoothed round trip by: jitter of the serial line and
    /// of the event loops at both ends, which a steady run of answers hides in its variation.
    static constexpr int kMinMarginMs = 100;

    /// One answer came `ms` beyond the least its packet can take.
    void sample(int ms);
    void reset() { *this = RoundTripEstimator(); }

    bool hasSample() const { return m_samples > 0; }
    int samples() const { return m_samples; }
    int smoothedMs() const;
    int variationMs() const;
    /// The smoothed round trip and the larger of kMinMarginMs and four times its variation;
    /// 0 before the first sample.
    int waitMs() const;

private:
    double m_smoothed = 0.0;
    double m_variation = 0.0;
    int m_samples = 0;
};

} // namespace qx7
