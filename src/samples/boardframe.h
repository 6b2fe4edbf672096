#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace qx7 {

/// First data byte of every sample frame: which sample it belongs to.
namespace sampleframe {
inline constexpr int DesignKit = 4;
inline constexpr int MessageBoard = 5;
inline constexpr int Picture = 6;
inline constexpr int TextFile = 7;
} // namespace sampleframe

inline constexpr int kBoardColourCount = 7;
inline constexpr int kBoardTextLimit = 200;

/// The display colour (0x00BBGGRR) of a message-board colour code 1..7.
std::optional<int> boardColourValue(int code);

/// The "@DT" command that carries a message: length digits, frame type, colour, step
/// interval, the text and "/R" with the route. Text beyond the input line's limit is cut
/// so that the length always fits its two digits.
QByteArray buildBoardMessage(QByteArrayView text, int colour, int interval,
                             QByteArrayView routeString);

/// What a received message asks the receive display to do.
struct ReceivedBoardMessage
{
    std::optional<int> colour; ///< display colour; none keeps the current one
    int interval = 0;          ///< step interval in ms; 0 keeps the current one
    QString text;
};

/// None for frames too short to carry a colour and a speed.
std::optional<ReceivedBoardMessage> decodeBoardMessage(QByteArrayView frame);

/// Received bytes as the characters they were typed as (half-width katakana for their
/// one-byte codes, Latin-1 otherwise).
QString boardText(QByteArrayView bytes);

/// The lines of a text as the display shows them one after the other.
QStringList boardLines(const QString &text);

} // namespace qx7
