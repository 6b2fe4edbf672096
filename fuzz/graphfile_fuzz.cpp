// Graph data files (.AMF / .AMT) as the loader reads them: a file is either refused with a
// message or gives ranges the level arrays hold and exactly one level per entry of its range,
// and an accepted file written again reads back with the same ranges and levels.

#include "check.h"

#include "airmonitor/airlevels.h"
#include "airmonitor/channelplan.h"
#include "airmonitor/graphfile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <variant>

using namespace qx7;
using namespace qx7::graphfile;

namespace {

bool levelsInRange(const QList<int> &levels)
{
    for (int level : levels) {
        if (level < -255 || level > 0)
            return false;
    }
    return true;
}

void checkAccepted(const GraphData &d)
{
    FUZZ_CHECK(levelsInRange(d.levels));
    if (d.mode == Mode::Frequency) {
        FUZZ_CHECK(d.minCh >= 0 && d.minCh <= d.maxCh && d.maxCh < airlevel::kChannelSlots);
        FUZZ_CHECK(d.startCh >= d.minCh && d.startCh <= d.maxCh);
        FUZZ_CHECK(d.endCh >= d.minCh && d.endCh <= d.maxCh);
        const qsizetype count = d.maxCh - d.minCh + 1;
        FUZZ_CHECK(d.levels.size() == count && d.peaks.size() == count);
        FUZZ_CHECK(levelsInRange(d.peaks));
        FUZZ_CHECK(!d.averages || (d.averages->size() == count && levelsInRange(*d.averages)));
    } else if (d.mode == Mode::Time) {
        FUZZ_CHECK(d.minTm >= 0 && d.minTm < d.maxTm);
        FUZZ_CHECK(d.maxTm >= airlevel::kMinSamples && d.maxTm <= airlevel::kMaxSamples);
        FUZZ_CHECK(d.levels.size() == d.maxTm - d.minTm + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ChannelPlan plan = [] {
        ChannelPlan p;
        p.FillModelList(QStringLiteral("All"));
        return p;
    }();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto read = parse(bytes, plan);
    const auto *d = std::get_if<GraphData>(&read);
    if (!d) {
        FUZZ_CHECK(!std::get<QString>(read).isEmpty());
        return 0;
    }
    checkAccepted(*d);
    if (d->mode == Mode::Other)
        return 0;

    const auto again = parse(newFileBytes(*d), plan);
    const auto *e = std::get_if<GraphData>(&again);
    FUZZ_CHECK(e != nullptr);
    FUZZ_CHECK(e->mode == d->mode && e->number == d->number && e->levels == d->levels);
    FUZZ_CHECK(e->minCh == d->minCh && e->maxCh == d->maxCh && e->peaks == d->peaks);
    FUZZ_CHECK(e->minTm == d->minTm && e->maxTm == d->maxTm && e->channel == d->channel);
    // What the program writes never needs bringing into the model's channels.
    FUZZ_CHECK(e->clamped.isEmpty());
    return 0;
}
