#pragma once

#include <qcustomplot.h>

namespace qx7 {

/// Ticks of the channel axis: a label on every channel while each can be read beside its
/// neighbours, else on every 2nd, 5th, 10th, ... channel, with a small tick on every channel
/// between them.
class ChannelTicker : public QCPAxisTicker
{
public:
    explicit ChannelTicker(QCPAxis *axis);

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double tickStep) override;

private:
    QCPAxis *m_axis;
};

} // namespace qx7
