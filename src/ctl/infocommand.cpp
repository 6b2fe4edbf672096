/*
 * Reads four parameters of the local module in one ParameterReader pass. It then writes them as
 * one document together with what the session kept from opening, and finishes the session.
 */
#include "infocommand.h"

#include "ctloptions.h"
#include "ctlsession.h"
#include "rowwriter.h"

#include "link/protocol.h"

namespace qx7 {

InfoCommand::InfoCommand(CtlSession &session, int timeoutMs, QObject *parent)
    : CtlCommand(parent)
    , m_session(session)
    , m_reader(session, timeoutMs)
{}

void InfoCommand::run()
{
    // The four codes are read in this order; a refusal or timeout ends the run inside the reader,
    // so this callback runs only after every code has answered.
    m_reader.read({"GI", "UI", "DI", "VR"}, [this](const ParameterReader::Values &values) {
        // A code not found among the values becomes JSON null.
        const auto value = [&values](QByteArrayView code) {
            for (const auto &[c, v] : values) {
                if (c == code)
                    return QJsonValue(QString::fromLatin1(v));
            }
            return QJsonValue();
        };
        const TSession &s = m_session.link().session();
        const CtlSetup &setup = m_session.setup();
        // Channel and equipment ID are the session's saved values shown as hex bytes, not a fresh
        // read; model is null when the setup names none.
        const QList<std::pair<QString, QJsonValue>> fields = {
            {QStringLiteral("model"),
             setup.model ? QJsonValue(setup.model->Name.simplified()) : QJsonValue()},
            {QStringLiteral("port"), m_session.portName()},
            {QStringLiteral("channel"), QString::fromLatin1(hexByte(s.SavedChannel))},
            {QStringLiteral("equipment_id"), QString::fromLatin1(hexByte(s.SavedEquipmentId))},
            {QStringLiteral("group_id"), value("GI")},
            {QStringLiteral("user_id"), value("UI")},
            {QStringLiteral("destination_id"), value("DI")},
            {QStringLiteral("firmware"), value("VR")},
        };
        if (!m_session.writer().writeDocument(fields)) {
            // Unlike get, the writer's error text goes to the session as it stands, without a
            // wrapping message.
            m_session.finish(kExitIncomplete, m_session.writer().errorString());
            return;
        }
        m_session.finish(kExitDone);
    });
}

void InfoCommand::stop()
{
    m_reader.stop();
}

} // namespace qx7
