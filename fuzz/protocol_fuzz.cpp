// Response values and command lines, each checked against a plain reference.

#include "check.h"
#include "link/protocol.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace qx7;

// A code and up to three words; unused word slots stay null.
struct ReferenceRow
{
    const char *code;
    const char *options[3];
};

// Codes whose value is a word; a word outside its row (or a code without words) is 255.
constexpr ReferenceRow kWords[] = {
    {"VR", {}},
    {"SN", {}},
    {"MD", {"CD", "TX", "BI"}},
    {"PB", {"NO", "EV", "OD"}},
    {"CT", {"ON", "OF"}},
    {"RM", {"CD", "TX"}},
    {"CS", {"EN", "DI"}},
    {"RT", {"NA"}},
    {"RI", {"ON", "OF"}},
    {"SI", {"ON", "OF"}},
    {"RR", {"ON", "OF"}},
    {"EC", {"ON", "OF"}},
};

// Copies by size, so embedded NUL bytes are kept.
QByteArray bytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Uppercase hex zero-padded to at least width digits and never cut short: 10 at width 2 gives
// "0A", 300 gives "12C", and a negative value prints as its unsigned form.
QByteArray referenceHex(int value, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", width, static_cast<unsigned>(value));
    return text;
}

// Linear search of kWords; null when the code has no row.
const ReferenceRow *wordRow(const QByteArray &code)
{
    for (const ReferenceRow &row : kWords) {
        if (code == row.code) {
            return &row;
        }
    }
    return nullptr;
}

// Checks ParseValue, OptionIndex and isOptionCode against a reference. Word codes give the index
// of an exactly matching word, or kNoOption. Other codes accept 1 to 7 hex digits in either case:
// "1a" gives 26 and the status "Value > 1ah ( 26 )".
void checkValue(const QByteArray &code, const QByteArray &text)
{
    const ParsedValue parsed = ParseValue(code, text);
    const QString prefix = QStringLiteral("Value > ") + QString::fromLatin1(text);
    if (const ReferenceRow *row = wordRow(code)) {
        int index = kNoOption;
        for (int i = 0; i < 3; ++i) {
            if (row->options[i] != nullptr && text == row->options[i]) {
                index = i;
            }
        }
        FUZZ_CHECK(isOptionCode(code));
        FUZZ_CHECK(parsed.ok && parsed.value == index);
        FUZZ_CHECK(OptionIndex(code, text) == index);
        FUZZ_CHECK(parsed.statusText == prefix);
        return;
    }
    FUZZ_CHECK(!isOptionCode(code));
    FUZZ_CHECK(OptionIndex(code, text) == kNoOption);
    long long number = 0;
    // At most seven digits keeps the value below 0x10000000, inside int.
    bool ok = !text.isEmpty() && text.size() <= 7;
    for (char c : text) {
        const char *digits = "0123456789ABCDEF";
        // A NUL byte is excluded first, since strchr would otherwise match the string's
        // terminator.
        const char *found = c == 0 ? nullptr : std::strchr(digits, c >= 'a' ? c - 32 : c);
        ok = ok && found != nullptr;
        number = number * 16 + (found != nullptr ? found - digits : 0);
    }
    FUZZ_CHECK(parsed.ok == ok);
    if (ok) {
        FUZZ_CHECK(parsed.value == number);
        FUZZ_CHECK(parsed.statusText == prefix + QStringLiteral("h ( ") + QString::number(number) +
                                            QStringLiteral(" )"));
    }
}

// The expected index is the first match in kResponseCodes, or kUnknownCode for a code that is not
// two bytes long or not listed.
void checkCodeIndex(const QByteArray &code)
{
    int expected = kUnknownCode;
    for (int i = 0; i < kResponseCodeCount && code.size() == 2; ++i) {
        if (code == kResponseCodes[i]) {
            expected = i;
            break;
        }
    }
    FUZZ_CHECK(codeIndex(code) == expected);
    FUZZ_CHECK(responseStatusText(code) ==
               QStringLiteral("Response > ") + QString::fromLatin1(code));
}

} // namespace

// Input order: a number, an option, the permanent flag, a code of up to 3 bytes, value text of up
// to 9, a route of up to 32, and the rest as payload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int number = input.ConsumeIntegral<int>();
    // The option character is one of R, A, C and F.
    const auto option = static_cast<RouteOption>("RACF"[input.ConsumeIntegralInRange(0, 3)]);
    const bool permanent = input.ConsumeBool();
    const QByteArray code = bytes(input.ConsumeRandomLengthString(3));
    const QByteArray text = bytes(input.ConsumeRandomLengthString(9));
    const QByteArray route = bytes(input.ConsumeRandomLengthString(32));
    const QByteArray payload = bytes(input.ConsumeRemainingBytesAsString());

    checkCodeIndex(code);
    checkValue(code, text);

    FUZZ_CHECK(hexByte(number) == referenceHex(number, 2));
    FUZZ_CHECK(hexWord(number) == referenceHex(number, 4));
    FUZZ_CHECK(command(code, text) == "@" + code + text);
    FUZZ_CHECK(commandByte(code, number) == "@" + code + referenceHex(number, 2));

    const QByteArray suffix = QByteArray("/") + char(option) + route;
    FUZZ_CHECK(routeSuffix(option, route) == suffix);
    // A payload over kMaxDataLength gives an empty line; otherwise the length comes as two hex
    // digits, so "abc" with option A and route "01" gives "@DT03abc/A01".
    const QByteArray dataLine = dataCommand(payload, suffix);
    if (payload.size() > kMaxDataLength) {
        FUZZ_CHECK(dataLine.isEmpty());
    } else {
        FUZZ_CHECK(dataLine == "@DT" + referenceHex(int(payload.size()), 2) + payload + suffix);
    }
    // The permanent marker "/W" counts toward the length: text "CH" carries as "@DT04CH/W"
    // followed by the suffix.
    const QByteArray carried = permanent ? text + "/W" : text;
    FUZZ_CHECK(remoteCommand(text, option, route, permanent) ==
               "@DT" + referenceHex(int(carried.size()), 2) + carried + suffix);
    FUZZ_CHECK(addressedCommand(code, text, route) == "@" + code + "/" + text + route);
    // The route gets its "/" only when it is not empty.
    FUZZ_CHECK(packetEcho(payload, route) ==
               "@CP" + payload + (route.isEmpty() ? QByteArray() : "/" + route));
    FUZZ_CHECK(userIdWrite(number, text) == "@UI" + referenceHex(number, 4) + "," + text);
    return 0;
}
