/*
 * Builds the constant table of 48 models and the region lists at compile time. Each of the twelve
 * families in kFamilies yields four consecutive models, one per band, in the band order 429, 434,
 * 1216, 1252. buildModelTable takes the family from i / 4 and the band from i % 4, so kNames must
 * list the models in that same order. Every frequency table is indexed by channel number from 0,
 * so a band's MinCh is its first real entry.
 */
#include "modeltable.h"

namespace qx7 {

// The index is the channel: the 429 band's list runs 7..46, so the seven leading entries are
// placeholders and channel 7 reads "429.2500".
const std::array<const char *, 47> FreqTable429 = {
    "000",      "000",      "000",      "000",      "000",      "000",      "000",      "429.2500",
    "429.2625", "429.2750", "429.2875", "429.3000", "429.3125", "429.3250", "429.3375", "429.3500",
    "429.3625", "429.3750", "429.3875", "429.4000", "429.4125", "429.4250", "429.4375", "429.4500",
    "429.4625", "429.4750", "429.4875", "429.5000", "429.5125", "429.5250", "429.5375", "429.5500",
    "429.5625", "429.5750", "429.5875", "429.6000", "429.6125", "429.6250", "429.6375", "429.6500",
    "429.6625", "429.6750", "429.6875", "429.7000", "429.7125", "429.7250", "429.7375",
};

// No placeholders here: the 434 band uses channels 0..63, all 64 entries.
const std::array<const char *, 64> FreqTable434 = {
    "433.200", "433.225", "433.250", "433.275", "433.300", "433.325", "433.350", "433.375",
    "433.400", "433.425", "433.450", "433.475", "433.500", "433.525", "433.550", "433.575",
    "433.600", "433.625", "433.650", "433.675", "433.700", "433.725", "433.750", "433.775",
    "433.800", "433.825", "433.850", "433.875", "433.900", "433.925", "433.950", "433.975",
    "434.000", "434.025", "434.050", "434.075", "434.100", "434.125", "434.150", "434.175",
    "434.200", "434.225", "434.250", "434.275", "434.300", "434.325", "434.350", "434.375",
    "434.400", "434.425", "434.450", "434.475", "434.500", "434.525", "434.550", "434.575",
    "434.600", "434.625", "434.650", "434.675", "434.700", "434.725", "434.750", "434.775",
};

// Channels 2..20; the two leading entries are placeholders.
const std::array<const char *, 21> FreqTable1216 = {
    "0000.0000", "0000.0000", "1216.0375", "1216.0625", "1216.0875", "1216.1125", "1216.1375",
    "1216.1625", "1216.1875", "1216.2125", "1216.2375", "1216.2625", "1216.2875", "1216.3125",
    "1216.3375", "1216.3625", "1216.3875", "1216.4125", "1216.4375", "1216.4625", "1216.4875",
};

const std::array<const char *, 21> FreqTable1252 = {
    "0000.0000", "0000.0000", "1252.0375", "1252.0625", "1252.0875", "1252.1125", "1252.1375",
    "1252.1625", "1252.1875", "1252.2125", "1252.2375", "1252.2625", "1252.2875", "1252.3125",
    "1252.3375", "1252.3625", "1252.3875", "1252.4125", "1252.4375", "1252.4625", "1252.4875",
};

namespace {

// One radio band's values: minCh..maxCh is its channel list, rate its air data rate and table its
// frequency texts.
struct Band
{
    const char *mhz;
    qint32 minCh;
    qint32 maxCh;
    qint32 rate;
    std::span<const char *const> table;
};

constexpr qint32 kBarWidth = 100;

struct Family
{
    const char *stem;
    ModelType kind;
};

constexpr Family kFamilies[12] = {
    {"QX7-KTA", ModelType::TxRx}, {"QX7-USB", ModelType::TxRx}, {"QX7-LAN", ModelType::TxRx},
    {"QX7-RS2", ModelType::TxRx}, {"QX7-R", ModelType::Rx},     {"QX7R-USB", ModelType::Rx},
    {"QX7R-LAN", ModelType::Rx},  {"QX7R-RS2", ModelType::Rx},  {"QX7-KTB", ModelType::TxRx},
    {"QX7-KTC", ModelType::TxRx}, {"QX7-KTD", ModelType::TxRx}, {"QX7-KTE", ModelType::TxRx},
};

// Names are stored whole (not composed) so each reads exactly as the model list shows it.
constexpr const char *kNames[kModelCount] = {
    "QX7-KTA    429MHz", "QX7-KTA    434MHz", "QX7-KTA   1216MHz", "QX7-KTA   1252MHz",
    "QX7-USB    429MHz", "QX7-USB    434MHz", "QX7-USB   1216MHz", "QX7-USB   1252MHz",
    "QX7-LAN    429MHz", "QX7-LAN    434MHz", "QX7-LAN   1216MHz", "QX7-LAN   1252MHz",
    "QX7-RS2    429MHz", "QX7-RS2    434MHz", "QX7-RS2   1216MHz", "QX7-RS2   1252MHz",
    "QX7-R      429MHz", "QX7-R      434MHz", "QX7-R     1216MHz", "QX7-R     1252MHz",
    "QX7R-USB   429MHz", "QX7R-USB   434MHz", "QX7R-USB  1216MHz", "QX7R-USB  1252MHz",
    "QX7R-LAN   429MHz", "QX7R-LAN   434MHz", "QX7R-LAN  1216MHz", "QX7R-LAN  1252MHz",
    "QX7R-RS2   429MHz", "QX7R-RS2   434MHz", "QX7R-RS2  1216MHz", "QX7R-RS2  1252MHz",
    "QX7-KTB    429MHz", "QX7-KTB    434MHz", "QX7-KTB   1216MHz", "QX7-KTB   1252MHz",
    "QX7-KTC    429MHz", "QX7-KTC    434MHz", "QX7-KTC   1216MHz", "QX7-KTC   1252MHz",
    "QX7-KTD    429MHz", "QX7-KTD    434MHz", "QX7-KTD   1216MHz", "QX7-KTD   1252MHz",
    "QX7-KTE    429MHz", "QX7-KTE    434MHz", "QX7-KTE   1216MHz", "QX7-KTE   1252MHz",
};

// Example: i = 13 takes bands[1] (434, channels 0..63, 9600) and kFamilies[3] (QX7-RS2, TxRx),
// matching kNames[13], "QX7-RS2    434MHz".
constexpr std::array<TModel, kModelCount> buildModelTable()
{
    const Band bands[4] = {
        {"429", 7, 46, 4800, FreqTable429},
        {"434", 0, 63, 9600, FreqTable434},
        {"1216", 2, 20, 9600, FreqTable1216},
        {"1252", 2, 20, 9600, FreqTable1252},
    };
    std::array<TModel, kModelCount> table{};
    for (int i = 0; i < kModelCount; ++i) {
        const Band &band = bands[i % 4];
        // NeedsSgSetup is false and the bar width is 100 for every model built here.
        table[i] = TModel{kNames[i], band.minCh, band.maxCh, kFamilies[i / 4].kind,
                          false,     band.table, kBarWidth,  band.rate};
    }
    return table;
}

constexpr std::array<int, kModelCount> allModels()
{
    std::array<int, kModelCount> list{};
    for (int i = 0; i < kModelCount; ++i) {
        list[i] = i;
    }
    return list;
}

constexpr std::array<int, kModelCount> kAll = allModels();
// Model-list order, not index order: Japan lists QX7-RS2 429MHz (12) first. Europe and USA offer
// the same four models, in different order.
constexpr int kJapan[] = {12, 4, 8, 14, 6, 10, 15, 7, 11, 32};
constexpr int kEurope[] = {13, 5, 9, 33};
constexpr int kUsa[] = {33, 5, 9, 13};

} // namespace

// constinit makes the table part of constant initialization, so code running during the dynamic
// initialization of other globals already sees it filled.
constinit const std::array<TModel, kModelCount> ModelTable = buildModelTable();

// The spans refer to the namespace-scope arrays above, which live for the whole program.
const std::array<RegionModelList, 4> RegionModels = {{
    {"All", kAll},
    {"Japan", kJapan},
    {"Europe", kEurope},
    {"USA", kUsa},
}};

} // namespace qx7
