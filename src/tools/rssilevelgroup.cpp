/*
 * Builds the RSSI group of two stacked buttons and runs the two level requests behind them. The
 * destination button builds a signal and noise query from the route string that ToolsSet holds at
 * click time, shows it in the console input, claims the LinkEngine for a DestinationSignal frame
 * and sends the query with "@RMCD". destinationAnswer reads the answer that claim brings in,
 * prints it and releases the claim. The source button sends "@RA" through CommandOut and takes no
 * claim.
 */
#include "rssilevelgroup.h"

#include "link/uitext.h"

#include "link/linkengine.h"
#include "remotecommands.h"
#include "texts.h"
#include "toolslog.h"
#include "toolsset.h"
#include "widgets/windowhost.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qx7 {

RssiLevelGroup::RssiLevelGroup(LinkEngine &engine, WindowHost &host, ToolsSet &tools,
                               QWidget *parent)
    : QGroupBox(uiText(toolstexts::kRssiGroup), parent)
    , m_engine(engine)
    , m_host(host)
    , m_tools(tools)
{
    setObjectName(QStringLiteral("RssiLevelGroup"));
    setToolTip(uiText(toolstexts::kRssiGroupHint));

    m_destination = new QPushButton(uiText(toolstexts::kDestinationLevels), this);
    m_destination->setObjectName(QStringLiteral("DestinationLevelsButton"));
    m_destination->setToolTip(uiText(toolstexts::kDestinationLevelsHint));
    m_source = new QPushButton(uiText(toolstexts::kSourceNoise), this);
    m_source->setObjectName(QStringLiteral("SourceNoiseButton"));
    m_source->setToolTip(uiText(toolstexts::kSourceNoiseHint));

    // One above the other: the group shares the console's width with two others.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_destination);
    layout->addWidget(m_source);

    connect(m_destination, &QPushButton::clicked, this, &RssiLevelGroup::destinationLevels);
    connect(m_source, &QPushButton::clicked, this, &RssiLevelGroup::sourceNoise);
}

void RssiLevelGroup::destinationLevels()
{
    // The route is read at each click, so the query always carries the route shown at that moment.
    const QByteArray query = signalNoiseQuery(m_tools.RouteString());
    // Latin-1 keeps one character per byte of the query, so the console shows exactly the bytes
    // that are sent.
    m_host.setConsoleInput(QString::fromLatin1(query));
    // Response mode CD first, so that the answer comes back as a received-data frame.
    m_claim = m_engine.takeOver(LinkClaim::request(FrameKind::DestinationSignal));
    m_engine.sendNow({query, "@RMCD"});
}

void RssiLevelGroup::sourceNoise()
{
    // No route is added and no claim is taken here, so this answer does not pass through
    // destinationAnswer.
    m_engine.CommandOut(1, "@RA");
}

void RssiLevelGroup::destinationAnswer(QByteArrayView frame)
{
    const auto levels = parseSignalNoise(frame);
    // A frame that cannot be parsed leaves m_claim held, so a later frame can still be read as the
    // answer.
    if (!levels) {
        qCDebug(lcTools) << "signal and noise answer without four hex digits dropped";
        return;
    }
    // After printing, the claim is released and m_claim goes back to 0, so later frames are no
    // longer read as levels.
    m_host.insertConsoleText(signalNoiseLines(*levels));
    // Only the first answer is read as levels.
    m_engine.release(std::exchange(m_claim, 0));
}

} // namespace qx7
