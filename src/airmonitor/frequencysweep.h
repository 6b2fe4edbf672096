#pragma once

#include "airlevels.h"
#include "levelrequester.h"
#include "link/linkengine.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <array>
#include <optional>

namespace qx7 {

class LinkEngine;

/// The frequency-domain measurement without its widgets: the source station's channel
/// sweep ("@CH" + channel, then "@RA", one channel per answer) and the destination
/// station's scan ("@CA" + route, answered by one data frame, asked again on a timer).
/// It keeps the latest level and the peak of every channel; the page draws them when
/// told that a sweep or a scan is complete.
class FrequencySweep : public QObject
{
    Q_OBJECT
public:
    enum class Station { Source, Destination };
    static constexpr int kProgressInterval = 300;
    static constexpr int kProgressWrap = 20;

    explicit FrequencySweep(LinkEngine &engine, QObject *parent = nullptr);
    ~FrequencySweep() override;

    /// Starts measuring `startCh`..`endCh` at the source station.
    void startSource(int startCh, int endCh);
    /// Starts asking the destination at the end of `route` for its scan every
    /// `periodMs`; the answer covers the model's channels `minCh`..`maxCh`.
    void startDestination(int startCh, int endCh, const QByteArray &route, int periodMs, int minCh,
                          int maxCh);
    void stop();
    bool running() const { return m_running; }
    Station station() const { return m_station; }
    /// The station to be measured was chosen: the source station's equipment ID goes to FF
    /// (nobody addresses it while it listens), or back to what was captured, with its
    /// channel, so that the destination's scan can reach it.
    void selectStation(Station station);

    /// The route was rebuilt: a running destination measurement asks with the new period.
    void setRequestPeriod(int periodMs);
    /// The "RA" answer of the channel being measured (its value as read).
    void levelAnswer(int value);
    /// A data frame while the scan is expected; false when it is not a scan of the model.
    bool destinationFrame(QByteArrayView payload, bool pageShown);

    void clearPeaks(int minCh, int maxCh);

    /// The range without measuring it (a graph data file's, or a start channel read again):
    /// the range a threshold change recolours and the next start blanks first.
    void setRange(int startCh, int endCh);
    int startChannel() const { return m_startCh; }
    int endChannel() const { return m_endCh; }
    int scanChannel() const { return m_scanChannel; }
    int level(int channel) const;
    int peak(int channel) const;
    /// Graph data files bring levels and peaks of their own.
    void setLevel(int channel, int level);
    void setPeak(int channel, int level);

    /// The mean level of a channel over every level stored since the last peak clear, or
    /// nothing when none was.
    std::optional<double> average(int channel) const;
    /// A graph data file's average: taken as one stored level.
    void setAverage(int channel, int level);
    void clearAverage(int channel);

signals:
    /// Every channel of the range has a new level (and maybe a new peak): draw the bars.
    /// Never sent while the start channel lies above the end channel.
    void sweepCompleted();
    /// The bars of the previous range are blank again (a new start).
    void rangeCleared(int startCh, int endCh);
    void progressChanged(int value);
    void progressRangeChanged(int minimum, int maximum);
    /// Another feature took the link: the measurement has stopped.
    void linkTakenOver();

private:
    void claimLink(FrameKind frames);
    void beginRange(int startCh, int endCh);
    void askChannel();
    void requestScan();
    void storeLevel(int channel, int level);
    static bool valid(int channel) { return channel >= 0 && channel < airlevel::kChannelSlots; }

    LinkEngine &m_engine;
    LevelRequester m_requester;
    ClaimId m_claim = 0;
    std::array<int, airlevel::kChannelSlots> m_freqLevel;
    std::array<int, airlevel::kChannelSlots> m_peakLevel;
    std::array<qint64, airlevel::kChannelSlots> m_levelSum{};
    std::array<qint64, airlevel::kChannelSlots> m_levelCount{};
    int m_startCh = 0;
    int m_endCh = airlevel::kChannelSlots - 1;
    int m_scanChannel = 0;
    bool m_running = false;
    Station m_station = Station::Source;
    QByteArray m_route;
    int m_minCh = 0;
    int m_maxCh = airlevel::kChannelSlots - 1;
    int m_progress = 0;
    QTimer m_requestTimer;
    QTimer m_progressTimer;
};

} // namespace qx7
