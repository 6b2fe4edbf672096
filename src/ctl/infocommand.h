#pragma once

#include "ctlcommand.h"
#include "parameterreader.h"

namespace qx7 {

class CtlSession;

/// `info`: what the link knows after opening (the model, the port, the module's channel and
/// equipment ID as the opening read them) and the module's group, user and destination IDs
/// and firmware version, as one document.
class InfoCommand : public CtlCommand
{
    Q_OBJECT
public:
    InfoCommand(CtlSession &session, int timeoutMs, QObject *parent = nullptr);

    void run() override;
    void stop() override;

private:
    CtlSession &m_session;
    ParameterReader m_reader;
};

} // namespace qx7
