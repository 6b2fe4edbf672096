#pragma once

#include "modeltable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qx7 {

/// The fields of the selected model. Until a model is chosen the channel range is 0..79 and
/// the bar width 100, which the air-monitor graphs are first built for.
struct TCurrentModel
{
    int Index = -1; ///< ModelTable index; -1 while no model is chosen
    QString Name;
    int MinCh = 0;
    int MaxCh = 79;
    ModelType UnitKind = ModelType::TxRx;
    bool NeedsSgSetup = false;
    int GWidth = 100;
    int Rate = 0;
};

/// The models offered for the sales region (ModelList) and the selected one (CurrentModel).
/// A model is named by its item position in the list, which only means something together
/// with the region that built the list; positions outside the list are refused.
class ChannelPlan
{
public:
    /// Builds the list for a region named exactly (letter case matters) "All", "Japan",
    /// "Europe" or "USA" and returns the model names in item order; any other text gives
    /// an empty list.
    QStringList FillModelList(const QString &region);

    /// Makes the model at `item` the current model; false (nothing changed) when `item` is
    /// not a position of the list.
    bool SelectModel(int item);

    /// Frequency text in MHz of `channel` in the band of the model at `item`, or nothing
    /// when `item` is not in the list or the channel not in the band's table.
    std::optional<QString> GetFreqText(int item, int channel) const;
    /// The same by ModelTable index (TCurrentModel::Index), for a model chosen elsewhere.
    static std::optional<QString> frequencyText(int modelIndex, int channel);

    /// ModelTable index of the model at `item`.
    std::optional<int> modelIndex(int item) const;

    const QList<int> &ModelList() const { return m_modelList; }
    const TCurrentModel &CurrentModel() const { return m_current; }
    /// Graph data files may narrow the channel range after a selection.
    void setChannelRange(int minCh, int maxCh);

private:
    QList<int> m_modelList;
    TCurrentModel m_current;
};

} // namespace qx7
