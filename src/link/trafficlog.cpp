/*
 * Writes every line that crosses the port to a log file, one formatted line per wire line. Sent
 * bytes are split at each line end and written at once, after any received bytes still held back.
 * Received bytes gather in m_pending until a line end, the kLongestLine cap or the quiet timer
 * releases them, stamped with the time their first byte arrived. Each line is flushed on its own,
 * and a failed write or flush closes the file, drops what is held and emits failed. attach only
 * connects signals; nothing is written until start has opened a file.
 */
#include "trafficlog.h"

#include "portinterface.h"

#include <utility>

namespace qx7 {

namespace {

// Written only when the opened file is still empty, so appending to an existing CSV log keeps a
// single header row.
constexpr char kCsvHeader[] = "time,direction,text,hex\n";
// Shift_JIS single-byte katakana sit at A1..DF; Unicode has them, in order, from U+FF61.
constexpr unsigned char kFirstKana = 0xA1;
constexpr unsigned char kLastKana = 0xDF;
constexpr char16_t kFirstKanaUnicode = 0xFF61;

// Quotes a field by doubling each embedded quote and wrapping the whole in quotes, e.g. a"b
// becomes "a""b", so commas inside the text stay in one column.
QString csvField(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

TrafficLog::TrafficLog(QObject *parent)
    : QObject(parent)
{
    // Single-shot and restarted by every received chunk that leaves a partial line, so a partial
    // line is written kQuietMs after the last byte came in, not after the first.
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &TrafficLog::flushPending);
}

TrafficLog::~TrafficLog()
{
    // Any line still held back is written before the file closes.
    stop();
}

void TrafficLog::attach(PortInterface *port)
{
    // Without this both the old and the new port would feed the log; m_port is a QPointer, so a
    // port already destroyed reads as null and is skipped.
    if (m_port)
        disconnect(m_port, nullptr, this, nullptr);
    m_port = port;
    if (!port)
        return;
    connect(port, &PortInterface::bytesReceived, this,
            [this](const QByteArray &bytes) { record(Direction::Rx, bytes); });
    connect(port, &PortInterface::bytesSent, this,
            [this](const QByteArray &bytes) { record(Direction::Tx, bytes); });
}

QString TrafficLog::start(const QString &path, Format format)
{
    // A running log is stopped first, so bytes held for the old file land in the old file and not
    // in the new one.
    stop();
    m_file.setFileName(path);
    // On failure the reason is returned and runningChanged is not emitted; an empty return means
    // the log is running.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return m_file.errorString();
    m_format = format;
    // size() is read right after opening in append mode, so it is zero only for a new or empty
    // file.
    if (format == Format::Csv && m_file.size() == 0 &&
        (m_file.write(kCsvHeader) < 0 || !m_file.flush())) {
        const QString reason = m_file.errorString();
        m_file.close();
        return reason;
    }
    emit runningChanged(true);
    return {};
}

void TrafficLog::stop()
{
    // Returns at once when not running, so runningChanged(false) is emitted once per run.
    if (!m_file.isOpen())
        return;
    flushPending();
    // A failed write while flushing has closed the file already.
    if (m_file.isOpen())
        m_file.close();
    emit runningChanged(false);
}

void TrafficLog::record(Direction direction, const QByteArray &bytes)
{
    // Bytes arriving while no file is open are dropped, not held for a later start.
    if (!m_file.isOpen() || bytes.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (direction == Direction::Tx) {
        // What came in before this went out is written first, so the file keeps wire order.
        flushPending();
        // Splits at each line end and keeps the line end with its line: "A\nB" is written as "A\n"
        // and "B", all with the same stamp. The loop ends early if a write closed the file.
        qsizetype from = 0;
        while (from < bytes.size() && m_file.isOpen()) {
            const qsizetype end = bytes.indexOf('\n', from);
            const qsizetype next = end < 0 ? bytes.size() : end + 1;
            writeLine(now, direction, bytes.mid(from, next - from));
            from = next;
        }
        return;
    }
    // Each received byte is held until a line end or until kLongestLine bytes are held, so a line
    // of 300 bytes without a line end is written as 256 bytes, then 44 bytes once released.
    for (const char c : bytes) {
        if (m_pending.isEmpty())
            m_pendingSince = now;
        m_pending += c;
        if (c == '\n' || m_pending.size() >= kLongestLine) {
            const QByteArray line = std::exchange(m_pending, {});
            writeLine(m_pendingSince, direction, line);
            if (!m_file.isOpen())
                return;
        }
    }
    // The timer runs only while a partial line waits; a chunk that ends exactly on a line end
    // stops it.
    if (m_pending.isEmpty())
        m_quiet.stop();
    else
        m_quiet.start();
}

void TrafficLog::flushPending()
{
    // Stops the timer on every call, whether from the timer itself, from a sent chunk or from
    // stop.
    m_quiet.stop();
    if (m_pending.isEmpty() || !m_file.isOpen())
        return;
    writeLine(m_pendingSince, Direction::Rx, std::exchange(m_pending, {}));
}

void TrafficLog::writeLine(const QDateTime &time, Direction direction, const QByteArray &bytes)
{
    const QByteArray line = formatLine(m_format, time, direction, bytes);
    // A short write counts as failure as well as an error result.
    if (m_file.write(line) == line.size() && m_file.flush())
        return;
    // The reason and path are read before close so failed reports the file and error of the failed
    // write.
    const QString reason = m_file.errorString();
    const QString path = m_file.fileName();
    // Held bytes are discarded so nothing more is written; a later stop sees the closed file and
    // emits nothing.
    m_pending.clear();
    m_quiet.stop();
    m_file.close();
    emit runningChanged(false);
    emit failed(path, reason);
}

// Keeps printable ASCII, maps the single-byte katakana range to its Unicode letters, writes \r,
// \n, \t and a doubled backslash, and shows every other byte as \x with two upper-case digits,
// e.g. 0x07 as \x07 and 0xE0 as \xE0.
QString TrafficLog::escaped(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        switch (b) {
        case '\r':
            text += QStringLiteral("\\r");
            break;
        case '\n':
            text += QStringLiteral("\\n");
            break;
        case '\t':
            text += QStringLiteral("\\t");
            break;
        case '\\':
            text += QStringLiteral("\\\\");
            break;
        default:
            if (b >= 0x20 && b < 0x7F)
                text += QLatin1Char(c);
            else if (b >= kFirstKana && b <= kLastKana)
                text += QChar(char16_t(kFirstKanaUnicode + (b - kFirstKana)));
            else
                text += QStringLiteral("\\x") +
                        QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        }
    }
    return text;
}

QString TrafficLog::hex(const QByteArray &bytes)
{
    // Space-separated upper-case pairs: "\r\n" gives "0D 0A".
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString TrafficLog::timeStamp(const QDateTime &time)
{
    // Turning the time into a fixed UTC offset makes the ISO text end with that offset, so lines
    // stay unambiguous across time zone changes.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// Escaped and Hex lines separate stamp, direction and data by spaces; CSV quotes only the text
// column, as the hex column holds only digits and spaces. The line is encoded as UTF-8, so each
// katakana letter takes three bytes in the file.
QByteArray TrafficLog::formatLine(Format format, const QDateTime &time, Direction direction,
                                  const QByteArray &bytes)
{
    const QString stamp = timeStamp(time);
    const QString dir = direction == Direction::Tx ? QStringLiteral("TX") : QStringLiteral("RX");
    QString line;
    switch (format) {
    case Format::Escaped:
        line = stamp + QLatin1Char(' ') + dir + QLatin1Char(' ') + escaped(bytes);
        break;
    case Format::Hex:
        line = stamp + QLatin1Char(' ') + dir + QLatin1Char(' ') + hex(bytes);
        break;
    case Format::Csv:
        line = stamp + QLatin1Char(',') + dir + QLatin1Char(',') + csvField(escaped(bytes)) +
               QLatin1Char(',') + hex(bytes);
        break;
    }
    return (line + QLatin1Char('\n')).toUtf8();
}

} // namespace qx7
