#pragma once

#include "ctlcommand.h"
#include "lineexchange.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace qx7 {

class CtlSession;

/// `send`: command lines as the console sends them, one row per line with the module's
/// answer (its first response line).
class SendCommand : public CtlCommand
{
    Q_OBJECT
public:
    SendCommand(CtlSession &session, const QStringList &texts, const QList<QByteArray> &lines,
                int timeoutMs, QObject *parent = nullptr);

    void run() override;
    void stop() override;

private:
    void next();

    CtlSession &m_session;
    LineExchange m_exchange;
    QStringList m_texts;
    QList<QByteArray> m_lines;
    int m_timeoutMs;
};

} // namespace qx7
