/*
 * Reads the requested parameter codes in one of two ways. Without a route it asks the local
 * station through a ParameterReader. With a route it asks the station at the route's end for its
 * settings image and picks the codes out of that image. Both paths end in write, which emits one
 * document and finishes the session. The remote path holds a claim on the link engine from the
 * request until the image arrives or the command stops, and a single-shot timer ends the run if no
 * image comes in time.
 */
#include "getcommand.h"

#include "link/uitext.h"

#include "ctloptions.h"
#include "ctlsession.h"
#include "parametercodes.h"
#include "routetext.h"
#include "rowwriter.h"
#include "texts.h"

#include "link/protocol.h"
#include "tools/route.h"
#include "tools/settingsdump.h"

namespace qx7 {

namespace {} // namespace

GetCommand::GetCommand(CtlSession &session, const QList<QByteArray> &codes,
                       const std::optional<CtlRoute> &route, int timeoutMs, QObject *parent)
    : CtlCommand(parent)
    , m_session(session)
    , m_codes(codes)
    , m_reader(session, timeoutMs)
{
    // Only a route switches run to the remote path; its relay count feeds the wait computed in
    // readRemote.
    if (route) {
        m_route = route->routeString;
        m_relays = route->relayCount;
        m_routed = true;
    }
    m_remoteTimeout.setSingleShot(true);
    // This timer is started only by readRemote; its message names the same addressed query that
    // readRemote sends.
    connect(&m_remoteTimeout, &QTimer::timeout, this, [this] {
        m_session.finish(kExitLink,
                         uiText(ctltexts::kNoAnswer)
                             .arg(QString::fromLatin1(addressedCommand("CK", "Q", m_route)))
                             .arg(m_remoteTimeout.interval())
                             .arg(m_session.portName()));
    });
}

GetCommand::~GetCommand()
{
    // Only a routed command registered the settings frame kind, so only a routed one unregisters
    // it.
    if (m_routed)
        m_session.engine().frameRouter().unregisterKind(FrameKind::DestinationSettings);
}

void GetCommand::run()
{
    if (m_routed) {
        readRemote();
        return;
    }
    m_reader.read(m_codes, [this](const ParameterReader::Values &values) { write(values); });
}

void GetCommand::stop()
{
    m_reader.stop();
    m_remoteTimeout.stop();
    // The claim is swapped to 0, so a late image is ignored by imageArrived and the refusal loop
    // below stops draining lines.
    m_session.engine().release(std::exchange(m_claim, 0));
}

void GetCommand::readRemote()
{
    LinkEngine &engine = m_session.engine();
    engine.frameRouter().registerKind(FrameKind::DestinationSettings, FrameRouter::kReceivedData,
                                      [this](const Frame &frame) { imageArrived(frame.bytes); });
    // A station that cannot send says so at once.
    connect(&m_session.tap(), &AnswerTap::lineReceived, this, [this] {
        // The loop drains lines only while the claim is held, so lines arriving after the image
        // stay in the tap; any refusal ends the run with the route in its message.
        while (m_claim != 0 && m_session.tap().hasLines()) {
            const QByteArray line = m_session.tap().takeLine();
            if (ctlcodes::isRefusal(line)) {
                m_session.finish(kExitExpectation, uiText(ctltexts::kRefused)
                                                       .arg(QStringLiteral("get --route ") +
                                                                QString::fromLatin1(m_route),
                                                            QString::fromLatin1(line)));
            }
        }
    });
    // Without a known model the rate passed on is 0.
    const int rate = m_session.setup().model ? m_session.setup().model->Rate : 0;
    const int period = remoteMeasurePeriodFor(m_relays, rate).value_or(kLeastRemoteWaitMs);
    // The wait is twice the period but never below kLeastRemoteWaitMs. A period of 4000 ms gives
    // 8000 ms, and one of 2000 ms gives 5000 ms. When no period is known, value_or yields 5000, so
    // the wait becomes 10000 ms.
    m_remoteTimeout.start(std::max(kLeastRemoteWaitMs, 2 * period));
    // Clearing the tap first keeps lines received before the query from being taken as a refusal.
    m_session.tap().clear();
    // The claim is set before the query goes out, so it is already nonzero when an answer can
    // arrive.
    m_claim = engine.takeOver(LinkClaim::request(FrameKind::DestinationSettings));
    engine.CommandOut(1, addressedCommand("CK", "Q", m_route));
}

void GetCommand::imageArrived(QByteArrayView image)
{
    // An image that comes with no claim held (after stop, after the image, or a second one) is
    // dropped.
    if (m_claim == 0)
        return;
    m_remoteTimeout.stop();
    m_session.engine().release(std::exchange(m_claim, 0));
    const SettingsDumpCells cells = renderSettingsDump(image);
    ParameterReader::Values values;
    // Values follow the order of m_codes, not the image's row order, and each matching cell adds
    // one entry.
    for (const QByteArray &code : std::as_const(m_codes)) {
        for (const SettingsDumpCells::Cell &cell : cells.cells) {
            if (settingsRowCode(cell.row) == code)
                values.append({code, cell.text.trimmed().toLatin1()});
        }
    }
    // When fewer values than codes were found, the run ends as incomplete instead of writing a
    // partial document.
    if (values.size() < m_codes.size()) {
        m_session.finish(kExitIncomplete,
                         uiText(ctltexts::kBadImage).arg(QString::fromLatin1(m_route)));
        return;
    }
    write(values);
}

void GetCommand::write(const ParameterReader::Values &values)
{
    // Codes and values are both taken as Latin-1, so every field goes out as a JSON string.
    QList<std::pair<QString, QJsonValue>> fields;
    for (const auto &[code, value] : values)
        fields.append({QString::fromLatin1(code), QString::fromLatin1(value)});
    // A failed write ends the run as incomplete with the writer's error; otherwise the run ends as
    // done.
    if (!m_session.writer().writeDocument(fields)) {
        m_session.finish(kExitIncomplete,
                         uiText(ctltexts::kOutputFailed).arg(m_session.writer().errorString()));
        return;
    }
    m_session.finish(kExitDone);
}

} // namespace qx7
