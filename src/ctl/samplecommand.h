#pragma once

#include "ctlcommand.h"
#include "poll.h"

#include "airmonitor/timesampling.h"

#include <QTimer>

namespace qx7 {

class CtlSession;

/// `sample`: the time-domain measurement as the air monitor makes it, repeating, one row
/// per sample until the count is reached; then the module is put back as the close box puts
/// it back.
class SampleCommand : public CtlCommand
{
    Q_OBJECT
public:
    /// Samples that stop coming for this long (beyond the sample time) have lost the module.
    static constexpr int kStallMs = 5000;

    struct Plan
    {
        int channel = 0;
        int count = 0;
        int intervalMs = 0;
        int threshold = 0;
    };

    SampleCommand(CtlSession &session, const Plan &plan, QObject *parent = nullptr);
    ~SampleCommand() override;

    void run() override;
    void stop() override;

private:
    void stored(int level);

    CtlSession &m_session;
    Plan m_plan;
    TimeSampling m_sampling;
    Poll m_poll;
    QTimer m_stall;
    int m_rows = 0;
};

} // namespace qx7
