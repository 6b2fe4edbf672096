/*
 * Drives the conversation with the module through a port it owns, a LinkEngine and a
 * DeviceServerLink it creates as children. open() opens the port and waits the settle time through
 * the engine's WaitTime; then settled() checks DSR, empties the pump, port and parser, lowers the
 * mode line and queues the opening lines. Mode changes set the engine's link mode, queue an "@MD"
 * line and switch the mode line, while "MD" answers come back through modeAnswer. m_openGeneration
 * is raised by each open, close, suspend and write-back, so a settle callback left over from an
 * earlier open does nothing.
 */
#include "modulelink.h"

#include "deviceserverlink.h"
#include "linklog.h"
#include "protocol.h"
#include "serialmoduleport.h"
#include "texts.h"

namespace qx7 {

namespace {

/// What the opening queues, in CommandOut order (the last goes out first): the module goes
/// to command mode and tells its channel and equipment ID; models that need them get the
/// two "@SG" set-up lines before everything else.
std::initializer_list<QByteArray> openingLines(bool sgCommands)
{
    // CommandOut sends the last line first, so the plain list goes out as "@MDCD", "@CH", "@EI";
    // the longer one puts "@SG00" and then "@SG10" before those.
    static const std::initializer_list<QByteArray> plain = {"@EI", "@CH", "@MDCD"};
    static const std::initializer_list<QByteArray> withSg = {"@EI", "@CH", "@MDCD", "@SG10",
                                                             "@SG00"};
    return sgCommands ? withSg : plain;
}

} // namespace

// Without a port the platform's serial port is made; the engine and device server are children of
// this object.
ModuleLink::ModuleLink(std::unique_ptr<ModulePort> port, QObject *parent)
    : QObject(parent)
    , m_port(port ? std::move(port) : std::make_unique<SerialModulePort>())
    , m_engine(new LinkEngine(this))
    , m_deviceServer(new DeviceServerLink(this))
{
    m_engine->setPort(m_port.get());
    // ModuleLink owns the "MD" code, so every mode answer reaches modeAnswer.
    m_engine->registerHandler("MD", [this](int option) { modeAnswer(option); });
    connect(m_port.get(), &PortInterface::dsrChanged, this, &ModuleLink::dsrChanged);
    connect(m_port.get(), &PortInterface::ctsChanged, this, &ModuleLink::ctsChanged);
    // Queued: the port reports its loss from inside its own notification, where it must
    // not be closed under itself.
    connect(
        m_port.get(), &ModulePort::portLost, this,
        [this] {
            linkLost(QString::fromUtf8(linktexts::kPortLost).arg(m_portSettings.devicePath()));
        },
        Qt::QueuedConnection);
    connect(m_deviceServer, &DeviceServerLink::lineAdded, this, &ModuleLink::deviceServerLine);
    connect(m_deviceServer, &DeviceServerLink::networkError, this, &ModuleLink::networkError);
}

ModuleLink::~ModuleLink()
{
    // The engine is detached before the port closes, so it neither writes to the port nor hears it
    // during destruction.
    m_engine->setPort(nullptr);
    m_port->close();
    if (isTcpIp())
        m_deviceServer->disconnectFromServer();
}

bool ModuleLink::isTcpIp() const
{
    return session().LinkKind == QLatin1String(kLinkTcpIp);
}

bool ModuleLink::deviceServerConnected() const
{
    return m_deviceServer->isConnected();
}

bool ModuleLink::connectDeviceServer(const QString &address, const QString &port)
{
    TSession &s = session();
    // The address and port are kept in the session before the connection is tried, whatever its
    // outcome.
    s.RemoteAddress = address;
    s.RemotePort = port;
    return m_deviceServer->connectTo(address, port);
}

void ModuleLink::open(bool sgCommands)
{
    if (!m_port->open(m_portSettings)) {
        qCWarning(lcLink) << "cannot open" << m_portSettings.devicePath() << m_port->errorText();
        emit openFailed(OpenFailure{m_portSettings.devicePath(), m_port->errorText(),
                                    m_port->permissionDenied(), m_port->accessGroup()});
        return;
    }
    m_deviceOpen = true;
    m_sgCommands = sgCommands;
    // The module's lines settle before DSR says whether it is there.
    const int generation = ++m_openGeneration;
    m_engine->WaitTime(kOpenSettleMs, [this, generation] {
        if (generation == m_openGeneration && m_deviceOpen)
            settled();
    });
}

void ModuleLink::settled()
{
    // Without DSR the device stays open but PortOpen stays false.
    if (!m_port->dsr()) {
        emit hardwareMissing();
        return;
    }
    TSession &s = session();
    s.PortOpen = true;
    // Pending lines, unread port bytes and the receive buffer are dropped before the mode line is
    // lowered. A failed line has already closed the link through linkLost.
    m_engine->resetPump();
    m_port->discardBuffers();
    m_engine->ClearRingBuf();
    if (!switchModeLine(false))
        return;
    m_engine->resetParser();
    // Command mode first, then the channel and equipment ID for the write-back.
    s.UserCommand = true;
    s.CaptureStep = capture::Start;
    s.ChannelSaved = false;
    s.EquipmentIdSaved = false;
    s.SourceNumberRefresh = 0;
    m_engine->CommandOut(openingLines(m_sgCommands));
    emit opened();
}

void ModuleLink::close()
{
    // Raising the generation cancels a settle still pending from open().
    ++m_openGeneration;
    TSession &s = session();
    s.PortOpen = false;
    SetModeLine(false);
    m_port->discardBuffers();
    m_port->close();
    m_deviceOpen = false;
    m_engine->ClearRingBuf();
    m_engine->resetPump();
    m_engine->resetParser();
    // The next opening starts from command mode.
    m_engine->setLinkMode(LinkMode::Command);
    if (isTcpIp())
        m_deviceServer->disconnectFromServer();
    emit closed();
}

void ModuleLink::linkLost(const QString &message)
{
    // close() clears m_deviceOpen, so a second loss reports nothing; `closed` is emitted before
    // `lost`.
    if (!m_deviceOpen)
        return;
    qCWarning(lcLink) << "link lost:" << message;
    close();
    emit lost(message);
}

bool ModuleLink::switchModeLine(bool on)
{
    if (SetModeLine(on))
        return true;
    linkLost(QString::fromUtf8(linktexts::kPinNotSet));
    return false;
}

void ModuleLink::suspendForSettings()
{
    // Unlike close(), the engine's pump, buffer and parser are left alone, so pending lines stay
    // pending.
    ++m_openGeneration;
    session().PortOpen = false;
    m_port->close();
    m_deviceOpen = false;
    m_portSettings.customBaudRate = 9600;
}

bool ModuleLink::SetModeLine(bool on)
{
    const QString &kind = session().LinkKind;
    // Links of other kinds set no line and report success.
    if (kind == QLatin1String(kLinkTcpIp))
        return m_deviceServer->setPin(on);
    if (kind == QLatin1String(kLinkNormal))
        m_port->setDtr(on);
    return true;
}

bool ModuleLink::commandMode()
{
    TSession &s = session();
    // With UserCommand cleared, modeAnswer ignores the answer to "@MD CD"; the mode is set here
    // directly.
    s.UserCommand = false;
    // Nothing sent in text or binary mode awaits an answer, even if no pass has noted that yet
    // since the last line went out.
    if (!m_engine->commandMode())
        s.ResponseDone = true;
    m_engine->setLinkMode(LinkMode::Command);
    m_engine->CommandOut(1, "@MD CD");
    return switchModeLine(false);
}

bool ModuleLink::textMode()
{
    // Text and binary mode can only be entered from command mode.
    if (!m_engine->commandMode())
        return false;
    m_engine->setLinkMode(LinkMode::Text);
    m_engine->CommandOut(1, "@MD TX");
    return switchModeLine(true);
}

bool ModuleLink::binaryMode()
{
    if (!m_engine->commandMode())
        return false;
    m_engine->setLinkMode(LinkMode::Binary);
    m_engine->CommandOut(1, "@MD BI");
    return switchModeLine(true);
}

void ModuleLink::modeAnswer(int option)
{
    // Only answers to a user's command are taken, and only options from Command through Binary.
    if (!session().UserCommand || option < int(LinkMode::Command) || option > int(LinkMode::Binary))
        return;
    const auto mode = static_cast<LinkMode>(option);
    m_engine->setLinkMode(mode);
    // The mode line is raised for text and binary mode and lowered for command mode.
    if (SetModeLine(mode != LinkMode::Command)) {
        emit modeAnswered(mode);
        return;
    }
    // The parser is still inside this answer: the link closes once it is done.
    QMetaObject::invokeMethod(
        this, [this] { linkLost(QString::fromUtf8(linktexts::kPinNotSet)); }, Qt::QueuedConnection);
}

void ModuleLink::sendUserLine(const QByteArray &line)
{
    TSession &s = session();
    // A user line ends any bulk transfer first; in command mode it starts a new exchange,
    // otherwise it replaces the pending lines.
    m_engine->abandonBulk();
    if (m_engine->commandMode()) {
        s.UserCommand = true;
        s.SourceNumberRefresh = 0;
        m_engine->sendNow({line});
    } else {
        m_engine->CommandOut(1, line);
    }
}

bool ModuleLink::sendTypedByte(const QByteArray &byte)
{
    if (m_engine->linkMode() != LinkMode::Binary || !m_port->isOpen())
        return false;
    return m_port->write(byte);
}

void ModuleLink::captureForAirMonitor()
{
    TSession &s = session();
    s.CaptureStep = capture::Start;
    s.ChannelSaved = false;
    s.EquipmentIdSaved = false;
    // "@CH" goes out first, then "@EI", then "@EIFF"; the saved flags are cleared so only this
    // reading counts.
    m_engine->CommandOut({"@EIFF", "@EI", "@CH"});
}

void ModuleLink::restoreAfterAirMonitor()
{
    TSession &s = session();
    // Zero, one or two lines: with both saved, lines is [EI, CH] with count 2, so the channel goes
    // out first.
    QList<QByteArray> lines;
    if (s.EquipmentIdSaved)
        lines << command("EI") + hexByte(s.SavedEquipmentId);
    if (s.ChannelSaved)
        lines << command("CH") + hexByte(s.SavedChannel);
    std::array<QByteArray, 2> texts;
    std::copy(lines.begin(), lines.end(), texts.begin());
    m_engine->CommandOut(int(lines.size()), texts[0], texts[1]);
    s.SourceNumberRefresh = 0;
}

void ModuleLink::writeLine(const QByteArray &line)
{
    // Written straight to the port with the line end, bypassing the pump; nothing is written when
    // the device is closed.
    if (m_deviceOpen)
        m_port->write(line + kLineEnd.toByteArray());
}

void ModuleLink::writeBackAndClose(std::function<void()> done)
{
    TSession &s = session();
    s.PortOpen = false;
    if (!m_deviceOpen) {
        if (done)
            done();
        return;
    }
    // The generation bump cancels a pending settle, and resetPump drops queued lines so they do
    // not mix with the write-back.
    ++m_openGeneration;
    m_engine->resetPump();
    // Only what was read from the module in this session goes back to it.
    const bool channel = s.ChannelSaved;
    const bool equipmentId = s.EquipmentIdSaved;
    if (channel)
        writeLine(command("CH") + hexByte(s.SavedChannel));
    auto finish = [this, done = std::move(done)] {
        m_port->close();
        m_deviceOpen = false;
        if (done)
            done();
    };
    // Timing with both saved: CH, 250 ms, EI, 250 ms, close. With only the channel: CH, 250 ms,
    // close. With neither: close at once.
    auto second = [this, equipmentId, finish = std::move(finish)]() mutable {
        if (!equipmentId) {
            finish();
            return;
        }
        writeLine(command("EI") + hexByte(session().SavedEquipmentId));
        m_engine->WaitTime(kRestorePauseMs, std::move(finish));
    };
    if (channel)
        m_engine->WaitTime(kRestorePauseMs, std::move(second));
    else
        second();
}

} // namespace qx7
