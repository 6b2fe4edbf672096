/*
 * Builds the channel-change command for each target, a fresh random route-test block, the @CP
 * command that carries that block, and the check of an echo against it.
 */
#include "channelchange.h"

#include "datagenerator.h"
#include "link/protocol.h"

#include <QRandomGenerator>

namespace qx7 {

QByteArray channelChangeCommand(ChannelTarget target, int channel, bool permanent,
                                QByteArrayView route)
{
    const QByteArray change = commandByte("CH", channel);
    switch (target) {
    case ChannelTarget::AllStations:
        return remoteCommand(change, RouteOption::Flood, route, permanent);
    case ChannelTarget::Destination:
        return remoteCommand(change, RouteOption::Command, route, permanent);
    case ChannelTarget::Source:
        break;
    }
    // The source target gets the bare change command, with "/W" appended when permanent, instead
    // of being wrapped in a remote command.
    return permanent ? change + "/W" : change;
}

QString routeTestData(QRandomGenerator &random)
{
    QByteArray data(kRouteTestLength, '\0');
    for (char &c : data)
        c = static_cast<char>(
            random.bounded(int(DataGenerator::kRandomFirst), int(DataGenerator::kRandomLast) + 1));
    // The block is hexByte(255) followed by the 255 random characters, so its text is 2 + 255
    // characters long.
    return QString::fromLatin1(hexByte(kRouteTestLength) + data);
}

QByteArray routeTestCommand(const QString &testData, QByteArrayView route)
{
    QByteArray line = QByteArrayLiteral("@CP") + testData.toLatin1() + '/';
    return line.append(route);
}

bool routeTestPassed(QByteArrayView received, const QString &testData)
{
    const QByteArray sent = testData.toLatin1();
    // A block of any other length fails, as do fewer than 255 received bytes. The comparison skips
    // the two length characters and ignores received bytes beyond the first 255.
    if (sent.size() != 2 + kRouteTestLength || received.size() < kRouteTestLength)
        return false;
    return received.first(kRouteTestLength) == QByteArrayView(sent).sliced(2);
}

} // namespace qx7
