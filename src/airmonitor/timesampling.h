#pragma once

#include "airlevels.h"
#include "levelrequester.h"
#include "link/linkengine.h"

#include <QObject>
#include <QTimer>

#include <array>

namespace qx7 {

class LinkEngine;

/// The time-domain measurement without its widgets: the level of one channel at the source
/// station, sample after sample, paced by the sampling timer (repeat, one shot) or by the
/// one-step presses. Each sample is reported as it arrives.
class TimeSampling : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Repeat = 0, OneShot = 1, OneStep = 2 };

    explicit TimeSampling(LinkEngine &engine, QObject *parent = nullptr);
    ~TimeSampling() override;

    void start(int channel);
    void stop();
    bool running() const { return m_running; }

    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }
    /// 10..5000; the caller stops the measurement and blanks the graph.
    void setSampleCount(int count);
    int sampleCount() const { return m_count; }
    /// Takes effect at the next tick, also while sampling.
    void setSampleTime(int ms);
    int sampleTime() const { return m_timer.interval(); }

    /// One more sample in one-step mode, whether or not a measurement runs.
    void oneStep();
    /// The "RA" answer (its value as read).
    void levelAnswer(int value);

    int sampleIndex() const { return m_sampleIndex; }
    int channel() const { return m_channel; }
    int level(int sample) const;
    void setLevel(int sample, int level);

signals:
    /// Samples 0..N are blank again.
    void samplesCleared();
    void sampleStored(int sample, int level);
    /// The graph is full and the run ended by itself (one shot, one step).
    void runFinished();
    /// Another feature took the link: the sampling has stopped.
    void linkTakenOver();

private:
    void tick();

    LinkEngine &m_engine;
    LevelRequester m_requester;
    ClaimId m_claim = 0;
    std::array<int, airlevel::kSampleSlots> m_timeLevel;
    QTimer m_timer;
    Mode m_mode = Mode::Repeat;
    int m_count = airlevel::kDefaultSamples;
    int m_sampleIndex = 1;
    int m_channel = 0;
    bool m_running = false;
    bool m_starting = false;
};

} // namespace qx7
