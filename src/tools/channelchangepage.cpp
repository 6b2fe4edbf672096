/*
 * Builds the channel-change page and runs it. A route test sends a fresh random block,
 * routeTestResult judges the echo, and a good echo enables the two over-the-air change buttons
 * until a single-shot timer disables them again. Changing the source station stays available
 * throughout. The hex and decimal fields mirror each other and channel() reads the hex one. Every
 * change goes to the window host as a console line, with the EEPROM box choosing permanence and
 * the tools' route string as the route.
 */
#include "channelchangepage.h"

#include "widgets/controls.h"

#include "link/uitext.h"

#include "channelchange.h"
#include "hexspinbox.h"
#include "link/linkengine.h"
#include "texts.h"
#include "toolsset.h"
#include "widgets/windowhost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qx7 {

namespace {

constexpr int kLargestChannel = 255;

QPushButton *button(const char *caption, const char *hint, const QString &name, QWidget *parent)
{
    return pushButton(name, caption, hint, parent);
}

} // namespace

ChannelChangePage::ChannelChangePage(LinkEngine &engine, WindowHost &host, ToolsSet &tools,
                                     QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_host(host)
    , m_tools(tools)
{
    setObjectName(QStringLiteral("ChannelChangePage"));

    auto *channelGroup = new QGroupBox(uiText(toolstexts::kNewChannelGroup), this);
    channelGroup->setObjectName(QStringLiteral("NewChannelGroup"));
    channelGroup->setToolTip(uiText(toolstexts::kNewChannelHint));
    m_hex = new HexSpinBox(channelGroup);
    m_hex->setObjectName(QStringLiteral("ChannelHexField"));
    m_hex->setToolTip(uiText(toolstexts::kChannelHexHint));
    m_decimal = new QSpinBox(channelGroup);
    m_decimal->setObjectName(QStringLiteral("ChannelDecimalField"));
    m_decimal->setToolTip(uiText(toolstexts::kChannelDecimalHint));
    setChannelRange(0, kLargestChannel);
    // Each field sets the other. The pair does not loop, because QSpinBox emits valueChanged only
    // when the value actually changes.
    connect(m_hex, &QSpinBox::valueChanged, m_decimal, &QSpinBox::setValue);
    connect(m_decimal, &QSpinBox::valueChanged, m_hex, &QSpinBox::setValue);

    m_eeprom = new QCheckBox(uiText(toolstexts::kEeprom), this);
    m_eeprom->setObjectName(QStringLiteral("EepromBox"));
    m_eeprom->setToolTip(uiText(toolstexts::kEepromHint));

    m_routeTest = button(toolstexts::kRouteTest, toolstexts::kRouteTestHint,
                         QStringLiteral("RouteTestButton"), this);
    m_result = new QLineEdit(this);
    m_result->setObjectName(QStringLiteral("RouteTestResult"));
    m_result->setReadOnly(true);
    m_result->setToolTip(uiText(toolstexts::kResultHint));
    m_changeAll = button(toolstexts::kChangeAll, toolstexts::kChangeAllHint,
                         QStringLiteral("ChangeAllButton"), this);
    m_changeDestination = button(toolstexts::kChangeDestination, toolstexts::kChangeDestinationHint,
                                 QStringLiteral("ChangeDestinationButton"), this);
    m_changeSource = button(toolstexts::kChangeSource, toolstexts::kChangeSourceHint,
                            QStringLiteral("ChangeSourceButton"), this);
    // The over-the-air changes start disabled; only a good route-test echo enables them.
    m_changeAll->setEnabled(false);
    m_changeDestination->setEnabled(false);

    auto *channelLayout = new QGridLayout(channelGroup);
    channelLayout->addWidget(new QLabel(uiText(toolstexts::kChannelHexLabel), channelGroup), 0, 0);
    channelLayout->addWidget(m_hex, 0, 1);
    channelLayout->addWidget(new QLabel(uiText(toolstexts::kChannelDecimalLabel), channelGroup), 1,
                             0);
    channelLayout->addWidget(m_decimal, 1, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(channelGroup);
    left->addWidget(m_eeprom);
    left->addWidget(m_changeSource);
    left->addStretch();

    auto *right = new QGridLayout;
    right->addWidget(m_routeTest, 0, 0, 1, 2);
    right->addWidget(new QLabel(uiText(toolstexts::kJudgement), this), 1, 0);
    right->addWidget(m_result, 1, 1);
    right->addWidget(m_changeAll, 2, 0);
    right->addWidget(m_changeDestination, 2, 1);
    right->addWidget(new QLabel(uiText(toolstexts::kChangeWindowCaution), this), 3, 0, 1, 2);
    right->setRowStretch(4, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    m_changeWindowTimer.setObjectName(QStringLiteral("ChangeWindowTimer"));
    m_changeWindowTimer.setSingleShot(true);
    // Single-shot, so the window closes once, kChangeWindow ms (3000) after it starts.
    m_changeWindowTimer.setInterval(kChangeWindow);

    connect(m_routeTest, &QPushButton::clicked, this, &ChannelChangePage::routeTest);
    connect(m_changeSource, &QPushButton::clicked, this, &ChannelChangePage::changeSource);
    connect(m_changeAll, &QPushButton::clicked, this, &ChannelChangePage::changeAllStations);
    connect(m_changeDestination, &QPushButton::clicked, this,
            &ChannelChangePage::changeDestination);
    connect(&m_changeWindowTimer, &QTimer::timeout, this, &ChannelChangePage::changeWindowEnds);
}

void ChannelChangePage::setChannelRange(int lowest, int highest)
{
    m_hex->setRange(lowest, highest);
    m_decimal->setRange(lowest, highest);
}

int ChannelChangePage::channel() const
{
    return m_hex->value();
}

void ChannelChangePage::routeTest()
{
    m_result->clear();
    // The block is written into the tools' generated data by reference. routeTestResult later
    // judges the echo against this same stored block, and it stays as the last generated data.
    QString &generated = m_tools.GeneratedData();
    generated = routeTestData(m_tools.random());
    const QByteArray text = routeTestCommand(generated, m_tools.RouteString());
    // The command is also shown in the console input, in addition to being sent directly below.
    m_host.setConsoleInput(QString::fromLatin1(text));
    // Response mode CD first, so that the echo comes back as a received-data frame.
    // Every good echo until the page changes opens the change window.
    m_engine.takeOver(LinkClaim::request(FrameKind::RouteTest));
    m_engine.sendNow({text, "@RMCD"});
}

void ChannelChangePage::routeTestResult(QByteArrayView frame)
{
    // A failed echo changes nothing: the result text, the buttons and any running window stay as
    // they are.
    if (!routeTestPassed(frame, m_tools.GeneratedData()))
        return;
    m_result->setText(uiText(toolstexts::kRouteNormal));
    m_changeAll->setEnabled(true);
    m_changeDestination->setEnabled(true);
    // A second good echo does not stretch the window.
    if (!m_changeWindowTimer.isActive())
        m_changeWindowTimer.start();
}

void ChannelChangePage::changeWindowEnds()
{
    m_changeWindowTimer.stop();
    m_result->clear();
    m_changeAll->setEnabled(false);
    m_changeDestination->setEnabled(false);
}

void ChannelChangePage::changeSource()
{
    change(ChannelTarget::Source);
}

void ChannelChangePage::changeAllStations()
{
    // The engine's wait is released before the change line is submitted. The source-only change
    // does not do this.
    m_engine.releaseWait();
    change(ChannelTarget::AllStations);
}

void ChannelChangePage::changeDestination()
{
    m_engine.releaseWait();
    change(ChannelTarget::Destination);
}

void ChannelChangePage::change(ChannelTarget target)
{
    // The channel comes from the hex field; the mirror connections keep the decimal field at the
    // same value.
    const QByteArray line =
        channelChangeCommand(target, channel(), m_eeprom->isChecked(), m_tools.RouteString());
    // Unlike the route test, the change is not sent to the engine directly. It is submitted
    // through the host's console line.
    m_host.submitConsoleLine(QString::fromLatin1(line));
}

} // namespace qx7
