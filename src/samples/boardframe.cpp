/*
 * Builds and reads message-board sample frames. A colour code selects an entry from a seven-entry
 * colour table. Outgoing text is wrapped in an "@DT" command with a hex length and a route.
 * Received bytes become text, with the one-byte katakana codes mapped to Unicode half-width forms,
 * and are then split into display lines.
 */
#include "boardframe.h"

#include "link/protocol.h"

#include <QRegularExpression>

#include <array>

namespace qx7 {

namespace {

// Indexed by code minus 1; each value is 0x00BBGGRR.
constexpr std::array<int, kBoardColourCount> kColours = {
    16777215, // white
    16711935, // magenta
    65535,    // yellow
    255,      // red
    16711680, // blue
    16776960, // cyan
    65280,    // green
};

// The frame type, colour and interval bytes come before the text.
constexpr int kHeaderBytes = 3;
constexpr char16_t kFirstKatakana = 0xFF61;
constexpr unsigned char kFirstKatakanaByte = 0xA1;
constexpr unsigned char kLastKatakanaByte = 0xDF;

} // namespace

std::optional<int> boardColourValue(int code)
{
    if (code < 1 || code > kBoardColourCount)
        return std::nullopt;
    return kColours[code - 1];
}

QByteArray buildBoardMessage(QByteArrayView text, int colour, int interval,
                             QByteArrayView routeString)
{
    const QByteArrayView body = text.first(std::min<qsizetype>(text.size(), kBoardTextLimit));
    // The length counts the three header bytes plus the text. A 10-byte text gives 13, and the
    // 200-byte limit caps it at 203.
    QByteArray command = "@DT" + hexByte(int(body.size()) + kHeaderBytes);
    command.append(char(sampleframe::MessageBoard));
    // Only the low byte of colour and interval is sent.
    command.append(char(colour & 0xFF));
    command.append(char(interval & 0xFF));
    command.append(body);
    command.append("/R");
    command.append(routeString);
    return command;
}

std::optional<ReceivedBoardMessage> decodeBoardMessage(QByteArrayView frame)
{
    if (frame.size() < kHeaderBytes)
        return std::nullopt;
    ReceivedBoardMessage message;
    // frame[0], the frame type, is not checked here. A colour code outside 1 to 7 leaves colour
    // empty.
    message.colour = boardColourValue(static_cast<unsigned char>(frame[1]));
    message.interval = static_cast<unsigned char>(frame[2]);
    message.text = boardText(frame.sliced(kHeaderBytes));
    return message;
}

QString boardText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0xA1 to 0xDF map in order to U+FF61 to U+FF9F, so 0xB1 becomes U+FF71. Every other
        // byte keeps its value as a Latin-1 character.
        if (b >= kFirstKatakanaByte && b <= kLastKatakanaByte)
            text.append(QChar(char16_t(kFirstKatakana + (b - kFirstKatakanaByte))));
        else
            text.append(QChar(b));
    }
    return text;
}

QStringList boardLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // CRLF is listed first so it counts as one break. Empty pieces are dropped, so blank lines do
    // not appear.
    return text.split(lineBreak, Qt::SkipEmptyParts);
}

} // namespace qx7
