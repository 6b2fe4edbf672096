/*
 * Creates the three sample pages over one LinkEngine and routes the engine's frames and events to
 * them. Frames whose first byte names a sample go through frameArrived, which picks the page by
 * that byte. Acknowledgements and the indicator timeout are forwarded to the pages that show them.
 * Pages are held through QPointer, so each forward first checks that the page still exists.
 */
#include "samplesset.h"

#include "boardframe.h"
#include "designkit.h"
#include "designkitpage.h"
#include "messageboardpage.h"

#include "link/linkengine.h"

namespace qx7 {

namespace {
// The constructor registers and the destructor unregisters from this one table, so the two stay in
// step.
constexpr int kSampleTypes[] = {sampleframe::MessageBoard, sampleframe::DesignKit,
                                sampleframe::Picture, sampleframe::TextFile};
}

SamplesSet::SamplesSet(LinkEngine &engine, WindowHost &host, RouteSource route, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_engineAlive(&engine)
    , m_board(new MessageBoardPage(engine, host, route))
    , m_kit(new DesignKitPage(engine))
{
    // The route panel's relay count and the model's air rate are added by whoever knows them.
    m_transfer = new TransferPage(engine, host, TransferPage::Route{std::move(route), {}, {}});

    FrameRouter &router = engine.frameRouter();
    for (const int type : kSampleTypes)
        router.registerSample(type, [this](const Frame &frame) { frameArrived(frame.bytes); });
    connect(&engine, &LinkEngine::indicatorsReset, this, &SamplesSet::indicatorsIdle);
    connect(&engine, &LinkEngine::ackReceived, this, [this] {
        if (m_transfer)
            m_transfer->setAckIndicator(true);
    });
    connect(&engine, &LinkEngine::ackCleared, this, [this] {
        if (m_transfer)
            m_transfer->setAckIndicator(false);
    });
    // Any data frame that completes while a packet waits counts as its acknowledgement.
    router.registerKind(FrameKind::FileTransfer, FrameRouter::kReceivedData, [this](const Frame &) {
        if (m_transfer)
            m_transfer->AcknowledgePacket();
    });
}

SamplesSet::~SamplesSet()
{
    // Unregistering is skipped once the engine is gone, since m_engineAlive then reads null.
    if (m_engineAlive) {
        FrameRouter &router = m_engine.frameRouter();
        for (const int type : kSampleTypes)
            router.unregisterSample(type);
        router.unregisterKind(FrameKind::FileTransfer);
    }
    // parent() is the test for placement: a placed page belongs to its parent and is left alone.
    for (QWidget *page : std::initializer_list<QWidget *>{m_board, m_kit, m_transfer}) {
        if (page && !page->parent())
            delete page;
    }
}

void SamplesSet::frameArrived(QByteArrayView frame)
{
    if (frame.isEmpty())
        return;
    // The type byte is read as unsigned so values above 127 compare correctly with the constants;
    // unknown types are ignored.
    switch (static_cast<unsigned char>(frame.front())) {
    case sampleframe::MessageBoard:
        if (m_board)
            m_board->ShowBoardMessage(frame);
        break;
    case sampleframe::Picture:
    case sampleframe::TextFile:
        if (m_transfer)
            m_transfer->ReceiveFilePacket(frame);
        break;
    case sampleframe::DesignKit:
        if (m_kit)
            m_kit->ShowBoardReply(frame);
        break;
    default:
        break;
    }
}

void SamplesSet::indicatorsIdle()
{
    if (m_board)
        m_board->indicatorsIdle();
    if (m_transfer)
        m_transfer->indicatorsIdle();
}

bool SamplesSet::modelChosen(const QString &modelName)
{
    const bool kit = isDesignKitModel(modelName);
    // Switching to a model outside the kit stops its polling; choosing a kit model does not start
    // polling here.
    if (!kit && m_kit)
        m_kit->stopPolling();
    return kit;
}

} // namespace qx7
