/*
 * Re-checks a condition every kStepMs until it holds or the timeout passes, then calls done or
 * timedOut once.
 */
#include "poll.h"

namespace qx7 {

Poll::Poll(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, &Poll::check);
}

void Poll::until(std::function<bool()> condition, std::function<void()> done, int timeoutMs,
                 std::function<void()> timedOut)
{
    m_condition = std::move(condition);
    m_done = std::move(done);
    m_timedOut = std::move(timedOut);
    m_timeoutMs = timeoutMs;
    m_clock.start();
    m_timer.start();
    // The condition is checked at once, so one that already holds finishes without waiting a step.
    check();
}

void Poll::cancel()
{
    m_timer.stop();
    m_condition = {};
    m_done = {};
    m_timedOut = {};
}

void Poll::check()
{
    if (!m_condition) {
        m_timer.stop();
        return;
    }
    if (m_condition()) {
        // done is taken out before cancel clears it, and may start a new until.
        auto done = std::exchange(m_done, {});
        cancel();
        if (done)
            done();
    } else if (m_timeoutMs >= 0 && m_clock.elapsed() >= m_timeoutMs) {
        auto timedOut = std::exchange(m_timedOut, {});
        cancel();
        if (timedOut)
            timedOut();
    }
}

} // namespace qx7
