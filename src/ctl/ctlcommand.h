#pragma once

#include <QObject>

namespace qx7 {

/// One command of qx7ctl, run by CtlSession once the link is ready.
class CtlCommand : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// The link is open, the module in command mode, its channel and equipment ID captured.
    virtual void run() = 0;
    /// The run ends before the command is done (Ctrl+C, a failure): nothing more may be sent
    /// or written; measurements stop.
    virtual void stop() {}
};

} // namespace qx7
