#pragma once

#include <QtGlobal>

#include <array>
#include <span>

// The constant model data: the 48 module models, the channel-to-frequency tables of the
// four radio bands and the models each sales region offers.
namespace qx7 {

enum class ModelType : quint8 {
    TxRx = 0, ///< transmits and receives
    Tx = 1,   ///< transmits only
    Rx = 2,   ///< receives only
};

struct TModel
{
    const char *Name; ///< 17 characters: stem, spaces, band flush right ("QX7-KTA    429MHz")
    qint32 MinCh;
    qint32 MaxCh;
    ModelType UnitKind;
    bool NeedsSgSetup; ///< the link-open sequence starts with "@SG00" and "@SG10"
    /// The band's frequency table from channel 0: Hint[ch] is the text of channel ch.
    std::span<const char *const> Hint;
    qint32 GWidth; ///< bar width of the frequency-domain graph, percent of the slot
    qint32 Rate;   ///< air data rate, bit/s
};

inline constexpr int kModelCount = 48;

/// Frequency texts in MHz by channel; entries below the band's lowest channel are
/// placeholders that no channel list reaches.
extern const std::array<const char *, 47> FreqTable429;
extern const std::array<const char *, 64> FreqTable434;
extern const std::array<const char *, 21> FreqTable1216;
extern const std::array<const char *, 21> FreqTable1252;

extern const std::array<TModel, kModelCount> ModelTable;

struct RegionModelList
{
    const char *region;
    std::span<const int> models; ///< ModelTable indexes in model-list order
};

/// "All", "Japan", "Europe" and "USA".
extern const std::array<RegionModelList, 4> RegionModels;

} // namespace qx7
