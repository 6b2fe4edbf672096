#pragma once

#include <QObject>

class QSocketNotifier;

namespace qx7::sim {

/// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal so the simulator can remove its
/// links before it ends.
class SignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit SignalWatcher(QObject *parent = nullptr);
    ~SignalWatcher() override;

signals:
    void stopRequested();

private:
    static void handle(int signal);

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace qx7::sim
