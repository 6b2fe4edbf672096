#include "surveycsv.h"

#include "channelplan.h"
#include "graphfile.h"

#include "link/trafficlog.h"

namespace qx7::surveycsv {

QStringList frequencies(int modelIndex, int firstCh, int lastCh)
{
    QStringList out;
    for (int ch = firstCh; ch <= lastCh; ++ch)
        out << ChannelPlan::frequencyText(modelIndex, ch)
                   .value_or(QStringLiteral("CH") + QString::number(ch));
    return out;
}

QByteArray headerRow(const QStringList &frequencies)
{
    return graphfile::csvRow(QStringList{QStringLiteral("Time")} + frequencies).toUtf8();
}

QByteArray row(const QDateTime &time, const QList<std::optional<int>> &levels)
{
    // With its offset, so that a survey over a change of summer time still reads in order.
    QStringList fields{TrafficLog::timeStamp(time)};
    for (const std::optional<int> &level : levels)
        fields << (level ? QString::number(*level) : QString());
    return graphfile::csvRow(fields).toUtf8();
}

} // namespace qx7::surveycsv
