/*
 * Maps a region name to the ModelTable indices offered there and turns list positions into those
 * indices through modelIndex, which each item-based call uses, so positions outside the list give
 * nothing. SelectModel copies the table row into the current model, whose channel range
 * setChannelRange may later overwrite.
 */
#include "channelplan.h"

namespace qx7 {

QStringList ChannelPlan::FillModelList(const QString &region)
{
    m_modelList.clear();
    QStringList names;
    // When several entries share the region the last one wins; no match leaves the list empty.
    for (const RegionModelList &list : RegionModels) {
        if (region == QLatin1StringView(list.region)) {
            m_modelList = QList<int>(list.models.begin(), list.models.end());
        }
    }
    for (int index : m_modelList) {
        names << QString::fromLatin1(ModelTable[index].Name);
    }
    return names;
}

std::optional<int> ChannelPlan::modelIndex(int item) const
{
    if (item < 0 || item >= m_modelList.size()) {
        return std::nullopt;
    }
    return m_modelList[item];
}

bool ChannelPlan::SelectModel(int item)
{
    const std::optional<int> index = modelIndex(item);
    if (!index) {
        return false;
    }
    const TModel &model = ModelTable[*index];
    m_current.Index = *index;
    m_current.Name = QString::fromLatin1(model.Name);
    m_current.MinCh = model.MinCh;
    m_current.MaxCh = model.MaxCh;
    m_current.UnitKind = model.UnitKind;
    m_current.NeedsSgSetup = model.NeedsSgSetup;
    m_current.GWidth = model.GWidth;
    m_current.Rate = model.Rate;
    return true;
}

std::optional<QString> ChannelPlan::GetFreqText(int item, int channel) const
{
    const std::optional<int> index = modelIndex(item);
    if (!index) {
        return std::nullopt;
    }
    return frequencyText(*index, channel);
}

// Checks both the table index and the channel against that model's hint table; the channel is the
// index itself, so channel 0 reads the first entry.
std::optional<QString> ChannelPlan::frequencyText(int modelIndex, int channel)
{
    if (modelIndex < 0 || std::size_t(modelIndex) >= ModelTable.size()) {
        return std::nullopt;
    }
    const std::span<const char *const> table = ModelTable[modelIndex].Hint;
    if (channel < 0 || std::size_t(channel) >= table.size()) {
        return std::nullopt;
    }
    return QString::fromLatin1(table[channel]);
}

void ChannelPlan::setChannelRange(int minCh, int maxCh)
{
    // Neither bound is checked against the other or against the model's band.
    m_current.MinCh = minCh;
    m_current.MaxCh = maxCh;
}

} // namespace qx7
