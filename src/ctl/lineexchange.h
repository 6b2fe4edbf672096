#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

namespace qx7 {

class AnswerTap;
class ModuleLink;

/// One line to the module and its answer, as a user has it at the console: the line goes
/// out through the console's send action, and the answer is the first received line that
/// answers it. An answer that does not come is given up after a time, and the pump no
/// longer waits for it.
class LineExchange : public QObject
{
    Q_OBJECT
public:
    using Accept = std::function<bool(const QByteArray &line)>;

    LineExchange(ModuleLink &link, AnswerTap &tap, QObject *parent = nullptr);

    /// Any response line ("*" + code + "=" ...).
    static bool anyResponse(const QByteArray &line);

    /// Sends `line` (without CR LF). `answered` gets the first line received after it that
    /// `isAnswer` takes; `timedOut` runs when none came within `timeoutMs`.
    void send(const QByteArray &line, int timeoutMs, Accept isAnswer,
              std::function<void(const QByteArray &answer)> answered,
              std::function<void()> timedOut);
    void cancel();

private:
    void linesArrived();

    ModuleLink &m_link;
    AnswerTap &m_tap;
    QTimer m_timeout;
    Accept m_isAnswer;
    std::function<void(const QByteArray &)> m_answered;
    std::function<void()> m_timedOut;
};

} // namespace qx7
