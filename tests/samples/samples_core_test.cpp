/*
 * Unit tests for the sample tools' byte formats: MessageBoard frames sent to a message board,
 * decoding of received frames, and DesignKit's output packing, polling and reply handling. A
 * message command is "@DT", two hex digits of length, then the bytes 5, colour and speed, the text
 * and "/R" with the route. The length counts the three header bytes and the text but not the
 * route, so "ABC" gives 06. DesignKit sends a poll destination "@DI02" or "@DI03" with one output
 * byte, and takes replies of five bytes starting with 4.
 */
#include "samples/boardframe.h"
#include "samples/designkit.h"
#include "samples/messageboard.h"

#include <gtest/gtest.h>

using namespace qx7;

namespace {

// Each int is cut to one char, so values above 127 such as 0xB1 go in as single raw bytes.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(char(v));
    return b;
}

} // namespace

TEST(MessageFrame, CommandBytes)
{
    struct Case
    {
        const char *name;
        QString input;
        int colour;
        int speed;
        QByteArray route;
        QByteArray expected;
    };
    const QByteArray long200(200, 'x');
    const Case cases[] = {
        {"text", "ABC", 6, 30, "", "@DT06" + bytes({5, 6, 30}) + "ABC/R"},
        {"empty line sends a dash", "", 6, 30, "", "@DT04" + bytes({5, 6, 30}) + "-/R"},
        {"route after /R", "Hi", 4, 255, "0A,0B,05", "@DT05" + bytes({5, 4, 255}) + "Hi/R0A,0B,05"},
        {"full line", QString(200, u'x'), 1, 5, "", "@DTCB" + bytes({5, 1, 5}) + long200 + "/R"},
        {"half-width katakana one byte each", QStringLiteral("ｱｲ"), 7, 30, "",
         "@DT05" + bytes({5, 7, 30, 0xB1, 0xB2}) + "/R"},
    };
    for (const Case &c : cases) {
        MessageBoard board;
        ASSERT_TRUE(board.SelectBoardColour(c.colour)) << c.name;
        board.SetBoardSpeed(c.speed);
        board.takeText(c.input);
        EXPECT_EQ(board.messageCommand(c.route), c.expected) << c.name;
        EXPECT_EQ(board.RouteSuffix(), "/R" + c.route) << c.name;
    }
}

TEST(MessageFrame, BoardStateRefusesWhatCannotGo)
{
    MessageBoard board;
    // A new board starts at colour 6 and speed 30.
    EXPECT_EQ(board.BoardColour(), 6);
    EXPECT_EQ(board.BoardSpeed(), 30);
    EXPECT_FALSE(board.SelectBoardColour(0));
    EXPECT_FALSE(board.SelectBoardColour(8));
    EXPECT_EQ(board.BoardColour(), 6);
    // "€" has no single byte, so no command is built.
    board.takeText(QStringLiteral("€"));
    EXPECT_FALSE(board.messageCommand({}));
    // Over-long text from elsewhere is cut so the length still fits two digits.
    EXPECT_TRUE(buildBoardMessage(QByteArray(300, 'y'), 1, 5, {}).startsWith("@DTCB"));
}

TEST(MessageFrame, ReceivedFrames)
{
    struct Case
    {
        const char *name;
        QByteArray frame;
        std::optional<int> colour;
        int interval;
        QString text;
    };
    const Case cases[] = {
        {"red at 10 ms", bytes({5, 4, 10}) + "HELLO", 255, 10, "HELLO"},
        {"colour 9 keeps the colour", bytes({5, 9, 30}) + "A", std::nullopt, 30, "A"},
        {"colour 0 keeps the colour", bytes({5, 0, 30}) + "A", std::nullopt, 30, "A"},
        {"speed 0 keeps the interval", bytes({5, 6, 0}) + "A", 16776960, 0, "A"},
        {"exactly three bytes: no text", bytes({5, 1, 20}), 16777215, 20, ""},
        {"katakana and Latin-1 back as typed", bytes({5, 7, 30, 0xB1, 0xE9}), 65280, 30,
         QStringLiteral("ｱé")},
    };
    for (const Case &c : cases) {
        const auto message = decodeBoardMessage(c.frame);
        ASSERT_TRUE(message) << c.name;
        EXPECT_EQ(message->colour, c.colour) << c.name;
        EXPECT_EQ(message->interval, c.interval) << c.name;
        EXPECT_EQ(message->text, c.text) << c.name;
    }
    // Frames shorter than the three header bytes, and empty frames, decode to nothing.
    EXPECT_FALSE(decodeBoardMessage(bytes({5, 1})));
    EXPECT_FALSE(decodeBoardMessage({}));
}

TEST(MessageFrame, LineBreaksStartNewLines)
{
    // CRLF, LF and CR each end a line, and a trailing CR adds no empty line.
    EXPECT_EQ(boardLines(QStringLiteral("one\r\ntwo\nthree\r")),
              (QStringList{"one", "two", "three"}));
    EXPECT_TRUE(boardLines(QString()).isEmpty());
}

TEST(DesignKit, PackAndUnpack)
{
    const std::pair<PortLines, quint8> cases[] = {
        {{}, 0x00},
        {{true, false, false, false, false, false, false, true}, 0x81},
        {{false, true, true, false, false, false, false, false}, 0x06},
        {{true, true, true, true, true, true, true, true}, 0xFF},
    };
    for (const auto &[lines, byte] : cases) {
        EXPECT_EQ(PackOutputs(lines), byte);
        EXPECT_EQ(UnpackInputs(byte), lines);
    }
}

TEST(DesignKit, PollBytes)
{
    DesignKit kit;
    // Nothing is polled until a board is selected.
    EXPECT_FALSE(kit.PollBoards());
    EXPECT_TRUE(kit.SetBoardOutput(10, true));
    EXPECT_TRUE(kit.SetBoardOutput(17, true));
    EXPECT_TRUE(kit.SetBoardOutput(21, true));
    EXPECT_FALSE(kit.SetBoardOutput(18, true));
    EXPECT_FALSE(kit.SetBoardOutput(30, true));
    kit.SelectPolledBoards(1, true);
    EXPECT_EQ(kit.PollMode(), 1);
    for (int tick = 0; tick < 2; ++tick) {
        const auto poll = kit.PollBoards();
        ASSERT_TRUE(poll);
        EXPECT_EQ(poll->destination, "@DI02");
        EXPECT_EQ(poll->data, "@DT01" + bytes({0x7E}));
    }
    kit.SelectPolledBoards(1, false);
    kit.SelectPolledBoards(2, true);
    const auto poll = kit.PollBoards();
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->destination, "@DI03");
    EXPECT_EQ(poll->data, "@DT01" + bytes({0xFD}));
}

TEST(DesignKit, BothBoardsAlternateStartingWithBoard2)
{
    DesignKit kit;
    kit.SelectPolledBoards(1, true);
    kit.SelectPolledBoards(2, true);
    EXPECT_EQ(kit.PollMode(), 3);
    QList<QByteArray> destinations;
    for (int tick = 0; tick < 4; ++tick)
        destinations << kit.PollBoards()->destination;
    // Mode 3 alternates between boards, and board 2 is polled first.
    EXPECT_EQ(destinations, (QList<QByteArray>{"@DI03", "@DI02", "@DI03", "@DI02"}));
}

TEST(DesignKit, Replies)
{
    const QByteArray reply1 = bytes({4, 1, 0xFE, 0x80, 0x10});
    DesignKit kit;
    kit.SelectPolledBoards(1, true);
    kit.SelectPolledBoards(2, true);
    ASSERT_EQ(kit.ShowBoardReply(bytes({4, 2, 0xFF, 1, 2})), 2);
    EXPECT_TRUE(kit.display(2).rx);

    ASSERT_EQ(kit.ShowBoardReply(reply1), 1);
    const BoardDisplay &one = kit.display(1);
    EXPECT_TRUE(one.rx);
    EXPECT_TRUE(one.live);
    EXPECT_EQ(one.inputs, (PortLines{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(one.ra0, 128);
    EXPECT_EQ(one.ra1, 16);
    // A reply from one board turns the other board's Rx off but leaves it live.
    EXPECT_FALSE(kit.display(2).rx) << "the other board's Rx goes dark";
    EXPECT_TRUE(kit.display(2).live);

    // Replies that name no polled board, or are cut short, change nothing.
    DesignKit onlyTwo;
    onlyTwo.SelectPolledBoards(2, true);
    for (const QByteArray &ignored :
         {reply1, bytes({4, 3, 0, 0, 0}), bytes({4, 2, 0, 0}), bytes({5, 2, 0, 0, 0})}) {
        EXPECT_EQ(onlyTwo.ShowBoardReply(ignored), 0);
        EXPECT_EQ(onlyTwo.display(1), BoardDisplay{});
        EXPECT_EQ(onlyTwo.display(2), BoardDisplay{});
    }
}

TEST(DesignKit, TimeoutAndSwitchingOffResetTheBoard)
{
    DesignKit kit;
    kit.SelectPolledBoards(1, true);
    kit.SelectPolledBoards(2, true);
    kit.ShowBoardReply(bytes({4, 1, 0x00, 200, 100}));
    kit.ShowBoardReply(bytes({4, 2, 0x00, 50, 60}));
    // A time-out clears only that board's display and leaves the other running.
    kit.BoardTimeout(2);
    EXPECT_EQ(kit.display(2), BoardDisplay{});
    EXPECT_TRUE(kit.display(1).live);

    kit.ShowBoardReply(bytes({4, 2, 0x00, 50, 60}));
    // Deselecting a board also clears its display, and polling keeps to board 2 alone.
    kit.SelectPolledBoards(1, false);
    EXPECT_EQ(kit.display(1), BoardDisplay{});
    EXPECT_EQ(kit.display(2).ra0, 50);
    EXPECT_EQ(kit.PollMode(), 2);
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(kit.PollBoards()->board, 2);
}

TEST(DesignKit, OwnModelFamily)
{
    // Only the KTB family, at either frequency, counts as a design kit model.
    EXPECT_TRUE(isDesignKitModel(QStringLiteral("QX7-KTB    429MHz")));
    EXPECT_TRUE(isDesignKitModel(QStringLiteral("QX7-KTB   1252MHz")));
    EXPECT_FALSE(isDesignKitModel(QStringLiteral("QX7-KTA    429MHz")));
    EXPECT_FALSE(isDesignKitModel(QStringLiteral("QX7-KTC    434MHz")));
    EXPECT_FALSE(isDesignKitModel(QString()));
}
