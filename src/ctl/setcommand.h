#pragma once

#include "ctlcommand.h"
#include "lineexchange.h"
#include "parametercodes.h"

#include <QList>

namespace qx7 {

class CtlSession;

/// `set`: each parameter written as the command panel writes it, then read back; a value
/// the module refuses or does not keep ends the run. One row per parameter.
class SetCommand : public CtlCommand
{
    Q_OBJECT
public:
    SetCommand(CtlSession &session, const QList<ctlcodes::Write> &writes, int timeoutMs,
               QObject *parent = nullptr);

    void run() override;
    void stop() override;

private:
    void next();
    void readBack(const ctlcodes::Write &write);
    /// The exchange of `line` for `write`'s code; `answered` gets the value.
    void exchange(const QByteArray &line, const ctlcodes::Write &write,
                  std::function<void(const QByteArray &value)> answered);

    CtlSession &m_session;
    LineExchange m_exchange;
    QList<ctlcodes::Write> m_writes;
    int m_timeoutMs;
};

} // namespace qx7
