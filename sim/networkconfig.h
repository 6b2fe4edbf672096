#pragma once

#include "band.h"
#include "interferer.h"
#include "stationidentity.h"
#include "stationsettings.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace qx7::sim {

struct StationConfig
{
    quint8 id = 0x01;
    QString pc; // name of the pseudo-terminal the station is attached to; empty: none
    StationIdentity identity;
    StationSettings settings; // what its EEPROM holds at power-on
    QMap<int, int> noise;     // channel -> dBm: where this station's floor differs
    int jitterDb = 0;         // each reading of a level varies by up to this much either way
};

/// Two stations that hear each other, in both directions alike.
struct LinkConfig
{
    quint8 a = 0;
    quint8 b = 0;
    int level = -70;          // dBm at the receiver
    double lossPercent = 0.0; // frames lost on the link regardless of noise
};

struct ChannelConfig
{
    int channel = 0;
    std::optional<int> noise; // dBm; without it the floor comes from the seed
    bool jammed = false;
    std::optional<Interferer> interferer;
};

/// A whole simulated radio network; all stations share one band.
struct NetworkConfig
{
    Band band;
    std::optional<quint8> deviceServerStation;
    QList<StationConfig> stations;
    QList<LinkConfig> links;
    QList<ChannelConfig> channels;
};

} // namespace qx7::sim
