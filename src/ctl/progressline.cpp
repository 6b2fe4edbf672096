/*
 * Draws a single status line that overwrites itself. update() returns to the line start with a
 * carriage return, writes the text and erases the rest of the line with an escape sequence, with
 * m_lastDraw limiting how often it redraws. clear() erases the line so the next update draws at
 * once. start() begins m_clock, which secondsSinceStart() and rateText() measure from.
 */
#include "progressline.h"

#include "texts.h"

#include <unistd.h>

namespace qx7 {

ProgressLine::ProgressLine(std::FILE *stream, bool shown)
    : m_stream(stream)
    , m_shown(shown)
{}

ProgressLine ProgressLine::forStandardError()
{
    return ProgressLine(stderr, ::isatty(STDERR_FILENO) == 1);
}

void ProgressLine::start()
{
    m_clock.start();
}

double ProgressLine::secondsSinceStart() const
{
    return m_clock.isValid() ? double(m_clock.elapsed()) / 1000.0 : 0.0;
}

QString ProgressLine::rateText(int done) const
{
    const double seconds = secondsSinceStart();
    return QString::number(seconds > 0 ? done / seconds : 0.0, 'f', 1);
}

QString ProgressLine::leftText(double seconds)
{
    if (seconds < 0)
        return {};
    // Rounds to whole seconds. For example, 3725.4 becomes 3725, which is 1 hour, 2 minutes and 5
    // seconds, shown as "1:02:05". 65.6 becomes 66, shown as "1:06".
    const qint64 whole = qint64(seconds + 0.5);
    const qint64 hours = whole / 3600;
    const QString text =
        hours > 0
            ? QStringLiteral("%1:%2:%3")
                  .arg(hours)
                  .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
                  .arg(whole % 60, 2, 10, QLatin1Char('0'))
            : QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
    return QString::fromUtf8(ctltexts::kProgressLeft).arg(text);
}

void ProgressLine::update(const QString &text)
{
    if (!m_shown)
        return;
    // The throttle holds only while a line is drawn, so the first draw after clear() or at the
    // start is never held back.
    if (m_drawn && m_lastDraw.isValid() && m_lastDraw.elapsed() < kRedrawMs)
        return;
    m_lastDraw.start();
    m_drawn = true;
    std::fprintf(m_stream, "\r%s\x1b[K", text.toLocal8Bit().constData());
    std::fflush(m_stream);
}

void ProgressLine::clear()
{
    if (!m_shown || !m_drawn)
        return;
    m_drawn = false;
    std::fputs("\r\x1b[K", m_stream);
    std::fflush(m_stream);
}

} // namespace qx7
