/*
 * Checks the static model and frequency tables, and ChannelPlan built on them. Every stored
 * frequency must follow its band's linear rule, and each model entry's fields must follow its
 * family and band. Region names select fixed model lists and must match exactly. Selection copies
 * a model only for positions inside the current list, and GetFreqText answers only for items and
 * channels that exist. ModelTable is read as consecutive groups of four bands in the order 429,
 * 434, 1216 and 1252 MHz.
 */
#include "airmonitor/channelplan.h"

#include <gtest/gtest.h>

#include <string>

using namespace qx7;

namespace {

// The frequency of a channel by the band's rule, in exact decimal: integer units of the
// last decimal place, formatted with that many decimals.
std::string ruleText(long long units, int decimals)
{
    // E.g. units 4292500 with 4 decimals: the digits "4292500" are split before the last four,
    // which gives "429.2500".
    std::string digits = std::to_string(units);
    return digits.substr(0, digits.size() - decimals) + "." +
           digits.substr(digits.size() - decimals);
}

} // namespace

TEST(ModelTable, EveryStoredFrequencyFollowsItsBandRule)
{
    // One band's table and rule: channels below firstReal hold the placeholder text, and channel
    // ch from firstReal on holds base + (ch - firstReal) * step units.
    struct Band
    {
        std::span<const char *const> table;
        std::size_t entries;
        int firstReal;
        const char *placeholder;
        long long base; ///< units at firstReal
        long long step;
        int decimals;
    };
    // E.g. 429 MHz channel 46: 4292500 + 39 * 125 = 4297375 units, written "429.7375". The 434 MHz
    // band has no placeholder channels, since its firstReal is 0.
    const Band bands[] = {
        {FreqTable429, 47, 7, "000", 4292500, 125, 4},
        {FreqTable434, 64, 0, "", 433200, 25, 3},
        {FreqTable1216, 21, 2, "0000.0000", 12160375, 250, 4},
        {FreqTable1252, 21, 2, "0000.0000", 12520375, 250, 4},
    };
    for (const Band &band : bands) {
        // ASSERT stops the test on a size mismatch, before the loop can index past the table.
        ASSERT_EQ(band.table.size(), band.entries);
        for (int ch = 0; ch < int(band.entries); ++ch) {
            const std::string expected =
                ch < band.firstReal
                    ? band.placeholder
                    : ruleText(band.base + (ch - band.firstReal) * band.step, band.decimals);
            EXPECT_EQ(band.table[ch], expected) << "channel " << ch;
        }
    }
    // Spot checks of each table's last entry as plain text, independent of ruleText; e.g. 433200 +
    // 63 * 25 = 434775, written "434.775".
    EXPECT_STREQ(FreqTable429[46], "429.7375");
    EXPECT_STREQ(FreqTable434[63], "434.775");
    EXPECT_STREQ(FreqTable1216[20], "1216.4875");
    EXPECT_STREQ(FreqTable1252[20], "1252.4875");
}

TEST(ModelTable, FieldsFollowFamilyAndBand)
{
    const char *const stems[] = {"QX7-KTA", "QX7-USB",  "QX7-LAN",  "QX7-RS2",
                                 "QX7-R",   "QX7R-USB", "QX7R-LAN", "QX7R-RS2",
                                 "QX7-KTB", "QX7-KTC",  "QX7-KTD",  "QX7-KTE"};
    const char *const mhz[] = {"429MHz", "434MHz", "1216MHz", "1252MHz"};
    const int minCh[] = {7, 0, 2, 2};
    const int maxCh[] = {46, 63, 20, 20};
    const int rate[] = {4800, 9600, 9600, 9600};
    const std::span<const char *const> tables[] = {FreqTable429, FreqTable434, FreqTable1216,
                                                   FreqTable1252};
    for (int i = 0; i < kModelCount; ++i) {
        // Item i belongs to family i / 4 and band i % 4; e.g. item 22 is family 5 (QX7R-USB) and
        // band 2 (1216 MHz), as checked at the end.
        const TModel &m = ModelTable[i];
        const std::string name = m.Name;
        const int family = i / 4;
        const int band = i % 4;
        // Names are 17 characters: the stem at the start, the band at the end and only spaces
        // between; e.g. "QX7-KTA" (7) + 4 spaces + "429MHz" (6) = 17.
        ASSERT_EQ(name.size(), 17u) << i;
        EXPECT_EQ(name.rfind(stems[family], 0), 0u) << name;
        EXPECT_EQ(name.substr(17 - std::string(mhz[band]).size()), mhz[band]) << name;
        // The first non-space after the stem must be exactly where the band text begins.
        EXPECT_EQ(name.find_first_not_of(' ', std::string(stems[family]).size()),
                  17 - std::string(mhz[band]).size())
            << name;
        EXPECT_EQ(m.MinCh, minCh[band]) << name;
        EXPECT_EQ(m.MaxCh, maxCh[band]) << name;
        EXPECT_EQ(m.Rate, rate[band]) << name;
        EXPECT_EQ(m.GWidth, 100) << name;
        EXPECT_FALSE(m.NeedsSgSetup) << name;
        // Hint must point at the band's table itself, so the pointers are compared rather than the
        // contents.
        EXPECT_EQ(m.Hint.data(), tables[band].data()) << name;
        // Families 4..7 (QX7-R, QX7R-USB, QX7R-LAN, QX7R-RS2) are receive-only; every other family
        // is TxRx.
        EXPECT_EQ(m.UnitKind, family >= 4 && family <= 7 ? ModelType::Rx : ModelType::TxRx) << name;
    }
    EXPECT_STREQ(ModelTable[22].Name, "QX7R-USB  1216MHz");
    EXPECT_STREQ(ModelTable[16].Name, "QX7-R      429MHz");
}

// Region names are matched case- and space-sensitively, and unknown or empty names give an empty
// list. Europe and USA hold the same four models in different orders.
TEST(ChannelPlan, RegionListsMatchTheirNameExactly)
{
    struct Case
    {
        const char *region;
        QList<int> models;
    };
    QList<int> all;
    for (int i = 0; i < kModelCount; ++i) {
        all << i;
    }
    const Case cases[] = {
        {"All", all},
        {"Japan", {12, 4, 8, 14, 6, 10, 15, 7, 11, 32}},
        {"Europe", {13, 5, 9, 33}},
        {"USA", {33, 5, 9, 13}},
        {"japan", {}},
        {"ALL", {}},
        {"Japan ", {}},
        {"", {}},
        {"Asia", {}},
    };
    for (const Case &c : cases) {
        // A fresh plan for each case, so no list carries over from an earlier case.
        ChannelPlan plan;
        const QStringList names = plan.FillModelList(QString::fromLatin1(c.region));
        EXPECT_EQ(plan.ModelList(), c.models) << c.region;
        ASSERT_EQ(names.size(), c.models.size()) << c.region;
        for (int i = 0; i < names.size(); ++i) {
            // The returned names come from the model table, in the list's order.
            EXPECT_EQ(names[i], QString::fromLatin1(ModelTable[c.models[i]].Name));
        }
    }
    ChannelPlan japan;
    const QStringList names = japan.FillModelList(QStringLiteral("Japan"));
    EXPECT_EQ(names.first(), QStringLiteral("QX7-RS2    429MHz"));
    EXPECT_EQ(names.last(), QStringLiteral("QX7-KTB    429MHz"));
}

TEST(ChannelPlan, SelectionCopiesTheModelAndRefusesPositionsOutsideTheList)
{
    ChannelPlan plan;
    // Before any list is filled, the current model holds defaults (channels 0..79, GWidth 100) and
    // SelectModel fails.
    EXPECT_EQ(plan.CurrentModel().MinCh, 0);
    EXPECT_EQ(plan.CurrentModel().MaxCh, 79);
    EXPECT_EQ(plan.CurrentModel().GWidth, 100);
    EXPECT_FALSE(plan.SelectModel(0)) << "no list yet";

    plan.FillModelList(QStringLiteral("Europe"));
    // Position -1, position 4 (one past Europe's four items) and position 1000 are refused and
    // leave the current model unset, with Index -1.
    for (int bad : {-1, 4, 1000}) {
        EXPECT_FALSE(plan.SelectModel(bad));
        EXPECT_EQ(plan.CurrentModel().Index, -1);
    }
    ASSERT_TRUE(plan.SelectModel(3));
    const TCurrentModel &m = plan.CurrentModel();
    // Europe's item 3 is table entry 33, so Index holds the table position, not the list position.
    EXPECT_EQ(m.Index, 33);
    EXPECT_EQ(m.Name, QStringLiteral("QX7-KTB    434MHz"));
    EXPECT_EQ(m.MinCh, 0);
    EXPECT_EQ(m.MaxCh, 63);
    EXPECT_EQ(m.UnitKind, ModelType::TxRx);
    EXPECT_EQ(m.Rate, 9600);

    ChannelPlan usa;
    usa.FillModelList(QStringLiteral("USA"));
    ASSERT_TRUE(usa.SelectModel(0));
    // USA lists entry 33 first, so its position 0 selects the same model.
    EXPECT_EQ(usa.CurrentModel().Index, 33) << "same model, another item position";

    ChannelPlan all;
    all.FillModelList(QStringLiteral("All"));
    // In All the list position equals the table index: 21 is family 5, band 1 (receive-only, 434
    // MHz, MinCh 0); 0 is the 429 MHz KTA with channels 7..46 at 4800.
    ASSERT_TRUE(all.SelectModel(21));
    EXPECT_EQ(all.CurrentModel().UnitKind, ModelType::Rx);
    EXPECT_EQ(all.CurrentModel().MinCh, 0);
    ASSERT_TRUE(all.SelectModel(0));
    EXPECT_EQ(all.CurrentModel().MinCh, 7);
    EXPECT_EQ(all.CurrentModel().MaxCh, 46);
    EXPECT_EQ(all.CurrentModel().Rate, 4800);
}

TEST(ChannelPlan, FrequencyTextOnlyForItemsAndChannelsThatExist)
{
    ChannelPlan plan;
    plan.FillModelList(QStringLiteral("All"));
    struct Case
    {
        int item;
        int channel;
        std::optional<QString> text;
    };
    // With All, an item is a table index. Channels below a band's first real channel give the
    // placeholder; channels past MaxCh, negative channels and items outside the list give nullopt.
    const Case cases[] = {
        {0, 7, QStringLiteral("429.2500")},
        {0, 46, QStringLiteral("429.7375")},
        {1, 0, QStringLiteral("433.200")},
        {1, 63, QStringLiteral("434.775")},
        {3, 2, QStringLiteral("1252.0375")},
        {2, 20, QStringLiteral("1216.4875")},
        {0, 0, QStringLiteral("000")},
        {2, 1, QStringLiteral("0000.0000")},
        {0, 47, std::nullopt},
        {1, 64, std::nullopt},
        {2, 21, std::nullopt},
        {1, -1, std::nullopt},
        {48, 10, std::nullopt},
        {-1, 10, std::nullopt},
    };
    for (const Case &c : cases) {
        // The item and channel are printed when a case fails.
        EXPECT_EQ(plan.GetFreqText(c.item, c.channel), c.text) << c.item << "/" << c.channel;
    }
    ChannelPlan empty;
    // A region that matches nothing leaves the list empty, so every item is out of range.
    empty.FillModelList(QStringLiteral("nowhere"));
    EXPECT_EQ(empty.GetFreqText(0, 10), std::nullopt);
}
