#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace qx7 {

class PortInterface;

/// A record of the wire: every line sent and received goes to a UTF-8 text file with its
/// time stamp (ISO 8601, milliseconds) and direction, as soon as it is complete, each line
/// flushed on its own so that nothing is lost when the program ends. A write that fails
/// stops the log; the program goes on.
class TrafficLog : public QObject
{
    Q_OBJECT
public:
    enum class Format {
        Escaped, ///< text, with control and unprintable bytes as \r, \n, \t, \\, \xHH
        Hex,     ///< every byte as two hexadecimal digits
        Csv,     ///< columns time, direction, text (escaped), hex
    };
    enum class Direction { Tx, Rx };

    /// Received bytes without a line end are written after this quiet time.
    static constexpr int kQuietMs = 100;
    /// Longest received line held back waiting for its line end.
    static constexpr int kLongestLine = 256;

    explicit TrafficLog(QObject *parent = nullptr);
    ~TrafficLog() override;

    /// Hears what the port sends and receives (not owned; nullptr detaches).
    void attach(PortInterface *port);
    /// Starts writing to `path` (appending); the system's words when the file cannot be opened.
    QString start(const QString &path, Format format);
    void stop();
    bool isRunning() const { return m_file.isOpen(); }
    QString path() const { return m_file.fileName(); }

    void record(Direction direction, const QByteArray &bytes);
    /// Writes received bytes that still wait for their line end.
    void flushPending();

    static QString escaped(const QByteArray &bytes);
    static QString hex(const QByteArray &bytes);
    static QString timeStamp(const QDateTime &time);
    /// One line of the file (with its line end) in `format`.
    static QByteArray formatLine(Format format, const QDateTime &time, Direction direction,
                                 const QByteArray &bytes);

signals:
    void runningChanged(bool running);
    /// A write failed and the log stopped; `reason` is the system's words.
    void failed(const QString &path, const QString &reason);

private:
    void writeLine(const QDateTime &time, Direction direction, const QByteArray &bytes);

    QFile m_file;
    QPointer<PortInterface> m_port;
    Format m_format = Format::Escaped;
    QByteArray m_pending;
    QDateTime m_pendingSince;
    QTimer m_quiet;
};

} // namespace qx7
