#pragma once

#include "ctlcommand.h"
#include "parameterreader.h"

#include "link/linkengine.h"

#include <QByteArray>
#include <QList>
#include <QTimer>

#include <optional>

namespace qx7 {

class CtlSession;
struct CtlRoute;

/// `get`: parameters of the local station read one by one, or those of the station at the
/// end of a route from its settings image, as the settings page reads it; one document.
class GetCommand : public CtlCommand
{
    Q_OBJECT
public:
    /// A remote station's image is awaited at least this long.
    static constexpr int kLeastRemoteWaitMs = 5000;

    GetCommand(CtlSession &session, const QList<QByteArray> &codes,
               const std::optional<CtlRoute> &route, int timeoutMs, QObject *parent = nullptr);
    ~GetCommand() override;

    void run() override;
    void stop() override;

private:
    void readRemote();
    void imageArrived(QByteArrayView image);
    void write(const ParameterReader::Values &values);

    CtlSession &m_session;
    QList<QByteArray> m_codes;
    QByteArray m_route;
    int m_relays = 0;
    ParameterReader m_reader;
    QTimer m_remoteTimeout;
    ClaimId m_claim = 0;
    bool m_routed = false;
};

} // namespace qx7
