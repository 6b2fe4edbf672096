#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qx7::test {

/// The PC end of a simulated station's serial port, opened raw, with blocking reads
/// that give up after a time-out. Tests compare what it reads byte for byte.
class PtyClient
{
public:
    PtyClient() = default;
    ~PtyClient();
    PtyClient(const PtyClient &) = delete;
    PtyClient &operator=(const PtyClient &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    bool write(QByteArrayView bytes);

    /// Everything that arrives within `ms`, besides what was already buffered.
    QByteArray readFor(int ms);
    /// Bytes up to and including `marker`; empty (and the bytes kept) if it does not
    /// arrive in time.
    QByteArray readUntil(QByteArrayView marker, int timeoutMs);
    /// One response line ("*" code "=" value CR LF) or data frame, exactly as received,
    /// together with anything that came before its "*"; empty on time-out.
    QByteArray readResponse(int timeoutMs = 5000);
    /// Sends `command` + CR LF and reads one response.
    QByteArray request(QByteArrayView command, int timeoutMs = 5000);
    /// Drops what is buffered and what arrives within `ms`.
    void discard(int ms = 0);

private:
    bool fill(int timeoutMs);
    qsizetype responseEnd() const;

    int m_fd = -1;
    QByteArray m_buffer;
};

} // namespace qx7::test
