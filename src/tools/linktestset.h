#pragma once

#include <QObject>
#include <QPointer>

namespace qx7 {

class ArrivalTestPage;
class ChannelChangePage;
class LinkEngine;
class OtherCommandsPage;
class RssiLevelGroup;
class WindowHost;
class ToolsSet;

/// The link tests and remote operations: the arrival-rate, channel-change and
/// other-commands pages of the tools page set, and the RSSI level group, which the main
/// window places on the terminal page. It hooks them to the receive side: the round-trip
/// stop and the echo count of the parser, the frames answering a signal/noise query or
/// a route test, and the source station's noise answers.
class LinkTestSet : public QObject
{
    Q_OBJECT
public:
    LinkTestSet(ToolsSet &tools, LinkEngine &engine, WindowHost &host, QObject *parent = nullptr);
    ~LinkTestSet() override;

    ArrivalTestPage *arrivalPage() const;
    ChannelChangePage *channelPage() const;
    OtherCommandsPage *otherCommandsPage() const;
    RssiLevelGroup *rssiGroup() const;

public slots:
    /// The chosen model's lowest and highest channel.
    void setChannelRange(int lowest, int highest);
    /// An absolute-RSSI answer of the source station: on the control-and-test screen it
    /// is shown as the noise level. The air monitor, which also asks for these answers,
    /// passes them on here when it takes over the "RA" response.
    void sourceNoiseAnswer(int value);

private:
    LinkEngine &m_engine;
    WindowHost &m_host;
    QPointer<ArrivalTestPage> m_arrival;
    QPointer<ChannelChangePage> m_channel;
    QPointer<OtherCommandsPage> m_other;
    QPointer<RssiLevelGroup> m_rssi;
};

} // namespace qx7
