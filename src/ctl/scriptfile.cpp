/*
 * Parses a script's text line by line into steps, skipping blank lines and "#" lines. parseLine()
 * splits off the keyword at the first white space and checks the send, expect and wait forms,
 * leaving a message in m_error. parse() records the number of the first bad line and stops there.
 * matches() turns an expectation's wildcard pattern into an anchored regular expression.
 */
#include "scriptfile.h"

#include "link/uitext.h"

#include "texts.h"

#include "link/protocol.h"

#include <QRegularExpression>

namespace qx7 {

namespace {

// Milliseconds as a script writes them: decimal digits, at most an hour.
std::optional<int> milliseconds(const QString &text)
{
    // A limit of seven digits keeps toInt() within range before the time check; 9999999 passes the
    // pattern but exceeds kLongestWaitMs.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int ms = text.toInt();
    if (ms > ScriptFile::kLongestWaitMs)
        return std::nullopt;
    return ms;
}

} // namespace

bool ScriptFile::parse(const QString &text)
{
    // Each parse starts afresh. A failed parse keeps the steps read before the bad line.
    m_steps.clear();
    m_error.clear();
    m_errorLine = 0;
    // Splitting on LF alone leaves a CR at the end of CR LF lines, and trimmed() removes it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const std::optional<Step> step = parseLine(line, i + 1);
        if (!step) {
            m_errorLine = i + 1;
            return false;
        }
        m_steps << *step;
    }
    return true;
}

std::optional<ScriptFile::Step> ScriptFile::parseLine(const QString &line, int number)
{
    const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
    // The keyword is case-insensitive, so "SEND" and "Send" both match.
    const QString keyword = (blank < 0 ? line : line.left(blank)).toLower();
    const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    Step step;
    step.line = number;

    if (keyword == QLatin1String("send")) {
        step.kind = Step::Kind::Send;
        step.text = rest;
        const std::optional<QByteArray> bytes = typedWireBytes(rest);
        // An empty send and text that typedWireBytes() cannot turn into wire bytes get different
        // messages.
        if (rest.isEmpty() || !bytes) {
            m_error = rest.isEmpty() ? uiText(ctltexts::kEmptyLine)
                                     : uiText(ctltexts::kUntypable).arg(rest);
            return std::nullopt;
        }
        step.bytes = *bytes;
        return step;
    }

    if (keyword == QLatin1String("expect")) {
        step.kind = Step::Kind::Expect;
        step.ms = kDefaultExpectMs;
        QString after;
        if (rest.startsWith(QLatin1Char('"'))) {
            // A quoted pattern may contain blanks. In expect "OK *" 500, the pattern is OK * and
            // the time-out is 500.
            const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
            if (close < 0) {
                m_error = uiText(ctltexts::kScriptUnclosedQuote);
                return std::nullopt;
            }
            step.text = rest.mid(1, close - 1);
            after = rest.mid(close + 1).trimmed();
        } else {
            const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("\\s")));
            step.text = end < 0 ? rest : rest.left(end);
            after = end < 0 ? QString() : rest.mid(end + 1).trimmed();
        }
        if (step.text.isEmpty()) {
            m_error = uiText(ctltexts::kScriptNoPattern);
            return std::nullopt;
        }
        if (!after.isEmpty()) {
            const std::optional<int> ms = milliseconds(after);
            if (!ms) {
                // A remainder containing a blank means more than a time-out followed the pattern.
                // A single word that is not valid milliseconds is a bad time-out.
                m_error = after.contains(QLatin1Char(' '))
                              ? uiText(ctltexts::kScriptExtra).arg(after)
                              : uiText(ctltexts::kScriptBadTimeout);
                return std::nullopt;
            }
            step.ms = *ms;
        }
        return step;
    }

    if (keyword == QLatin1String("wait")) {
        step.kind = Step::Kind::Wait;
        // An empty or missing duration fails the digit pattern, so a bare wait is an error.
        const std::optional<int> ms = milliseconds(rest);
        if (!ms) {
            m_error = uiText(ctltexts::kScriptBadWait);
            return std::nullopt;
        }
        step.text = rest;
        step.ms = *ms;
        return step;
    }

    m_error = uiText(ctltexts::kScriptUnknownStep).arg(keyword);
    return std::nullopt;
}

bool ScriptFile::matches(const QString &pattern, const QString &line)
{
    QString expression;
    for (const QChar c : pattern) {
        // Every other character is escaped, so "1.0?" matches "1.0x" but not "100x".
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // Anchoring requires the whole line to match, and DotMatchesEverythingOption lets * and ?
    // match line breaks too.
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(line).hasMatch();
}

} // namespace qx7
