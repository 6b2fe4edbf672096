/*
 * Checks parameter codes and "CODE=VALUE" assignments against the command panel's tables and a
 * fixed table of writable codes with their value forms. It builds the line each write sends and
 * judges answer lines and values read back. parseWrite and tookEffect look up the same form, so a
 * value is checked on the way out by the same rule that later compares it when read back. Lookups
 * match whole codes exactly; parseWrite upper-cases its input before looking anything up.
 */
#include "parametercodes.h"

#include "link/uitext.h"

#include "routetext.h"
#include "texts.h"

#include "link/protocol.h"
#include "tools/commandtable.h"
#include "tools/settingsdump.h"

#include <QStringList>

#include <algorithm>

namespace qx7::ctlcodes {

namespace {

// HexByte wants two hex digits, HexWord four, Route a route text or "NA", Options one of the
// listed words, and OptionsOrHexByte either a listed word or two hex digits.
enum class Form { HexByte, HexWord, Route, Options, OptionsOrHexByte };

struct Writable
{
    const char *code;
    Form form;
    const char *options; ///< space-separated, for the option forms
};

// writable returns the first entry whose code matches, so each code should appear once.
constexpr Writable kWritable[] = {
    {"UI", Form::HexWord, ""},
    {"GI", Form::HexByte, ""},
    {"EI", Form::HexByte, ""},
    {"DI", Form::HexByte, ""},
    {"RT", Form::Route, ""},
    {"CH", Form::HexByte, ""},
    {"RM", Form::Options, "CD TX"},
    {"RI", Form::Options, "ON OF"},
    {"SI", Form::Options, "ON OF"},
    {"RR", Form::Options, "ON OF"},
    {"TB", Form::HexByte, ""},
    {"TC", Form::HexByte, ""},
    {"CT", Form::OptionsOrHexByte, "ON OF"},
};

// Their answers come back on a line that has changed under them, or not at all.
constexpr const char *kLineCodes[] = {"BR", "PB", "SB", "MD"};
// Commands of the panel that are actions, not parameters.
constexpr const char *kActions[] = {"SR", "IZ"};

const Writable *writable(QByteArrayView code)
{
    const auto it = std::find_if(std::begin(kWritable), std::end(kWritable),
                                 [code](const Writable &w) { return code == w.code; });
    return it == std::end(kWritable) ? nullptr : it;
}

bool hexDigits(QByteArrayView text, qsizetype count)
{
    // Both the length and the hex parse must hold, so "A" or "0A0" fails where a byte is wanted.
    return text.size() == count && parseHex(text).has_value();
}

bool sameNumber(QByteArrayView a, QByteArrayView b)
{
    const std::optional<int> x = parseHex(a);
    // A failed parse of a gives false even when b fails too; otherwise the two texts match when
    // parseHex gives the same number.
    return x && x == parseHex(b);
}

} // namespace

QList<QByteArray> defaultReadCodes()
{
    QList<QByteArray> codes;
    // The first character of each read command is dropped to leave the bare code.
    for (const QByteArray &line : linkParameterReadCommands())
        codes << line.mid(1);
    return codes;
}

bool isReadable(QByteArrayView code)
{
    // Action commands are excluded even when a panel button carries their caption.
    if (std::any_of(std::begin(kActions), std::end(kActions),
                    [code](const char *action) { return code == action; }))
        return false;
    const auto buttons = parameterButtons();
    return std::any_of(buttons.begin(), buttons.end(),
                       [code](const ParameterButton &b) { return code == b.caption; });
}

bool isInSettingsImage(QByteArrayView code)
{
    // Every settings row from the first to the last, both included, is checked.
    for (int row = kSettingsFirstRow; row <= kSettingsLastRow; ++row) {
        if (settingsRowCode(row) == code)
            return true;
    }
    return false;
}

std::optional<Write> parseWrite(const QString &assignment, QString *error)
{
    const qsizetype equals = assignment.indexOf(QLatin1Char('='));
    // The "=" must be the third character, so the code has exactly two characters: "CH=0A" passes,
    // while "C=0A", "CHX=0A" and text without "=" (index -1) fail.
    if (equals != 2) {
        *error = uiText(ctltexts::kBadAssignment).arg(assignment);
        return std::nullopt;
    }
    Write w;
    w.code = assignment.left(2).toUpper().toLatin1();
    // Only the value is trimmed: "ch= 0a " gives code "CH" and value "0A".
    w.value = assignment.mid(3).trimmed().toUpper().toLatin1();
    const QString code = QString::fromLatin1(w.code);
    // Codes that change the line are refused before the writable lookup, with a message of their
    // own.
    if (std::any_of(std::begin(kLineCodes), std::end(kLineCodes),
                    [&w](const char *line) { return w.code == line; })) {
        *error = uiText(ctltexts::kLineParameter).arg(code);
        return std::nullopt;
    }
    const Writable *form = writable(w.code);
    if (form == nullptr) {
        *error = uiText(ctltexts::kNotWritable).arg(code);
        return std::nullopt;
    }
    const auto bad = [&](const QString &why) {
        *error = uiText(ctltexts::kBadValue).arg(code, QString::fromLatin1(w.value), why);
        return std::nullopt;
    };
    // The option list is empty for non-option forms, so isOption is false there.
    const QStringList options = uiText(form->options).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool isOption = options.contains(QString::fromLatin1(w.value));
    switch (form->form) {
    case Form::HexByte:
        if (!hexDigits(w.value, 2))
            return bad(uiText(ctltexts::kWantsHexByte));
        w.line = command(w.code, w.value);
        break;
    case Form::HexWord:
        if (!hexDigits(w.value, 4))
            return bad(uiText(ctltexts::kWantsHexWord));
        // The user ID line comes from userIdWriteCommand with the parsed number, not from command.
        w.line = userIdWriteCommand(*parseHex(w.value));
        break;
    case Form::Route:
        // "NA" passes unchanged; any other value must parse as a route and is replaced by the
        // route string from that parse, which is what tookEffect later compares.
        if (w.value != "NA") {
            const std::optional<CtlRoute> route = parseRouteText(QString::fromLatin1(w.value));
            if (!route)
                return bad(uiText(ctltexts::kWantsRoute));
            w.value = route->routeString;
        }
        w.line = command(w.code, w.value);
        break;
    case Form::Options:
        if (!isOption)
            return bad(uiText(ctltexts::kWantsOptions).arg(options.join(QLatin1Char(' '))));
        w.line = command(w.code, w.value);
        break;
    case Form::OptionsOrHexByte:
        // "ON", "OF" and "3C" pass here; "ONX" fails.
        if (!isOption && !hexDigits(w.value, 2)) {
            return bad(uiText(ctltexts::kWantsOptions)
                           .arg(options.join(QLatin1Char(' ')) + QStringLiteral(" 00..FF")));
        }
        w.line = command(w.code, w.value);
        break;
    }
    return w;
}

std::optional<QByteArray> answerValue(QByteArrayView line, QByteArrayView code)
{
    // Needs "*", the two code characters and "=" at index 3; the rest is trimmed, so "*CH= 07"
    // gives "07".
    if (line.size() < 4 || line[0] != '*' || line.sliced(1, 2) != code || line[3] != '=')
        return std::nullopt;
    return line.sliced(4).trimmed().toByteArray();
}

bool isRefusal(QByteArrayView line)
{
    return line.startsWith("*ER=") || line.startsWith("*IR=");
}

bool tookEffect(const Write &write, QByteArrayView readBack)
{
    const Writable *form = writable(write.code);
    if (form == nullptr)
        return false;
    // The read-back is upper-cased to match write.value, which parseWrite already upper-cased.
    const QByteArray answer = readBack.toByteArray().toUpper();
    switch (form->form) {
    case Form::HexByte:
    case Form::HexWord:
        return sameNumber(write.value, answer);
    case Form::Route:
        // If either side is "NA", both must be; otherwise the answer is parsed as a route and
        // compared by route string.
        if (write.value == "NA" || answer == "NA")
            return write.value == answer;
        if (const auto route = parseRouteText(QString::fromLatin1(answer)))
            return route->routeString == write.value;
        return false;
    case Form::Options:
        return write.value == answer;
    case Form::OptionsOrHexByte:
        if (write.value == "ON" || write.value == "OF")
            return write.value == answer;
        // A written word must read back as the same word; a written number counts as taken when it
        // reads "ON" while running or the same number.
        return answer == "ON" || sameNumber(write.value, answer);
    }
    return false;
}

} // namespace qx7::ctlcodes
