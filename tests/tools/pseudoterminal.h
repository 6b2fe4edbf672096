#pragma once

#include <QByteArray>
#include <QString>

namespace qx7::test {

/// A pseudo-terminal whose slave side the tool opens as its serial port; the test
/// plays the module on the master side and reads exactly what reached the wire.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }

    /// Bytes that arrived so far (events are processed while waiting).
    QByteArray readAvailable(int waitMs = 0);
    /// Reads until `count` CR LF terminated lines have arrived or the time is up.
    QByteArray readLines(int count, int timeoutMs = 5000);
    void write(const QByteArray &bytes);

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

} // namespace qx7::test
