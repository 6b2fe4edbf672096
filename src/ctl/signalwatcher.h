#pragma once

#include <QObject>

class QSocketNotifier;

namespace qx7 {

/// SIGINT and SIGTERM as a Qt signal. The handler only writes the signal's number into a
/// pipe; everything else happens on the event loop, where the link can be ended cleanly.
/// One watcher per program.
class SignalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SignalWatcher(QObject *parent = nullptr);
    ~SignalWatcher() override;

    /// False when the pipe or the handlers could not be set up.
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void signalled(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace qx7
