#pragma once

#include <QByteArray>
#include <optional>

namespace qx7::sim {

/// The controller of a design-kit training board behind a station: eight outputs set by
/// the poll, eight inputs and two analogue values that move over time.
class TrainingBoard
{
public:
    /// Frame type of the board's reply.
    static constexpr char kReplyType = 4;

    TrainingBoard(int number, quint64 seed);

    int number() const { return m_number; }

    /// Takes the output byte of a poll (0 bit = output on) and returns the reply:
    /// type, board number, inputs (0 bit = active), RA0, RA1.
    QByteArray poll(quint8 outputs, double seconds);

    quint8 outputs() const { return m_outputs; }

    /// Fixes the reported values (inputs as on the wire), for demonstrations and tests.
    void hold(quint8 inputs, quint8 ra0, quint8 ra1);
    void release() { m_held.reset(); }

private:
    struct Values
    {
        quint8 inputs;
        quint8 ra0;
        quint8 ra1;
    };

    Values valuesAt(double seconds) const;

    int m_number = 1;
    double m_phase = 0.0;
    quint8 m_outputs = 0xFF;
    std::optional<Values> m_held;
};

} // namespace qx7::sim
