/*
 * Builds the command lines sent to the module and interprets the codes and values of its
 * responses. Every builder starts from command, which prefixes "@". dataCommand wraps a payload in
 * a counted "@DT" line, and remoteCommand adds route options through routeSuffix. On the receiving
 * side, codeIndex maps a two-letter code to its table position, optionRow finds the option list of
 * a code, and ParseValue turns a value text into an option index or a hexadecimal number with its
 * status text. wireByte converts typed text to one byte per character.
 */
#include "protocol.h"

#include "texts.h"

#include <algorithm>

namespace qx7 {

namespace {

QByteArray hexDigits(int value, int width)
{
    // rightJustified only pads and never cuts, so the width is a minimum: hexDigits(256, 2) is
    // "100".
    return QByteArray::number(static_cast<uint>(value), 16).toUpper().rightJustified(width, '0');
}

struct OptionRow
{
    // Up to four codes share one row; unused slots are null and optionRow skips them.
    const char *codes[4];
    // Unused slots are null; an option's position here is the index OptionIndex returns.
    const char *options[3];
};

// Rows without options ("VR", "SN") still make the value an option: such values always give
// kNoOption and are only shown.
constexpr OptionRow kOptionRows[] = {
    {{"VR", "SN"}, {}},
    {{"MD"}, {"CD", "TX", "BI"}},
    {{"PB"}, {"NO", "EV", "OD"}},
    {{"CT"}, {"ON", "OF"}},
    {{"RM"}, {"CD", "TX"}},
    {{"CS"}, {"EN", "DI"}},
    {{"RT"}, {"NA"}},
    {{"RI", "SI", "RR", "EC"}, {"ON", "OF"}},
};

// A linear search over rows and then codes in which the first matching row wins, so a code must
// appear in only one row.
const OptionRow *optionRow(QByteArrayView code)
{
    for (const OptionRow &row : kOptionRows) {
        for (const char *c : row.codes) {
            if (c != nullptr && code == QByteArrayView(c)) {
                return &row;
            }
        }
    }
    return nullptr;
}

} // namespace

std::optional<char> wireByte(QChar character)
{
    // Half-width katakana U+FF61..U+FF9F are the one-byte Shift_JIS codes 0xA1..0xDF.
    constexpr char16_t kFirstKatakana = 0xFF61;
    constexpr char16_t kLastKatakana = 0xFF9F;
    constexpr int kKatakanaByte = 0xA1;
    const char16_t u = character.unicode();
    if (u <= 0xFF)
        return static_cast<char>(u);
    if (u >= kFirstKatakana && u <= kLastKatakana)
        return static_cast<char>(kKatakanaByte + (u - kFirstKatakana));
    return std::nullopt;
}

std::optional<QByteArray> typedWireBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const std::optional<char> byte = wireByte(c);
        // One character without a byte rejects the whole text rather than being dropped.
        if (!byte)
            return std::nullopt;
        bytes.append(*byte);
    }
    return bytes;
}

QByteArray hexByte(int value)
{
    return hexDigits(value, 2);
}

QByteArray hexWord(int value)
{
    return hexDigits(value, 4);
}

QByteArray command(QByteArrayView code, QByteArrayView param)
{
    QByteArray line;
    line.reserve(1 + code.size() + param.size());
    line.append('@').append(code).append(param);
    return line;
}

QByteArray commandByte(QByteArrayView code, int value)
{
    return command(code, hexByte(value));
}

QByteArray routeSuffix(RouteOption option, QByteArrayView route)
{
    QByteArray suffix;
    suffix.append('/').append(static_cast<char>(option)).append(route);
    return suffix;
}

QByteArray dataCommand(QByteArrayView data, QByteArrayView suffix)
{
    // Without this check hexByte would print 256 as three digits ("100") and break the fixed
    // two-digit count.
    if (data.size() > kMaxDataLength) {
        return {};
    }
    QByteArray line = "@DT" + hexByte(int(data.size()));
    line.append(data).append(suffix);
    return line;
}

QByteArray remoteCommand(QByteArrayView cmd, RouteOption option, QByteArrayView route,
                         bool permanent)
{
    QByteArray data = cmd.toByteArray();
    if (permanent) {
        data.append("/W");
    }
    return dataCommand(data, routeSuffix(option, route));
}

QByteArray addressedCommand(QByteArrayView code, QByteArrayView options, QByteArrayView route)
{
    QByteArray param = "/";
    param.append(options).append(route);
    return command(code, param);
}

QByteArray packetEcho(QByteArrayView data, QByteArrayView route)
{
    QByteArray line = command("CP", data);
    if (!route.isEmpty()) {
        line.append('/').append(route);
    }
    return line;
}

QByteArray userIdWrite(int userId, QByteArrayView writeCode)
{
    QByteArray param = hexWord(userId);
    param.append(',').append(writeCode);
    return command("UI", param);
}

int codeIndex(QByteArrayView code)
{
    // Every table entry has exactly two letters, and this check also keeps code[1] in range for
    // the comparison below.
    if (code.size() != 2) {
        return kUnknownCode;
    }
    const auto it =
        std::find_if(kResponseCodes.begin(), kResponseCodes.end(),
                     [code](const char *c) { return c[0] == code[0] && c[1] == code[1]; });
    // The position in kResponseCodes is the index, so "CH" gives 10, matching code::CH.
    return it == kResponseCodes.end() ? kUnknownCode : int(it - kResponseCodes.begin());
}

bool isOptionCode(QByteArrayView code)
{
    return optionRow(code) != nullptr;
}

int OptionIndex(QByteArrayView code, QByteArrayView value)
{
    const OptionRow *row = optionRow(code);
    if (row == nullptr) {
        return kNoOption;
    }
    for (int i = 0; i < 3; ++i) {
        if (row->options[i] != nullptr && value == QByteArrayView(row->options[i])) {
            return i;
        }
    }
    return kNoOption;
}

ParsedValue ParseValue(QByteArrayView code, QByteArrayView valueText)
{
    ParsedValue result;
    const QString text = QString::fromLatin1(valueText);
    // Option codes never fail: a value outside the row still parses, as kNoOption, and its raw
    // text is shown.
    if (isOptionCode(code)) {
        result.ok = true;
        result.value = OptionIndex(code, valueText);
        result.statusText = QLatin1StringView(linktexts::kValuePrefix) + text;
        return result;
    }
    // At most seven hex digits keep the sum within int, whose largest such value is 0xFFFFFFF.
    if (valueText.isEmpty() || valueText.size() > 7) {
        return result;
    }
    int number = 0;
    for (char c : valueText) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return result;
        }
        number = number * 16 + digit;
    }
    result.ok = true;
    result.value = number;
    // Example: "0A" gives value 10 and the text "0Ah ( 10 )" after the value prefix.
    result.statusText = QLatin1StringView(linktexts::kValuePrefix) + text +
                        QLatin1StringView("h ( ") + QString::number(number) +
                        QLatin1StringView(" )");
    return result;
}

QString responseStatusText(QByteArrayView code)
{
    return QLatin1StringView(linktexts::kResponsePrefix) + QString::fromLatin1(code);
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<int> parseHex(QByteArrayView digits)
{
    // The same limits as ParseValue: empty input or more than seven digits is rejected before any
    // digit is read.
    if (digits.isEmpty() || digits.size() > 7)
        return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace qx7
