#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QRandomGenerator;

namespace qx7 {

/// Which stations a channel change reaches.
enum class ChannelTarget {
    Source,      ///< the module on the PC only
    AllStations, ///< source, relays and destination, carried along the route
    Destination, ///< the destination only, carried along the route
};

/// The command that moves `target` to `channel`; `permanent` keeps the channel in the
/// stations' EEPROM. The over-the-air forms carry "@CH" + channel inside a data command
/// ("@DT05@CH0A/F0A,1F", "@DT07@CH0A/W/C0A,1F").
QByteArray channelChangeCommand(ChannelTarget target, int channel, bool permanent,
                                QByteArrayView route);

/// Bytes the destination echoes back in a route test: the longest block one command carries.
inline constexpr int kRouteTestLength = 255;

/// A fresh route-test block as generated transmit data: "FF" and 255 characters drawn
/// uniformly from "!" to "}". Keeping the length in front means that the block is also a
/// well-formed packet for the arrival-rate test, which sends whatever was generated last.
QString routeTestData(QRandomGenerator &random);

/// "@CP" + the route-test block + "/" + route ("/" alone when no route is set).
QByteArray routeTestCommand(const QString &testData, QByteArrayView route);

/// True when the first 255 received bytes are the characters of the block that was sent.
bool routeTestPassed(QByteArrayView received, const QString &testData);

} // namespace qx7
