#pragma once

#include "band.h"
#include "route.h"

#include <QByteArray>
#include <optional>

namespace qx7::sim {

enum class Mode { Command, Text, Binary };
enum class Parity { None, Even, Odd };

/// Every setting a station keeps, both the working copy and the one in its EEPROM.
struct StationSettings
{
    quint16 userId = 0x0000;
    quint8 groupId = 0x00;
    quint8 equipmentId = 0x01;
    quint8 destinationId = 0x01;
    int channel = 7;
    std::optional<Route> routeRegister; // empty optional: "NA"
    Mode mode = Mode::Command;
    bool responseText = false; // response mode TX: received data without frame header
    QByteArray baudCode = "19";
    Parity parity = Parity::None;
    int stopBits = 1;
    quint8 inputWait = 0x32;    // units of 100 ms between command characters; 00 waits forever
    quint8 binaryIdle = 0x05;   // units of 10 ms without input that end a binary-mode packet
    QByteArray testData = "OF"; // the last CT setting: ON, OF, or tt (units of 10 s)
    bool routeInfo = false;
    bool rssiInfo = false;
    bool recordRoute = false;
    bool echo = false;
    quint8 power = 0x00; // transmit power step 0..3, 5 dB each below full power
    quint8 retries = 0x00;
    quint8 busyWait = 0x00;
    quint8 setup = 0x00;

    bool operator==(const StationSettings &) const = default;

    /// The values a station has when it leaves the factory, on the lowest channel of
    /// its band.
    static StationSettings factory(const Band &band);

    /// Characters per second on the serial line: the rate divided by the bits of one
    /// character (start, 8 data, parity, stop).
    double charsPerSecond() const;
};

/// The serial rate in bit/s that a two-character "BR" code names, for example "19" 19200.
std::optional<int> baudRateForCode(QByteArrayView code);

} // namespace qx7::sim
