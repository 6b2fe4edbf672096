/*
 * Tests DataGenerator and composeDataCommand. The generator turns a character code and a size into
 * pending data, written as the size in two hex digits followed by the characters. It hands that
 * data out through confirmedData only while the settings still match what was generated; otherwise
 * confirmedData returns the prompt text kNoData. composeDataCommand puts the data after @DT and
 * adds the addressing suffix.
 */
#include "tools/datagenerator.h"
#include "tools/texts.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace qx7 {
namespace {

const QString kNoData = QStringLiteral("データを設定して下さい");

TEST(DataGenerator, SameCharacter)
{
    DataGenerator generator;
    generator.generateSame();
    // The defaults are character P and size 10, hence 0A followed by ten P.
    EXPECT_EQ(generator.confirmedData(), QStringLiteral("0APPPPPPPPPP")) << "defaults P and 10";

    generator.setCharacter(65);
    generator.setSize(3);
    generator.generateSame();
    EXPECT_EQ(generator.preview(), "AAA");
    EXPECT_EQ(generator.confirmedData(), QStringLiteral("03AAA"));

    // Size 255 gives the prefix FF and 257 characters in all; byte E9 is above 7F and is still
    // held as one QChar.
    generator.setCharacter(0xE9);
    generator.setSize(255);
    generator.generateSame();
    EXPECT_EQ(generator.pending().size(), 2 + 255);
    EXPECT_TRUE(generator.pending().startsWith("FF\xE9\xE9"));
    EXPECT_EQ(generator.confirmedData().at(2), QChar(0xE9)) << "bytes above 7F kept as one char";
}

TEST(DataGenerator, AsksForDataWhenNothingMatchesTheSettings)
{
    DataGenerator generator;
    EXPECT_EQ(generator.confirmedData(), kNoData) << "nothing generated yet";

    generator.setSize(0);
    generator.generateSame();
    EXPECT_EQ(generator.confirmedData(), kNoData) << "size 0";

    // Changing either the character or the size after generating withdraws the data until it is
    // generated again.
    generator.setSize(4);
    generator.generateSame();
    generator.setCharacter(66);
    EXPECT_EQ(generator.confirmedData(), kNoData) << "slider moved after generating";
    generator.generateSame();
    generator.setSize(5);
    EXPECT_EQ(generator.confirmedData(), kNoData);
}

TEST(DataGenerator, RandomCharactersStayPrintable)
{
    // A fixed seed makes the 200 rounds repeatable; over 51000 draws the test expects both ends of
    // the range '!' to '}', 0x21 to 0x7D, to appear.
    QRandomGenerator random(1234);
    DataGenerator generator;
    generator.setSize(255);
    bool sawFirst = false;
    bool sawLast = false;
    for (int round = 0; round < 200; ++round) {
        generator.generateRandom(random);
        ASSERT_EQ(generator.preview().size(), 255);
        ASSERT_EQ(generator.pending().left(2), "FF");
        for (char c : generator.preview()) {
            ASSERT_GE(c, '!');
            ASSERT_LE(c, '}');
            sawFirst = sawFirst || c == '!';
            sawLast = sawLast || c == '}';
        }
    }
    EXPECT_TRUE(sawFirst && sawLast) << "both ends of the range are drawn";

    generator.setSize(0);
    generator.generateRandom(random);
    EXPECT_EQ(generator.confirmedData(), kNoData);
}

TEST(DataComposer, AddressingChoices)
{
    const QString data = QStringLiteral("0APPPPPPPPPP");
    struct Case
    {
        DataAddressing addressing;
        bool ack;
        const char *route;
        QString expected;
    };
    // RouteText adds /A or /R followed by the route as given, and an empty route leaves only the
    // flag.
    const Case cases[] = {
        {DataAddressing::DestinationId, true, "0A,1F,20", QStringLiteral("@DT0APPPPPPPPPP")},
        {DataAddressing::RouteRegister, true, "0A,1F,20", QStringLiteral("@DT0APPPPPPPPPP/A")},
        {DataAddressing::RouteRegister, false, "0A,1F,20", QStringLiteral("@DT0APPPPPPPPPP/R")},
        {DataAddressing::RouteText, false, "0A,1F,20", QStringLiteral("@DT0APPPPPPPPPP/R0A,1F,20")},
        {DataAddressing::RouteText, true, "05", QStringLiteral("@DT0APPPPPPPPPP/A05")},
        {DataAddressing::RouteText, false, "", QStringLiteral("@DT0APPPPPPPPPP/R")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(composeDataCommand(data, c.addressing, c.ack, c.route), c.expected);
    }
    // Null data, as when the generator was closed without OK, yields @DT alone, while the prompt
    // text is appended like any other data.
    EXPECT_EQ(composeDataCommand(QString(), DataAddressing::DestinationId, false, "05"),
              QStringLiteral("@DT"))
        << "generator closed without OK";
    EXPECT_EQ(composeDataCommand(kNoData, DataAddressing::DestinationId, false, ""),
              QStringLiteral("@DT") + kNoData);
}

} // namespace
} // namespace qx7
