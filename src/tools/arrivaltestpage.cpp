/*
 * Builds the arrival-rate test page around an ArrivalTest and passes events between its widgets
 * and the test. Step 1 takes data from the generator dialog and builds the packet command. Step 2
 * measures the round trip: each tick updates the round-trip display, sets the interval field to
 * that time plus the margin, and enables the start switch. Toggling the start switch starts or
 * stops a run, using the command addressed along ToolsSet's route, and the test's signals update
 * the sent, received and rate displays. Changing the interval, starting a route edit, a finished
 * run and a link takeover all turn the switch off, and unchecking it stops the run.
 */
#include "arrivaltestpage.h"

#include "link/uitext.h"

#include "widgets/warningbeep.h"

#include "arrivalrate.h"
#include "datageneratordialog.h"
#include "link/linkengine.h"
#include "texts.h"
#include "toolsset.h"
#include "widgets/windowhost.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qx7 {

namespace {

constexpr int kIntervalStep = 50;
constexpr int kDisplayDigits = 6;

// Used for the round-trip time and the sent count, which are whole numbers shown in up to
// kDisplayDigits digits.
QLCDNumber *digitDisplay(const QString &name, const char *hint, QWidget *parent)
{
    auto *display = new QLCDNumber(kDisplayDigits, parent);
    display->setObjectName(name);
    display->setSegmentStyle(QLCDNumber::Flat);
    display->setToolTip(uiText(hint));
    display->display(0);
    return display;
}

// Read-only line edits hold the received count and the rate, because the rate can be fractional
// text such as "97.5", which an LCD readout is not used for.
QLineEdit *textDisplay(const QString &name, const char *hint, QWidget *parent)
{
    auto *display = new QLineEdit(QStringLiteral("0"), parent);
    display->setObjectName(name);
    display->setReadOnly(true);
    display->setAlignment(Qt::AlignRight);
    display->setToolTip(uiText(hint));
    return display;
}

} // namespace

ArrivalTestPage::ArrivalTestPage(LinkEngine &engine, WindowHost &host, ToolsSet &tools,
                                 QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_host(host)
    , m_tools(tools)
    , m_test(engine)
{
    setObjectName(QStringLiteral("ArrivalTestPage"));

    m_step1 = new QPushButton(uiText(toolstexts::kStep1), this);
    m_step1->setObjectName(QStringLiteral("Step1Button"));
    m_step1->setToolTip(uiText(toolstexts::kStep1Hint));

    m_step2 = new QPushButton(uiText(toolstexts::kStep2), this);
    m_step2->setObjectName(QStringLiteral("Step2Button"));
    m_step2->setToolTip(uiText(toolstexts::kStep2Hint));
    // Step 2 stays disabled until step 1 has built a packet command.
    m_step2->setEnabled(false);

    m_interval = new QSpinBox(this);
    m_interval->setObjectName(QStringLiteral("IntervalField"));
    // 0 is allowed, and with it a run sends only its first packet.
    m_interval->setRange(0, kMaxInterval);
    m_interval->setSingleStep(kIntervalStep);
    m_interval->setToolTip(uiText(toolstexts::kIntervalHint));

    m_roundTrip =
        digitDisplay(QStringLiteral("RoundTripDisplay"), toolstexts::kRoundTripHint, this);

    m_reset = new QPushButton(uiText(toolstexts::kArrivalReset), this);
    m_reset->setObjectName(QStringLiteral("ArrivalResetButton"));
    m_reset->setToolTip(uiText(toolstexts::kArrivalResetHint));

    auto *transmit = new QGroupBox(uiText(toolstexts::kTransmitGroup), this);
    m_sent = digitDisplay(QStringLiteral("SentDisplay"), toolstexts::kSentHint, transmit);
    m_packetCount = new QSpinBox(transmit);
    m_packetCount->setObjectName(QStringLiteral("PacketCountField"));
    // The minimum of 1 also clamps the field's starting value to 1.
    m_packetCount->setRange(1, kMaxPacketCount);
    m_packetCount->setToolTip(uiText(toolstexts::kPacketCountHint));
    m_start = new QPushButton(uiText(toolstexts::kStartOff), transmit);
    m_start->setObjectName(QStringLiteral("StartSwitch"));
    m_start->setToolTip(uiText(toolstexts::kStartHint));
    m_start->setCheckable(true);
    // The first round-trip tick enables this, so a run needs a round trip that has lasted at least
    // one 100 ms step.
    m_start->setEnabled(false);

    auto *receive = new QGroupBox(uiText(toolstexts::kReceiveGroup), this);
    m_received = textDisplay(QStringLiteral("ReceivedDisplay"), toolstexts::kReceivedHint, receive);
    m_rate = textDisplay(QStringLiteral("RateDisplay"), toolstexts::kRateHint, receive);

    auto *transmitLayout = new QGridLayout(transmit);
    transmitLayout->addWidget(new QLabel(uiText(toolstexts::kSentLabel), transmit), 0, 0);
    transmitLayout->addWidget(m_sent, 0, 1);
    transmitLayout->addWidget(new QLabel(uiText(toolstexts::kPacketCountLabel), transmit), 1, 0);
    transmitLayout->addWidget(m_packetCount, 1, 1);
    transmitLayout->addWidget(m_start, 2, 0, 1, 2);

    auto *receiveLayout = new QGridLayout(receive);
    receiveLayout->addWidget(new QLabel(uiText(toolstexts::kReceiveNote), receive), 0, 0, 1, 2);
    receiveLayout->addWidget(new QLabel(uiText(toolstexts::kReceivedLabel), receive), 1, 0);
    receiveLayout->addWidget(m_received, 1, 1);
    receiveLayout->addWidget(new QLabel(uiText(toolstexts::kRateLabel), receive), 2, 0);
    receiveLayout->addWidget(m_rate, 2, 1);

    auto *steps = new QGridLayout;
    steps->addWidget(m_step1, 0, 0, 1, 3);
    steps->addWidget(m_step2, 1, 0, 1, 3);
    steps->addWidget(new QLabel(uiText(toolstexts::kIntervalLabel), this), 2, 0);
    steps->addWidget(m_interval, 2, 1);
    steps->addWidget(new QLabel(uiText(toolstexts::kMilliseconds), this), 2, 2);
    steps->addWidget(new QLabel(uiText(toolstexts::kRoundTripLabel), this), 3, 0);
    steps->addWidget(m_roundTrip, 3, 1);
    steps->addWidget(new QLabel(uiText(toolstexts::kMilliseconds), this), 3, 2);
    steps->addWidget(m_reset, 4, 0, 1, 3);

    auto *groups = new QVBoxLayout;
    groups->addWidget(transmit);
    groups->addWidget(receive);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(steps);
    layout->addLayout(groups);

    connect(m_step1, &QPushButton::clicked, this, &ArrivalTestPage::chooseTransmitData);
    connect(m_step2, &QPushButton::clicked, this, &ArrivalTestPage::measureRoundTrip);
    connect(m_reset, &QPushButton::clicked, this, &ArrivalTestPage::reset);
    connect(m_start, &QPushButton::toggled, this, &ArrivalTestPage::startSwitchChanged);
    // Any new interval goes through intervalChanged, which turns the switch off before the packet
    // timer takes the new value.
    connect(m_interval, &QSpinBox::valueChanged, this, &ArrivalTestPage::intervalChanged);
    // Seeded by hand because valueChanged fires only on later changes.
    m_test.setPacketCount(m_packetCount->value());
    connect(m_packetCount, &QSpinBox::valueChanged, this, [this](int count) {
        m_test.setPacketCount(count);
        // Only the display goes back to 0; the test's own sent count stays until the next run or
        // stop.
        m_sent->display(0);
    });
    connect(&m_test, &ArrivalTest::roundTripTicked, this, &ArrivalTestPage::roundTripTicked);
    connect(&m_test, &ArrivalTest::roundTripTimedOut, this, &ArrivalTestPage::roundTripTimedOut);
    connect(&m_test, &ArrivalTest::packetSent, this, &ArrivalTestPage::showSent);
    connect(&m_test, &ArrivalTest::echoCounted, this, [this](int received) {
        m_received->setText(QString::number(received));
        // The rate is figured against the field's current count. For example, a count of 20 with
        // 15 echoes reads 100 - 5 / 20 * 50 = 87.5.
        m_rate->setText(arrivalRateText(m_packetCount->value(), received));
    });
    // Unchecking goes through startSwitchChanged(false), so a finished run also resets the button
    // text and the sent display.
    connect(&m_test, &ArrivalTest::runFinished, this, [this] { m_start->setChecked(false); });
    connect(&m_test, &ArrivalTest::linkTakenOver, this, [this] { m_start->setChecked(false); });
}

void ArrivalTestPage::chooseTransmitData()
{
    // Cancelling the generator keeps the data chosen before.
    m_tools.generatorDialog()->exec();
    m_packetCommand = packetCommand(m_tools.GeneratedData());
    // Writes the command to the console after a '>' prompt, followed by a note, with each line
    // ending in CR LF.
    m_host.insertConsoleText(QLatin1Char('>') + QString::fromLatin1(m_packetCommand) +
                             QLatin1String("\r\n") + uiText(toolstexts::kPacketDataSelected) +
                             QLatin1String("\r\n"));
    m_step2->setToolTip(uiText(toolstexts::kStep2DataHint) +
                        QString::fromLatin1(m_tools.RouteString()));
    m_host.setConsoleInput(QString());
    // Step 2 stays enabled from here until a route edit starts.
    m_step2->setEnabled(true);
}

void ArrivalTestPage::measureRoundTrip()
{
    // The round-trip display is zeroed only when the packet went out. The received and rate
    // displays are zeroed in both cases, matching the test, which restarts its counts in both
    // cases.
    if (m_test.measureRoundTrip(packetCommandWithRoute(m_packetCommand, m_tools.RouteString())))
        m_roundTrip->display(0);
    showCounts(QStringLiteral("0"));
}

void ArrivalTestPage::roundTripTicked(int elapsedMs)
{
    m_roundTrip->display(elapsedMs);
    // The suggestion grows with each 100 ms step: at 300 ms the field reads 800. The change fires
    // intervalChanged, which turns the start switch off and stops the packet timer.
    m_interval->setValue(elapsedMs + kIntervalMargin);
    m_start->setEnabled(true);
}

void ArrivalTestPage::roundTripTimedOut()
{
    warningBeep();
    // The title falls back to an empty string when the host has no main window.
    QWidget *window = m_host.mainWindow();
    QMessageBox::warning(window, window ? window->windowTitle() : QString(),
                         uiText(toolstexts::kCannotTest));
    // Returns the page to rest after the warning. This also stops the round-trip counter, which
    // the timeout left running.
    reset();
}

void ArrivalTestPage::reset()
{
    // The interval change switches the test off even when the field already reads 0.
    {
        // Blocked so that setting the field does not call intervalChanged, which runs once by hand
        // just below.
        const QSignalBlocker quiet(m_interval);
        m_interval->setValue(0);
    }
    intervalChanged(0);
    m_test.reset();
    m_roundTrip->display(0);
    m_sent->display(0);
    // The count itself goes on: only a new measurement or run starts it again.
    showCounts(QStringLiteral("0"));
}

void ArrivalTestPage::roundTripStop()
{
    m_test.roundTripStop();
}

void ArrivalTestPage::echoReceived()
{
    m_test.echoReceived();
}

void ArrivalTestPage::routeEditStarting()
{
    m_step2->setEnabled(false);
    // Unchecking first stops any running test through startSwitchChanged. Disabling then keeps the
    // switch off until the next round-trip tick.
    m_start->setChecked(false);
    m_start->setEnabled(false);
}

void ArrivalTestPage::routeChanged(const QByteArray &routeString)
{
    // Only the tooltip follows the route here; step 2 and start read RouteString afresh when they
    // run.
    m_step2->setToolTip(uiText(toolstexts::kStep2RouteHint) + QString::fromLatin1(routeString));
}

void ArrivalTestPage::intervalChanged(int milliseconds)
{
    // Unchecking stops a running test first, so the packet timer is never left running at the old
    // interval.
    m_start->setChecked(false);
    m_test.setInterval(milliseconds);
}

void ArrivalTestPage::startSwitchChanged(bool on)
{
    m_start->setText(uiText(on ? toolstexts::kStartOn : toolstexts::kStartOff));
    if (on)
        start();
    else
        stop();
}

void ArrivalTestPage::start()
{
    m_test.start(packetCommandWithRoute(m_packetCommand, m_tools.RouteString()));
    // Received and rate read 0 again, matching the test, which sets its received count back to 0
    // in start.
    showCounts(QStringLiteral("0"));
}

void ArrivalTestPage::stop()
{
    m_test.stop();
    // test.stop() has already set SentCount to 0, so this puts 0 on the sent display.
    showSent();
}

void ArrivalTestPage::showCounts(const QString &text)
{
    m_rate->setText(text);
    m_received->setText(text);
}

void ArrivalTestPage::showSent()
{
    m_sent->display(m_test.SentCount());
}

} // namespace qx7
