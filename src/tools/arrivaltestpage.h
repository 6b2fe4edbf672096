#pragma once

#include "arrivaltest.h"
#include "link/linkengine.h"

#include <QByteArray>
#include <QTimer>
#include <QWidget>

class QLCDNumber;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qx7 {

class LinkEngine;
class WindowHost;
class ToolsSet;

/// The packet arrival-rate test: echo packets ("@CP") go along the route one interval
/// apart and every echo that comes back is counted. The user chooses the data (1),
/// measures the round trip to obtain the interval (2), sets the packet count (3) and
/// starts (4).
class ArrivalTestPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRoundTripPeriod = ArrivalTest::kRoundTripPeriod;
    static constexpr int kIntervalMargin = ArrivalTest::kIntervalMargin;
    static constexpr int kMaxInterval = 999999;
    static constexpr int kMaxPacketCount = 99999;

    ArrivalTestPage(LinkEngine &engine, WindowHost &host, ToolsSet &tools,
                    QWidget *parent = nullptr);

    QPushButton *step1Button() const { return m_step1; }
    QPushButton *step2Button() const { return m_step2; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *startSwitch() const { return m_start; }
    QSpinBox *intervalField() const { return m_interval; }
    QSpinBox *packetCountField() const { return m_packetCount; }
    QLCDNumber *roundTripDisplay() const { return m_roundTrip; }
    QLCDNumber *sentDisplay() const { return m_sent; }
    QLineEdit *receivedDisplay() const { return m_received; }
    QLineEdit *rateDisplay() const { return m_rate; }
    const QTimer &roundTripCounter() const { return m_test.roundTripCounter(); }
    const QTimer &timeoutTimer() const { return m_test.timeoutTimer(); }
    const QTimer &packetTimer() const { return m_test.packetTimer(); }

    QByteArray PacketCommand() const { return m_packetCommand; }
    int SentCount() const { return m_test.SentCount(); }
    int ReceivedCount() const { return m_test.ReceivedCount(); }
    int RoundTripTicks() const { return m_test.RoundTripTicks(); }
    int TimeoutTicks() const { return m_test.TimeoutTicks(); }

public slots:
    /// Step 1: the transmit data from the generator.
    void chooseTransmitData();
    /// Step 2: one packet along the route, timed until its echo returns.
    void measureRoundTrip();
    void reset();
    /// A received-data frame is complete: the round trip is over.
    void roundTripStop();
    /// An echo arrived while this page was selected.
    void echoReceived();
    /// A station box is being edited: the interval and the start no longer apply.
    void routeEditStarting();
    void routeChanged(const QByteArray &routeString);

private:
    void roundTripTicked(int elapsedMs);
    void roundTripTimedOut();
    void intervalChanged(int milliseconds);
    void startSwitchChanged(bool on);
    void start();
    void stop();
    void showCounts(const QString &text);
    void showSent();

    LinkEngine &m_engine;
    WindowHost &m_host;
    ToolsSet &m_tools;

    QPushButton *m_step1 = nullptr;
    QPushButton *m_step2 = nullptr;
    QSpinBox *m_interval = nullptr;
    QLCDNumber *m_roundTrip = nullptr;
    QPushButton *m_reset = nullptr;
    QLCDNumber *m_sent = nullptr;
    QSpinBox *m_packetCount = nullptr;
    QPushButton *m_start = nullptr;
    QLineEdit *m_received = nullptr;
    QLineEdit *m_rate = nullptr;

    ArrivalTest m_test;
    QByteArray m_packetCommand;
};

} // namespace qx7
