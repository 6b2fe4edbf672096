#pragma once

#include "ctlcommand.h"
#include "routetext.h"

#include "samples/transferrun.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qx7 {

class CtlSession;

/// `transfer`: a picture or text file goes to the station at the end of the route as the
/// transfer page sends it: in numbered packets, each one after the acknowledgement of the one
/// before, a packet whose acknowledgement does not come sent again a few times. One row per
/// acknowledged packet (1 is the header): the file bytes it carried, how often it went again
/// and how long its acknowledgement took from its first copy.
class TransferCommand : public CtlCommand
{
    Q_OBJECT
public:
    struct Plan
    {
        QByteArray file;
        bool picture = false;
        CtlRoute route;
        int airSpeedUp = 1;
    };

    TransferCommand(CtlSession &session, const Plan &plan, QObject *parent = nullptr);
    ~TransferCommand() override;

    void run() override;
    void stop() override;

private:
    void acknowledged(int index, int resends, qint64 ms);
    /// Packet `index` went out, `resends` copies of it before.
    void showProgress(int index, int resends);

    CtlSession &m_session;
    Plan m_plan;
    TransferRun m_run;
    QList<QByteArray> m_packets;
    bool m_routed = false; ///< the transfer's frames are routed here
    int m_confirmed = 0;
    int m_resends = 0; ///< of the packets acknowledged so far
};

} // namespace qx7
