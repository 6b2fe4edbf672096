#pragma once

#include "ctlcommand.h"
#include "poll.h"
#include "routetext.h"

#include "airmonitor/frequencysweep.h"

#include <QTimer>

#include <optional>

namespace qx7 {

class CtlSession;

/// `sweep`: the frequency-domain measurement as the air monitor makes it (the module's
/// channel and equipment ID read again on entering, the equipment ID at FF while the source
/// station listens), one row per completed sweep of the range: its levels in dBm and the
/// channels over the threshold. The module is put back as the close box puts it back.
class SweepCommand : public CtlCommand
{
    Q_OBJECT
public:
    /// A sweep of the source station that gets no level for this long has lost its module.
    static constexpr int kStallMs = 5000;

    struct Plan
    {
        int fromCh = 0;
        int toCh = 0;
        std::optional<int> count;
        std::optional<int> durationS;
        std::optional<CtlRoute> route;
        int threshold = 0;
    };

    SweepCommand(CtlSession &session, const Plan &plan, QObject *parent = nullptr);
    ~SweepCommand() override;

    void run() override;
    void stop() override;

private:
    void start();
    void completed();
    /// CSV rows are the survey file: time and levels, headed by frequency.
    bool surveyFile() const;
    void showProgress();
    void stalled();

    CtlSession &m_session;
    Plan m_plan;
    FrequencySweep m_sweep;
    Poll m_poll;
    QTimer m_stall;
    QTimer m_deadline;
    int m_rows = 0;
    int m_stallMs = kStallMs;
};

} // namespace qx7
