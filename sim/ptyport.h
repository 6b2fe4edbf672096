#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace qx7::sim {

/// The serial port of a station as a pseudo-terminal: a PC opens the slave side, the
/// station talks through the master side. What goes to the PC is paced at the
/// station's serial rate, as a real line would deliver it.
class PtyPort : public QObject
{
    Q_OBJECT

public:
    /// Bytes held for a PC that does not read before newer ones are thrown away.
    static constexpr qsizetype kMaxQueue = 1 << 20;

    PtyPort(const QString &name, bool pacing, QObject *parent = nullptr);
    ~PtyPort() override;

    bool open(QString *error);
    QString name() const { return m_name; }
    QString devicePath() const { return m_devicePath; }
    QString linkPath() const { return m_linkPath; }

    /// Makes `path` a symbolic link to the slave device, replacing an older link.
    bool createLink(const QString &path, QString *error);

    void send(const QByteArray &bytes);
    /// The new rate applies once the bytes already queued have gone out.
    void setCharsPerSecond(double charsPerSecond);

signals:
    void received(const QByteArray &bytes);

private:
    void readInput();
    void pump();
    void removeLink();

    QString m_name;
    bool m_pacing = true;
    int m_master = -1;
    int m_slave = -1; // kept open so the master never sees a hang-up while no PC is attached
    QString m_devicePath;
    QString m_linkPath;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_queue;
    QTimer m_paceTimer;
    QElapsedTimer m_paceClock;
    qint64 m_sentSinceStart = 0;
    double m_charsPerSecond = 1920.0;
    double m_pendingCharsPerSecond = 0.0;
    bool m_overflowReported = false;
};

} // namespace qx7::sim
