// The simulator's network description, in either of its forms.

#include "check.h"
#include "networkfile.h"

#include <QSet>

#include <cstdint>

namespace {

using namespace qx7::sim;

// Station numbers run from 0x01 to 0xFE, so 0x00 and 0xFF are refused.
bool isStationNumber(int id)
{
    return id >= 0x01 && id <= 0xFE;
}

// Rules an accepted network keeps: at least one station, a known band, unique station numbers,
// unique non-empty PC names, and station and channel entries on band channels. Links join two
// different listed stations, with level and noise between -140 and 0, loss from 0 to 100, and no
// pair linked twice. A device server station, if given, must be listed.
void checkNetwork(const NetworkConfig &net)
{
    FUZZ_CHECK(!net.stations.isEmpty());
    FUZZ_CHECK(bandByMhz(net.band.mhz).has_value());
    QSet<int> ids;
    QSet<QString> pcs;
    for (const StationConfig &st : net.stations) {
        FUZZ_CHECK(isStationNumber(st.id));
        FUZZ_CHECK(!ids.contains(st.id));
        ids.insert(st.id);
        // Empty PC names may repeat, since only non-empty ones are checked for duplicates.
        FUZZ_CHECK(st.pc.isEmpty() || !pcs.contains(st.pc));
        pcs.insert(st.pc);
        FUZZ_CHECK(net.band.hasChannel(st.settings.channel));
    }
    QSet<QPair<int, int>> pairs;
    for (const LinkConfig &link : net.links) {
        FUZZ_CHECK(ids.contains(link.a) && ids.contains(link.b) && link.a != link.b);
        FUZZ_CHECK(link.level >= -140 && link.level <= 0);
        FUZZ_CHECK(link.lossPercent >= 0 && link.lossPercent <= 100);
        // The pair is stored smaller number first, so a link 5-3 clashes with an earlier link 3-5.
        const QPair<int, int> pair{qMin(link.a, link.b), qMax(link.a, link.b)};
        FUZZ_CHECK(!pairs.contains(pair));
        pairs.insert(pair);
    }
    QSet<int> channels;
    for (const ChannelConfig &ch : net.channels) {
        FUZZ_CHECK(net.band.hasChannel(ch.channel) && !channels.contains(ch.channel));
        channels.insert(ch.channel);
        FUZZ_CHECK(!ch.noise || (*ch.noise >= -140 && *ch.noise <= 0));
    }
    FUZZ_CHECK(!net.deviceServerStation || ids.contains(*net.deviceServerStation));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // JSON when the text starts with "{", as the simulator decides for a file of either name.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Leading whitespace is trimmed, so "  {" still selects JSON.
    const bool json = bytes.trimmed().startsWith('{');
    // A fixed name, so every refusal's message can be checked for this prefix.
    const QString name = QStringLiteral("net.txt");

    QString error;
    const auto net = json ? NetworkFile::parseJson(bytes, name, &error)
                          : NetworkFile::parseIni(bytes, name, &error);
    if (net) {
        FUZZ_CHECK(error.isEmpty());
        checkNetwork(*net);
    } else {
        // Every refusal says where it is.
        FUZZ_CHECK(error.startsWith(name));
    }
    return 0;
}
