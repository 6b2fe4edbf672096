#pragma once

#include <QByteArray>
#include <QPointer>

#include <functional>
#include <initializer_list>

namespace qx7 {

class LinkEngine;

/// Queues a measurement's lines and makes sure a lost answer never freezes it: when the
/// awaited answer has not come a second after its line left, the engine releases its wait
/// and the measurement is told to ask again.
///
/// The engine's time-out restarts with every line it sends while armed; arming it again
/// while a line is on its way would stop that clock, so it is armed only when nothing of
/// this measurement is outstanding.
class LevelRequester
{
public:
    static constexpr int kAnswerTimeout = 1000;

    LevelRequester(LinkEngine &engine, std::function<void()> lost);
    ~LevelRequester();

    /// A new exchange: whatever the pump still waits for is released first.
    void restart(std::initializer_list<QByteArray> lines);
    /// Lines in sending order's reverse (the last given goes out first), as CommandOut.
    void ask(std::initializer_list<QByteArray> lines);
    /// An answer of this measurement arrived.
    void answered();
    /// The measurement ended: its time-out no longer applies, and the pump no longer waits
    /// for an answer of it.
    void stop();
    bool outstanding() const { return m_outstanding; }

private:
    void arm();

    LinkEngine &m_engine;
    // The engine may go first when both die with the main window.
    QPointer<LinkEngine> m_engineAlive;
    std::function<void()> m_lost;
    bool m_outstanding = false;
};

} // namespace qx7
