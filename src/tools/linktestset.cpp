/*
 * Creates the three link-test pages inside the tools page set's slots and the RSSI level group,
 * then wires receive-side callbacks from the engine and its frame router to them. Each callback
 * captures a QPointer to this object and checks it and the target before calling, because the
 * engine and router keep the callbacks after the pages or this object may be gone. The accessors
 * hand out the pages, and setChannelRange forwards to the channel page.
 */
#include "linktestset.h"

#include "arrivaltestpage.h"
#include "channelchangepage.h"
#include "link/linkengine.h"
#include "othercommandspage.h"
#include "remotecommands.h"
#include "rssilevelgroup.h"
#include "toolspageset.h"
#include "toolsset.h"
#include "widgets/windowhost.h"

#include <QVBoxLayout>

namespace qx7 {

namespace {

// Fills the page set's slot at index with a new Page inside a margin-free layout, so the page
// covers the whole slot and the slot is its parent.
template <typename Page>
Page *placePage(ToolsPageSet *pages, int index, LinkEngine &engine, WindowHost &host,
                ToolsSet &tools)
{
    QWidget *slot = pages->page(index);
    auto *page = new Page(engine, host, tools, slot);
    auto *layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return page;
}

} // namespace

LinkTestSet::LinkTestSet(ToolsSet &tools, LinkEngine &engine, WindowHost &host, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_host(host)
{
    ToolsPageSet *pages = tools.pageSet();
    m_arrival = placePage<ArrivalTestPage>(pages, ToolsPageSet::ArrivalTest, engine, host, tools);
    m_channel =
        placePage<ChannelChangePage>(pages, ToolsPageSet::ChannelChange, engine, host, tools);
    m_other = placePage<OtherCommandsPage>(pages, ToolsPageSet::OtherCommands, engine, host, tools);
    // The group gets no parent here; the destructor deletes it only while it still has none.
    m_rssi = new RssiLevelGroup(engine, host, tools);

    // Only the arrival page hears the tools set's route edits.
    connect(&tools, &ToolsSet::routeEditStarting, m_arrival, &ArrivalTestPage::routeEditStarting);
    connect(&tools, &ToolsSet::routeChanged, m_arrival, &ArrivalTestPage::routeChanged);

    // The hooks stay with the engine and the router; they check that their page is
    // still there.
    const QPointer<LinkTestSet> self(this);
    engine.setRoundTripStop([self] {
        if (self && self->m_arrival)
            self->m_arrival->roundTripStop();
    });
    engine.setArrivalNotification([self] {
        if (self && self->m_arrival)
            self->m_arrival->echoReceived();
    });
    // Level answers are taken for the control-and-test screen mode and printed to the console
    // through sourceNoiseAnswer.
    engine.registerLevelAnswer(ScreenMode::ControlAndTest, [self](int value) {
        if (self)
            self->sourceNoiseAnswer(value);
    });
    FrameRouter &router = engine.frameRouter();
    router.registerKind(FrameKind::DestinationSignal, FrameRouter::kReceivedData,
                        [self](const Frame &frame) {
                            if (self && self->m_rssi)
                                self->m_rssi->destinationAnswer(frame.bytes);
                        });
    router.registerKind(FrameKind::RouteTest, FrameRouter::kReceivedData,
                        [self](const Frame &frame) {
                            if (self && self->m_channel)
                                self->m_channel->routeTestResult(frame.bytes);
                        });
}

LinkTestSet::~LinkTestSet()
{
    // The group is the main window's once placed there.
    if (m_rssi && !m_rssi->parent())
        delete m_rssi;
}

ArrivalTestPage *LinkTestSet::arrivalPage() const
{
    return m_arrival;
}

ChannelChangePage *LinkTestSet::channelPage() const
{
    return m_channel;
}

OtherCommandsPage *LinkTestSet::otherCommandsPage() const
{
    return m_other;
}

RssiLevelGroup *LinkTestSet::rssiGroup() const
{
    return m_rssi;
}

void LinkTestSet::setChannelRange(int lowest, int highest)
{
    if (m_channel)
        m_channel->setChannelRange(lowest, highest);
}

// Prints the magnitude as a negative dBm line: 72 gives ">Noise level: -72dBm" followed by CR LF.
void LinkTestSet::sourceNoiseAnswer(int value)
{
    m_host.insertConsoleText(sourceNoiseLine(value));
}

} // namespace qx7
