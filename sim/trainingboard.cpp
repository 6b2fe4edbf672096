#include "trainingboard.h"

#include "rng.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qx7::sim {

namespace {
constexpr quint64 kPhaseTag = 0xB0A4D;
constexpr double kSinePeriod = 20.0;   // seconds for one swing of RA0
constexpr double kRampPerSecond = 8.0; // RA1 steps per second
constexpr double kInputStep = 1.5;     // seconds between input changes
} // namespace

TrainingBoard::TrainingBoard(int number, quint64 seed)
    : m_number(number)
    , m_phase(Rng::unit(Rng::hash(seed, kPhaseTag, quint64(number))))
{}

QByteArray TrainingBoard::poll(quint8 outputs, double seconds)
{
    m_outputs = outputs;
    const Values v = m_held.value_or(valuesAt(seconds));
    QByteArray reply;
    reply.append(kReplyType).append(char(m_number)).append(char(v.inputs));
    reply.append(char(v.ra0)).append(char(v.ra1));
    return reply;
}

void TrainingBoard::hold(quint8 inputs, quint8 ra0, quint8 ra1)
{
    m_held = Values{inputs, ra0, ra1};
}

TrainingBoard::Values TrainingBoard::valuesAt(double seconds) const
{
    const double t = std::max(0.0, seconds);
    const double angle = 2.0 * std::numbers::pi * (t / kSinePeriod + m_phase);
    const auto ra0 = quint8(std::clamp(std::lround(128.0 + 100.0 * std::sin(angle)), 0L, 255L));
    const auto ra1 = quint8(std::fmod(t * kRampPerSecond + m_phase * 256.0, 256.0));
    // A Gray-code count changes one input at a time, like switches flipped by hand.
    const auto step = quint64(t / kInputStep + m_phase * 64.0);
    const auto active = quint8((step ^ (step >> 1)) & 0xFF);
    return Values{quint8(~active), ra0, ra1};
}

} // namespace qx7::sim
