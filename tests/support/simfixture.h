#pragma once

#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace qx7::test {

/// How to start the simulator for a test.
struct SimStart
{
    quint64 seed = 1;
    double speed = 50.0; // air time divided by this
    bool pacing = false; // serial-rate pacing of what the stations send to their PCs
    int band = 0;        // band of the built-in network in MHz; 0 keeps its default
    QString networkFile; // empty: the built-in network
    QStringList extraArguments;
};

/// A running qx7sim for one test: stable links to its PC ports in a temporary folder,
/// a free device-server port, and its control interface. A QCoreApplication must
/// exist (ensureCoreApplication()).
class SimFixture
{
public:
    SimFixture();
    ~SimFixture();
    SimFixture(const SimFixture &) = delete;
    SimFixture &operator=(const SimFixture &) = delete;

    /// Starts the simulator and waits until every port is up.
    bool start(const SimStart &options = {});
    /// Asks the simulator to quit; false when it had to be killed or ended with an
    /// error (a sanitizer report, for example).
    bool stop();
    bool isRunning() const;

    /// The stable link of PC port `port` ("A", "B"), openable as a serial port.
    QString portPath(const QString &port) const;
    /// The pseudo-terminal itself (/dev/pts/N).
    QString devicePath(const QString &port) const;
    /// The station a PC port is attached to, two hex digits.
    QString stationOf(const QString &port) const;
    quint16 deviceServerPort() const { return m_deviceServerPort; }

    /// Sends one control command and returns its reply line ("ok ..." or "error: ...");
    /// empty when none came in time.
    QByteArray control(const QByteArray &command, int timeoutMs = 10000);
    /// The value of `key` in the "state" reply of a station.
    QByteArray stateValue(const QByteArray &station, const QByteArray &key);

    QString errorString() const { return m_error; }
    QString workDir() const { return m_dir ? m_dir->path() : QString(); }

    /// The simulator the fixture runs: $QX7SIM when set, else the one of this build.
    static QString executable();

private:
    struct Port
    {
        QString station;
        QString device;
        QString link;
    };

    QByteArray readLine(int timeoutMs);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QHash<QString, Port> m_ports;
    quint16 m_deviceServerPort = 0;
    QString m_error;
};

/// Creates the QCoreApplication that QProcess needs, once per test program.
void ensureCoreApplication();

} // namespace qx7::test
