#pragma once

#include "ctlcommand.h"
#include "routetext.h"

#include "tools/arrivaltest.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <optional>

namespace qx7 {

class CtlSession;

/// `arrival`: the packet arrival-rate test as its page runs it: echo packets along the route
/// one interval apart (without an interval, the round trip is measured first and the
/// interval is the round trip + 500 ms, as the page proposes), every echo counted. One row
/// per packet, written when the next packet leaves (the last one interval after it left):
/// whether its echo came, after how long, the echoes so far and the rate as the page shows it.
class ArrivalCommand : public CtlCommand
{
    Q_OBJECT
public:
    struct Plan
    {
        CtlRoute route;
        int count = 0;
        std::optional<int> intervalMs;
        int packetSize = 0;
    };

    ArrivalCommand(CtlSession &session, const Plan &plan, QObject *parent = nullptr);
    ~ArrivalCommand() override;

    void run() override;
    void stop() override;

private:
    enum class Phase { Idle, RoundTrip, Run, Done };

    void startRun(int intervalMs);
    void echo();
    void packetLeft(int sentCount);
    bool writePacketRow();
    void finished();
    void showProgress();

    CtlSession &m_session;
    Plan m_plan;
    ArrivalTest m_test;
    QByteArray m_packetLine;
    Phase m_phase = Phase::Idle;
    int m_packet = 0;  ///< the packet whose echo is awaited
    int m_echoes = 0;  ///< echoes of that packet
    int m_echoMs = -1; ///< how long its first echo took
    QElapsedTimer m_sentAt;
};

} // namespace qx7
