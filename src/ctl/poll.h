#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace qx7 {

/// Waits, without a nested event loop, until a condition on the link holds (the engine's
/// pending lines sent and answered, a capture complete) or a time runs out.
class Poll : public QObject
{
    Q_OBJECT
public:
    static constexpr int kStepMs = 5;

    explicit Poll(QObject *parent = nullptr);

    /// Checks `condition` now and every few milliseconds; `done` once it holds, `timedOut`
    /// once `timeoutMs` has passed without it (never for a negative time). A new wait
    /// replaces the one running.
    void until(std::function<bool()> condition, std::function<void()> done, int timeoutMs = -1,
               std::function<void()> timedOut = {});
    void cancel();

private:
    void check();

    QTimer m_timer;
    QElapsedTimer m_clock;
    std::function<bool()> m_condition;
    std::function<void()> m_done;
    std::function<void()> m_timedOut;
    int m_timeoutMs = -1;
};

} // namespace qx7
