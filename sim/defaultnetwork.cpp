/*
 * Builds the built-in six-station network for any band. Each station starts from the band's
 * factory settings and then gets its own ID and destination. The links form a chain from 01
 * through the relays 0A and 0B to 05, with both boards hanging off 01. The two special channels
 * are placed as offsets from the band's lowest channel.
 */
#include "defaultnetwork.h"

namespace qx7::sim {

namespace {
// The ID and destination are written after the factory settings, so they override whatever the
// factory values hold.
StationConfig station(const Band &band, quint8 id, quint8 destination, const char *serial)
{
    StationConfig config;
    config.id = id;
    config.identity.serial = serial;
    config.settings = StationSettings::factory(band);
    config.settings.equipmentId = id;
    config.settings.destinationId = destination;
    return config;
}
} // namespace

NetworkConfig defaultNetwork(const Band &band)
{
    NetworkConfig net;
    net.band = band;
    net.deviceServerStation = 0x01;

    // The two PC stations, 01 and 05, name each other as destination, while the boards and relays
    // all point at 01.
    StationConfig a = station(band, 0x01, 0x05, "A00012C");
    a.pc = QStringLiteral("A");
    StationConfig board1 = station(band, 0x02, 0x01, "K000201");
    board1.identity.board = 1;
    StationConfig board2 = station(band, 0x03, 0x01, "K000202");
    board2.identity.board = 2;
    StationConfig relay1 = station(band, 0x0A, 0x01, "R00010A");
    StationConfig relay2 = station(band, 0x0B, 0x01, "R00010B");
    StationConfig b = station(band, 0x05, 0x01, "A000131");
    b.pc = QStringLiteral("B");
    net.stations = {a, board1, board2, relay1, relay2, b};

    net.links = {
        {0x01, 0x02, -62, 0.0}, {0x01, 0x03, -78, 3.0}, {0x01, 0x0A, -68, 0.0},
        {0x0A, 0x0B, -74, 0.0}, {0x0B, 0x05, -66, 0.0},
    };

    // Offsets 5 and 12 stay inside every band: the narrowest range, 2..20, gives channels 7 and
    // 14.
    net.channels = {
        {band.minChannel + 5, -92, false, std::nullopt},
        {band.minChannel + 12, std::nullopt, true, std::nullopt},
    };
    return net;
}

} // namespace qx7::sim
