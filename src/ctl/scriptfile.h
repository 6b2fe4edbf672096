#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qx7 {

/// A script of qx7ctl: one step per line,
///   send LINE                 a command line, as the console sends it
///   expect PATTERN [TIMEOUT]  a received line that matches PATTERN within TIMEOUT ms
///                             (default 1000); "*" stands for any run of characters, "?" for
///                             one, the pattern may be put in double quotes
///   wait MS                   a pause
/// with "#" comments and blank lines between.
class ScriptFile
{
public:
    static constexpr int kDefaultExpectMs = 1000;
    static constexpr int kLongestWaitMs = 3600000;

    struct Step
    {
        enum class Kind { Send, Expect, Wait };
        Kind kind = Kind::Send;
        int line = 0;     ///< from 1
        QString text;     ///< the command line or the pattern, as written
        QByteArray bytes; ///< what a send puts on the wire (without CR LF)
        int ms = 0;       ///< the expectation's time-out or the pause
    };

    /// Reads the script's text (UTF-8); false with error() and errorLine() on the first line
    /// that is not a step.
    bool parse(const QString &text);
    const QList<Step> &steps() const { return m_steps; }
    QString error() const { return m_error; }
    int errorLine() const { return m_errorLine; }

    /// Whether a received line (as text) matches an expectation's pattern, as a whole.
    static bool matches(const QString &pattern, const QString &line);

private:
    std::optional<Step> parseLine(const QString &line, int number);

    QList<Step> m_steps;
    QString m_error;
    int m_errorLine = 0;
};

} // namespace qx7
