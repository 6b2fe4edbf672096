#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace qx7::sim {

class Network;

/// The line protocol through which tests and demonstrations steer the simulator: one
/// command per line on standard input or on a local socket, one reply line each,
/// beginning with "ok" or "error:".
class ControlServer : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxLine = 4096;

    explicit ControlServer(Network *network, QObject *parent = nullptr);
    ~ControlServer() override;

    /// Reads commands from standard input; replies go to standard output.
    void readStandardInput();
    bool listen(const QString &path, QString *error);
    QString socketPath() const { return m_server.fullServerName(); }

    /// Carries out one command line and returns the reply without its line end.
    QByteArray execute(const QByteArray &line);

signals:
    void quitRequested();

private:
    void readStdin();
    void takeLines(QByteArray &buffer, const std::function<void(const QByteArray &)> &reply);

    Network *m_network = nullptr;
    QSocketNotifier *m_stdinNotifier = nullptr;
    QByteArray m_stdinBuffer;
    QLocalServer m_server;
};

} // namespace qx7::sim
