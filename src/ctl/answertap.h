#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

namespace qx7 {

class PortInterface;

/// What qx7ctl's user sees of the module, as the console shows it: the received bytes in
/// lines (a line ends with LF; a CR before it is dropped). It only listens: the bytes still
/// reach the engine's parser as always.
class AnswerTap : public QObject
{
    Q_OBJECT
public:
    /// Received bytes without a line end are held back no further than this.
    static constexpr int kLongestLine = 1024;

    explicit AnswerTap(QObject *parent = nullptr);

    /// Hears `port` (not owned; nullptr detaches).
    void attach(PortInterface *port);

    /// Lines received and not yet taken, oldest first.
    bool hasLines() const { return !m_lines.isEmpty(); }
    QByteArray takeLine() { return m_lines.takeFirst(); }
    /// Forgets what was received so far, a line begun included.
    void clear();

    /// A received line as text: control and other unprintable bytes escaped (\xHH, \t, ...).
    static QString text(const QByteArray &line);

signals:
    void lineReceived();

private:
    void received(const QByteArray &bytes);

    QPointer<PortInterface> m_port;
    QByteArray m_partial;
    QList<QByteArray> m_lines;
};

} // namespace qx7
