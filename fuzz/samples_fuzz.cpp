// Received sample frames: message-board messages and training-board replies, and a message
// built from received bytes read back as it was sent.

#include "check.h"

#include "samples/boardframe.h"
#include "samples/designkit.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace qx7;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const quint8 setup = data[0];
    const QByteArrayView frame(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);

    // A message frame: type, colour, speed, text.
    const auto message = decodeBoardMessage(frame);
    FUZZ_CHECK(message.has_value() == (frame.size() >= 3));
    if (message) {
        FUZZ_CHECK(message->text.size() == frame.size() - 3);
        FUZZ_CHECK(message->interval >= 0 && message->interval <= 255);
        if (message->colour) {
            bool known = false;
            for (int code = 1; code <= kBoardColourCount; ++code) {
                known = known || boardColourValue(code) == message->colour;
            }
            FUZZ_CHECK(known);
        }
    }

    // The same bytes sent as a message arrive as the frame the far end decodes.
    const QByteArray command = buildBoardMessage(frame, setup % 8, setup, "0A,05");
    FUZZ_CHECK(command.startsWith("@DT"));
    const qsizetype body = std::min<qsizetype>(frame.size(), kBoardTextLimit);
    FUZZ_CHECK(command.size() == 5 + 3 + body + 2 + 5);
    FUZZ_CHECK(command.mid(3, 2) ==
               QByteArray::number(body + 3, 16).rightJustified(2, '0').toUpper());
    const auto back = decodeBoardMessage(QByteArrayView(command).sliced(5, 3 + body));
    FUZZ_CHECK(back && back->text == boardText(frame.first(body)));
    FUZZ_CHECK(command.endsWith("/R0A,05"));

    // A training-board reply while the boards the first byte names are polled.
    DesignKit kit;
    kit.SelectPolledBoards(1, (setup & 1) != 0);
    kit.SelectPolledBoards(2, (setup & 2) != 0);
    const int board = kit.ShowBoardReply(frame);
    FUZZ_CHECK(board >= 0 && board <= DesignKit::kBoards);
    FUZZ_CHECK(board == 0 || (setup & board) != 0);
    for (int b = 1; b <= DesignKit::kBoards; ++b) {
        const BoardDisplay &shown = kit.display(b);
        FUZZ_CHECK(shown.ra0 >= 0 && shown.ra0 <= 255 && shown.ra1 >= 0 && shown.ra1 <= 255);
        FUZZ_CHECK(shown.rx == (b == board));
    }
    if (const auto poll = kit.PollBoards()) {
        FUZZ_CHECK(poll->board >= 1 && poll->board <= DesignKit::kBoards);
        FUZZ_CHECK((setup & poll->board) != 0);
    }
    return 0;
}
