#pragma once

#include "lineexchange.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>
#include <utility>

namespace qx7 {

class CtlSession;

/// Reads parameters of the local station one after the other ("@" + code each), as the
/// command panel's buttons do, and hands over their values as the module gave them. A code
/// the module refuses or does not answer ends the run.
class ParameterReader : public QObject
{
    Q_OBJECT
public:
    using Values = QList<std::pair<QByteArray, QByteArray>>;

    ParameterReader(CtlSession &session, int timeoutMs, QObject *parent = nullptr);

    /// `done` gets code and value of each of `codes`, in that order.
    void read(const QList<QByteArray> &codes, std::function<void(const Values &)> done);
    void stop();

private:
    void next();

    CtlSession &m_session;
    LineExchange m_exchange;
    int m_timeoutMs;
    QList<QByteArray> m_codes;
    Values m_values;
    std::function<void(const Values &)> m_done;
};

} // namespace qx7
