/*
 * A Qt page for two training boards, with output switches, input lamps, an Rx lamp, two dial
 * meters and a Tx switch on each, all kept in step with a DesignKit model. Widget signals feed the
 * model (outputs, polled boards), the poll timer asks the model for each tick's poll and hands it
 * to the LinkEngine, and replies or per-board time-outs update the model. After each such change
 * showBoard redraws from the model's BoardDisplay, so the widgets never hold state of their own.
 * Changing either time box first turns every Tx switch off.
 */
#include "designkitpage.h"

#include "samples/objectnames.h"

#include "link/uitext.h"

#include "texts.h"

#include "link/linkengine.h"
#include "widgets/colorvalue.h"
#include "widgets/dialmeter.h"
#include "widgets/led.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qx7 {

namespace {

namespace t = samplestexts;

constexpr int kCyan = 16776960;
constexpr int kPollingMinimum = 80;
constexpr int kPollingMaximum = 5000;
constexpr int kTimeoutMinimum = 500;
constexpr int kTimeoutMaximum = 10000;
constexpr int kBoxStep = 10;
constexpr int kMeterMaximum = 255;
constexpr int kLowerLimit = 1;
constexpr int kUpperLimit = 255;
constexpr int kGroupBase = 10;

// Object names of the controls, board 1 and board 2: first output switch, first input
// lamp, Rx lamp, first meter, Tx switch.
struct BoardNames
{
    int firstOutput;
    int firstInput;
    int rx;
    int firstMeter;
    int tx;
};
// The numbers give non-overlapping object names. Board 1 has outputs AbLED5..AbLED12, Rx AbLED13,
// inputs AbLED30..AbLED37, meters Ab270Meter1 and 2 and Tx AbColBitBtn12. Board 2 has Rx AbLED14,
// outputs AbLED15..AbLED22, inputs AbLED40..AbLED47, meters 3 and 4 and Tx AbColBitBtn13.
constexpr std::array<BoardNames, DesignKit::kBoards> kNames = {{
    {5, 30, 13, 1, 12},
    {15, 40, 14, 3, 13},
}};

// A caption under one port line, set in a 9-pixel font so eight of them fit across the grid.
QLabel *lineLabel(const QString &text)
{
    auto *label = new QLabel(text);
    QFont small = label->font();
    small.setPixelSize(9);
    label->setFont(small);
    return label;
}

// The range is set before the value. Otherwise QSpinBox's default range of 0..99 would clamp start
// values such as 150 or 1000.
QSpinBox *millisecondBox(const char *name, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setSingleStep(kBoxStep);
    box->setValue(value);
    box->setSuffix(uiText(t::kMilliseconds));
    return box;
}

} // namespace

DesignKitPage::DesignKitPage(LinkEngine &engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("DesignKit"));
    m_pollTimer.setInterval(kStartPollingTime);
    connect(&m_pollTimer, &QTimer::timeout, this, &DesignKitPage::PollBoards);
    // Each reply timer captures its own board number, so a time-out reaches BoardTimeout for that
    // board only.
    for (int board = 1; board <= DesignKit::kBoards; ++board) {
        QTimer &timer = m_replyTimers[board - 1];
        timer.setInterval(kStartTimeout);
        connect(&timer, &QTimer::timeout, this, [this, board] { BoardTimeout(board); });
    }

    auto *boards = new QHBoxLayout;
    boards->addWidget(boardPanel(1));
    boards->addWidget(boardPanel(2));

    m_pollingTime = millisecondBox(samplesnames::kPollingTimeField, kPollingMinimum,
                                   kPollingMaximum, kStartPollingTime);
    m_timeout = millisecondBox(samplesnames::kTimeoutField, kTimeoutMinimum, kTimeoutMaximum,
                               kStartTimeout);
    auto *initialise = new QPushButton(uiText(t::kLinkInitialise));
    initialise->setObjectName(samplesnames::kInitialiseButton);
    initialise->setToolTip(uiText(t::kLinkInitialiseHint));

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(uiText(t::kPollingTime)));
    bar->addWidget(m_pollingTime);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(uiText(t::kTimeout)));
    bar->addWidget(m_timeout);
    bar->addStretch();
    bar->addWidget(initialise);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boards);
    layout->addLayout(bar);
    layout->addStretch();

    // These connections come after the boxes got their start values, so building the page neither
    // stops polling nor touches the timers.
    connect(m_pollingTime, &QSpinBox::valueChanged, this, &DesignKitPage::SetPollingTime);
    connect(m_timeout, &QSpinBox::valueChanged, this, &DesignKitPage::SetReplyTimeout);
    connect(initialise, &QPushButton::clicked, this, &DesignKitPage::linkInitialiseRequested);
    // Draws each board from the model's initial display before any reply has come.
    for (int board = 1; board <= DesignKit::kBoards; ++board)
        showBoard(board);
}

QWidget *DesignKitPage::boardPanel(int board)
{
    const BoardNames &names = kNames[board - 1];
    // The caller passes a board of 1 or 2, which indexes kNames and the widget arrays at board -
    // 1.
    auto *panel = new QGroupBox(uiText(board == 1 ? t::kBoard1Caption : t::kBoard2Caption));
    panel->setObjectName(QStringLiteral("BoardPanel%1").arg(board));

    auto *tx = new QPushButton(uiText(board == 1 ? t::kTx1 : t::kTx2));
    tx->setObjectName(QStringLiteral("AbColBitBtn%1").arg(names.tx));
    tx->setToolTip(uiText(t::kTxHint));
    tx->setCheckable(true);
    tx->setStyleSheet(QStringLiteral("QPushButton { background: #98fb98; padding: 3px 10px; }"
                                     "QPushButton:checked { background: #00ff00; }"));
    connect(tx, &QPushButton::toggled, this,
            [this, board](bool on) { SelectPolledBoards(board, on); });
    m_tx[board - 1] = tx;

    auto *rx = new Led(uiText(t::kRxLed));
    rx->setObjectName(QStringLiteral("AbLED%1").arg(names.rx));
    m_rx[board - 1] = rx;

    // The grid has six rows: 0 output caption, 1 output switches, 2 RB labels, 3 input caption, 4
    // input lamps, 5 RD labels.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->addWidget(new QLabel(uiText(t::kOutputsLabel)), 0, 0, 1, DesignKit::kLines);
    grid->addWidget(new QLabel(uiText(t::kInputsLabel)), 3, 0, 1, DesignKit::kLines);
    for (int line = 0; line < DesignKit::kLines; ++line) {
        // RB7 stands on the left, as on the board's port.
        const int column = DesignKit::kLines - 1 - line;
        auto *out = new Led;
        out->setObjectName(QStringLiteral("AbLED%1").arg(names.firstOutput + line));
        out->setOnColor(Qt::red);
        out->setSwitchMode(true);
        out->setAccessibleName(QStringLiteral("RB%1").arg(line));
        out->setProperty("group", board * kGroupBase + line);
        connect(out, &Led::toggled, this, [this, board, line](bool on) {
            m_kit.SetBoardOutput(board * kGroupBase + line, on);
        });
        m_outputs[board - 1][line] = out;
        grid->addWidget(out, 1, column, Qt::AlignHCenter);
        grid->addWidget(lineLabel(QStringLiteral("RB%1").arg(line)), 2, column, Qt::AlignHCenter);

        auto *in = new Led;
        in->setObjectName(QStringLiteral("AbLED%1").arg(names.firstInput + line));
        in->setAccessibleName(QStringLiteral("RD%1").arg(line));
        m_inputs[board - 1][line] = in;
        grid->addWidget(in, 4, column, Qt::AlignHCenter);
        grid->addWidget(lineLabel(QStringLiteral("RD%1").arg(line)), 5, column, Qt::AlignHCenter);
    }

    auto *meters = new QHBoxLayout;
    for (int channel = 0; channel < 2; ++channel) {
        auto *meter = new DialMeter(uiText(channel == 0 ? t::kRa0 : t::kRa1));
        meter->setObjectName(QStringLiteral("Ab270Meter%1").arg(names.firstMeter + channel));
        meter->setRange(0, kMeterMaximum);
        meter->setUnit(uiText(t::kMeterUnit));
        meter->setDecimals(1);
        meter->setLimits(kLowerLimit, kUpperLimit);
        m_meters[board - 1][channel] = meter;
        meters->addWidget(meter);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(tx);
    top->addStretch();
    top->addWidget(rx);

    auto *layout = new QVBoxLayout(panel);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(meters);
    return panel;
}

// The engine's bulk work is abandoned before the polled set changes.
void DesignKitPage::SelectPolledBoards(int board, bool on)
{
    m_engine.abandonBulk();
    m_kit.SelectPolledBoards(board, on);
    if (m_kit.polling()) {
        // The timer is started only when idle, so turning on the second board's Tx does not
        // restart a running interval.
        if (!m_pollTimer.isActive())
            m_pollTimer.start();
    } else {
        m_pollTimer.stop();
    }
    // Redraws the board whose switch changed, because the model resets the display of a board that
    // is no longer polled.
    showBoard(board);
}

void DesignKitPage::PollBoards()
{
    const std::optional<DesignKit::Poll> poll = m_kit.PollBoards();
    // Nothing goes out on a tick for which the model has no poll.
    if (!poll)
        return;
    // The last line given goes out first.
    m_engine.CommandOut({poll->data, poll->destination});
}

void DesignKitPage::ShowBoardReply(QByteArrayView frame)
{
    const int board = m_kit.ShowBoardReply(frame);
    if (board == 0)
        return;
    // Restarting this board's timer on each shown reply means BoardTimeout fires only after a full
    // time-out with no reply.
    m_replyTimers[board - 1].start();
    // Every board is redrawn from the model, not only the one that answered.
    for (int b = 1; b <= DesignKit::kBoards; ++b)
        showBoard(b);
}

void DesignKitPage::BoardTimeout(int board)
{
    m_kit.BoardTimeout(board);
    showBoard(board);
}

void DesignKitPage::SetPollingTime(int value)
{
    // The Tx switches are turned off first, which stops the poll timer through SelectPolledBoards,
    // so polling resumes at the new interval only when a Tx switch is turned on again.
    stopPolling();
    m_pollTimer.setInterval(value);
}

void DesignKitPage::SetReplyTimeout(int value)
{
    stopPolling();
    // Each reply timer is stopped as well, so a time-out still pending at the old interval cannot
    // fire.
    for (QTimer &timer : m_replyTimers) {
        timer.stop();
        timer.setInterval(value);
    }
}

void DesignKitPage::stopPolling()
{
    // Unchecking a switch emits toggled, which runs SelectPolledBoards for that board. A switch
    // that is already off emits nothing.
    for (QPushButton *tx : m_tx)
        tx->setChecked(false);
}

void DesignKitPage::showBoard(int board)
{
    const BoardDisplay &shown = m_kit.display(board);
    m_rx[board - 1]->setOn(shown.rx);
    for (int line = 0; line < DesignKit::kLines; ++line)
        m_inputs[board - 1][line]->setOn(shown.inputs[line]);
    // While no reply is live, the needles take the palette's button colour and the meters' held
    // maximum is cleared.
    const QColor needle = shown.live ? colorFromBgr(kCyan) : palette().color(QPalette::Button);
    const std::array<int, 2> values = {shown.ra0, shown.ra1};
    for (int channel = 0; channel < 2; ++channel) {
        DialMeter *meter = m_meters[board - 1][channel];
        meter->setNeedleColor(needle);
        meter->setValue(values[channel]);
        if (!shown.live)
            meter->clearMaximum();
    }
}

} // namespace qx7
