#include "levelrequester.h"

#include "link/linkengine.h"

namespace qx7 {

LevelRequester::LevelRequester(LinkEngine &engine, std::function<void()> lost)
    : m_engine(engine)
    , m_engineAlive(&engine)
    , m_lost(std::move(lost))
{}

LevelRequester::~LevelRequester()
{
    stop();
}

void LevelRequester::arm()
{
    m_engine.awaitAnswer(kAnswerTimeout, [this] {
        m_outstanding = false;
        if (m_lost)
            m_lost();
    });
}

void LevelRequester::restart(std::initializer_list<QByteArray> lines)
{
    m_outstanding = false;
    arm();
    m_engine.sendNow(lines);
    m_outstanding = true;
}

void LevelRequester::ask(std::initializer_list<QByteArray> lines)
{
    if (!m_outstanding)
        arm();
    m_engine.CommandOut(lines);
    m_outstanding = true;
}

void LevelRequester::answered()
{
    // Lines still pending go out under the armed time-out; with none, the engine has
    // dropped it together with the answer.
    m_outstanding = m_engine.session().CommandCount > 0;
}

void LevelRequester::stop()
{
    // The pump may be waiting for an answer of this measurement that got lost; nothing
    // would give that wait up any more, and whatever another feature queues next would
    // stay behind it.
    if (m_outstanding && m_engineAlive) {
        m_engine.cancelAwait();
        m_engine.releaseWait();
    }
    m_outstanding = false;
}

} // namespace qx7
