#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

// The text conversation with the module: command lines out, response lines and counted
// data frames in. Every char of a QByteArray stands for one byte on the line.
namespace qx7 {

inline constexpr QByteArrayView kLineEnd = "\r\n";

/// Largest data block one "@DT" command can announce with its two-digit count.
inline constexpr int kMaxDataLength = 255;

/// Code index of a response code the program does not know.
inline constexpr int kUnknownCode = 255;
/// Option index of a value that is not in its code's row (or a code without a row).
inline constexpr int kNoOption = 255;

/// Byte value as at least two upper-case hexadecimal digits, zero-filled ("0A", "FF", "100");
/// a negative value is taken as its 32-bit two's complement.
QByteArray hexByte(int value);
/// The value of one hexadecimal digit (either case), or -1.
int hexDigitValue(char c);
/// The value of one to seven hexadecimal digits; nothing when any is not one.
std::optional<int> parseHex(QByteArrayView digits);
/// Value as at least four upper-case hexadecimal digits ("0100").
QByteArray hexWord(int value);

/// "@" + code + parameter: "@CH", "@MDCD", "@RT01,02,05". CR LF is added by the send pump.
QByteArray command(QByteArrayView code, QByteArrayView param = {});
/// "@" + code + the value as two hexadecimal digits: commandByte("CH", 10) is "@CH0A".
QByteArray commandByte(QByteArrayView code, int value);

/// How a data command travels: the letter after "/" in its suffix.
enum class RouteOption : char {
    Relay = 'R',   ///< along the route
    Ack = 'A',     ///< along the route, the destination acknowledges with an empty frame
    Command = 'C', ///< the data is a command for the destination station
    Flood = 'F',   ///< the data is a command for every station of the route
};

/// "/R" + route, "/A" + route, "/C" + route or "/F" + route.
QByteArray routeSuffix(RouteOption option, QByteArrayView route);

/// "@DT" + NN + data + suffix, NN counting the data bytes only. Returns an empty array when
/// the data does not fit one command (more than 255 bytes).
QByteArray dataCommand(QByteArrayView data, QByteArrayView suffix = {});

/// A command carried to the destination ("/C") or to every station ("/F") of a route inside
/// a data command; `permanent` adds "/W" (keep the value in EEPROM), counted in NN:
/// remoteCommand("@CH0A", RouteOption::Flood, "01", true) is "@DT07@CH0A/W/F01".
QByteArray remoteCommand(QByteArrayView cmd, RouteOption option, QByteArrayView route,
                         bool permanent = false);

/// A command addressed to the destination station: "@" + code + "/" + options + route,
/// e.g. addressedCommand("CR", "", route) or addressedCommand("CK", "Q", route).
QByteArray addressedCommand(QByteArrayView code, QByteArrayView options, QByteArrayView route);

/// Packet echo: "@CP" + data, or "@CP" + data + "/" + route when a route is given.
QByteArray packetEcho(QByteArrayView data, QByteArrayView route = {});

/// User-ID write: "@UI" + four hex digits + "," + the module's fixed four-digit write code.
QByteArray userIdWrite(int userId, QByteArrayView writeCode);

/// The one byte a typed character stands for on the line: its own code up to 0xFF, the
/// single-byte Shift_JIS code 0xA1..0xDF for a half-width katakana; none for any other
/// character, which has no one-byte form.
std::optional<char> wireByte(QChar character);
/// The bytes of typed text, one per character; none when any character has no byte.
std::optional<QByteArray> typedWireBytes(QStringView text);

/// Response codes in lookup order; the position is the code index.
inline constexpr int kResponseCodeCount = 39;
inline constexpr std::array<const char *, kResponseCodeCount> kResponseCodes = {
    "DS", "DR", "DC", "PR", "UI", "RS", "GI", "EI", "DI", "DT", "CH", "CS", "MD",
    "BR", "SB", "PB", "TC", "TB", "CT", "RM", "VR", "ER", "SG", "IR", "RT", "RI",
    "CP", "CR", "SR", "IZ", "SN", "RA", "CA", "RC", "SI", "PW", "RR", "BP", "EC",
};

namespace code {
inline constexpr int DS = 0;
inline constexpr int DR = 1;
inline constexpr int DC = 2;
inline constexpr int PR = 3;
inline constexpr int UI = 4;
inline constexpr int RS = 5;
inline constexpr int EI = 7;
inline constexpr int CH = 10;
inline constexpr int MD = 12;
inline constexpr int IR = 23;
inline constexpr int RT = 24;
inline constexpr int SN = 30;
inline constexpr int RA = 31;
} // namespace code

/// Position of a two-letter code in the response code table (exact, case-sensitive), or
/// kUnknownCode.
int codeIndex(QByteArrayView code);

/// True for the codes whose value is an option ("MD", "PB", ...) rather than a number.
bool isOptionCode(QByteArrayView code);

/// Position (0..2) of `value` in the option row of `code`, matched exactly; kNoOption when
/// the value is not in the row or the code has none.
int OptionIndex(QByteArrayView code, QByteArrayView value);

struct ParsedValue
{
    bool ok = false;    ///< false: a numeric value with a non-hexadecimal character
    int value = 0;      ///< the number, or the option index
    QString statusText; ///< status bar panel 2 ("Value > 0Ah ( 10 )", "Value > TX")
};

/// The value a response's handler receives, with its status bar text.
ParsedValue ParseValue(QByteArrayView code, QByteArrayView valueText);

/// Status bar panel 1 for a response code: "Response > " + code.
QString responseStatusText(QByteArrayView code);

} // namespace qx7
