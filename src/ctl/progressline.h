#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace qx7 {

/// The one line on standard error that says how far long work has come: what is done, the
/// rate and the time left. Shown only where standard error is a terminal; otherwise silent.
class ProgressLine
{
public:
    /// Redrawn at most this often, however fast the work goes.
    static constexpr int kRedrawMs = 200;

    /// `stream` is written to only when `shown`.
    ProgressLine(std::FILE *stream, bool shown);
    /// For standard error, shown when it is a terminal.
    static ProgressLine forStandardError();

    bool isShown() const { return m_shown; }

    /// Starts the clock of the work (for the rate).
    void start();
    /// Shows `text` as the line (not more often than kRedrawMs, but at once after clear()).
    void update(const QString &text);
    /// Takes the line away (before a message, and at the end).
    void clear();

    double secondsSinceStart() const;
    /// Units per second since start() ("2.4").
    QString rateText(int done) const;
    /// "  1:05 left" for `seconds` remaining; empty for none.
    static QString leftText(double seconds);

private:
    std::FILE *m_stream;
    bool m_shown;
    bool m_drawn = false;
    QElapsedTimer m_clock;
    QElapsedTimer m_lastDraw;
};

} // namespace qx7
