/*
 * Runs the transfer command. The constructor splits the file into packets and wires the
 * TransferRun's signals. run() sets the columns, routes file-transfer frames to the run as
 * acknowledgements and starts it, and each acknowledged packet becomes a row. Finished, failed and
 * abandoned end the session through queued connections, so the session ends only after the
 * engine's handling returns.
 */
#include "transfercommand.h"

#include "link/uitext.h"

#include "ctloptions.h"
#include "ctlsession.h"
#include "progressline.h"
#include "rowwriter.h"
#include "texts.h"

#include "samples/boardframe.h"

namespace qx7 {

namespace {

// Width of the time column, as in the sweep's text output.
constexpr int kTimeWidth = 29;

/// The file bytes a packet carries: its data less the type, count and sequence bytes.
int payloadBytes(const QByteArray &packet)
{
    // Characters 3 and 4 hold the data count as two hex digits, so a count of 1A is 26, less
    // kHeaderBytes.
    return packet.mid(3, 2).toInt(nullptr, 16) - transfer::kHeaderBytes;
}

} // namespace

TransferCommand::TransferCommand(CtlSession &session, const Plan &plan, QObject *parent)
    : CtlCommand(parent)
    , m_session(session)
    , m_plan(plan)
    , m_run(session.engine())
{
    // If building the packets below fails, m_packets is empty, and run() ends with the usage
    // status when the run refuses to start.
    m_run.setAirSpeedUp(plan.airSpeedUp);
    // The file was checked when the command line was read; the route's "/A" asks the module
    // for the destination's acknowledgements.
    m_packets = transfer::buildPackets(plan.file,
                                       plan.picture ? sampleframe::Picture : sampleframe::TextFile,
                                       "/A" + plan.route.routeString)
                    .value_or(QList<QByteArray>());

    connect(&m_run, &TransferRun::packetSent, this, &TransferCommand::showProgress);
    connect(&m_run, &TransferRun::packetAcknowledged, this, &TransferCommand::acknowledged);
    // The run ends inside the engine's handling of the last acknowledgement: the link closes
    // once that is over.
    connect(
        &m_run, &TransferRun::finished, this, [this] { m_session.finish(kExitDone); },
        Qt::QueuedConnection);
    // Queued for the same reason as finished.
    connect(
        &m_run, &TransferRun::failed, this,
        [this](int index) {
            m_session.finish(kExitIncomplete,
                             uiText(ctltexts::kTransferFailed)
                                 .arg(index + 1)
                                 .arg(m_packets.size())
                                 .arg(QString::fromLatin1(m_plan.route.routeString))
                                 .arg(TransferSender::kMaxResends));
        },
        Qt::QueuedConnection);
    connect(
        &m_run, &TransferRun::abandoned, this,
        [this] {
            // m_confirmed + 1 is the packet in flight when the link was taken, counted from 1.
            m_session.finish(
                kExitIncomplete,
                uiText(ctltexts::kTransferAbandoned).arg(m_confirmed + 1).arg(m_packets.size()));
        },
        Qt::QueuedConnection);
}

TransferCommand::~TransferCommand()
{
    // Only a registration that succeeded in run() is undone.
    if (m_routed)
        m_session.engine().frameRouter().unregisterKind(FrameKind::FileTransfer);
}

void TransferCommand::run()
{
    m_session.writer().setColumns({{QStringLiteral("time"), kTimeWidth},
                                   {QStringLiteral("packet"), 6},
                                   {QStringLiteral("bytes"), 5},
                                   {QStringLiteral("resends"), 7},
                                   {QStringLiteral("ack_ms"), 0}});
    LinkEngine &engine = m_session.engine();
    // As in the window: any data frame that completes while a packet waits stands for its
    // acknowledgement.
    m_routed =
        engine.frameRouter().registerKind(FrameKind::FileTransfer, FrameRouter::kReceivedData,
                                          [this](const Frame &) { m_run.dataFrameArrived(); });
    const std::optional<TCurrentModel> &model = m_session.setup().model;
    m_session.progress().start();
    if (!m_run.start(m_packets, m_plan.route.relayCount, model ? model->Rate : 0))
        m_session.finish(kExitUsage, uiText(ctltexts::kNothingToSend));
}

void TransferCommand::stop()
{
    m_run.cancel();
}

void TransferCommand::acknowledged(int index, int resends, qint64 ms)
{
    // m_resends keeps the sum over acknowledged packets; the progress line adds the current
    // packet's resends to it.
    m_resends += resends;
    // The header is index 0, so acknowledging it makes m_confirmed 1, and its row shows packet 1.
    m_confirmed = index + 1;
    m_session.writeRow({RowWriter::now(), double(index + 1),
                        double(payloadBytes(m_packets.value(index))), double(resends), double(ms)});
}

void TransferCommand::showProgress(int index, int resends)
{
    ProgressLine &progress = m_session.progress();
    if (!progress.isShown())
        return;
    const int total = int(m_packets.size());
    // Time left is projected from the average per acknowledged packet: 30 s for 10 of 40 gives 3 s
    // each and 90 s left. Before the first acknowledgement no estimate is shown.
    const double perPacket = m_confirmed > 0 ? progress.secondsSinceStart() / m_confirmed : 0.0;
    progress.update(uiText(ctltexts::kProgressTransfer)
                        .arg(index + 1)
                        .arg(total)
                        .arg(m_resends + resends)
                        .arg(progress.rateText(m_confirmed),
                             m_confirmed > 0
                                 ? ProgressLine::leftText(perPacket * (total - m_confirmed))
                                 : QString()));
}

} // namespace qx7
