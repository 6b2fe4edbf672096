/*
 * Emulates one radio module. Bytes from its PC go through a command, text or binary input path
 * chosen by the live mode. Commands read or change the live settings and an EEPROM copy, and start
 * packets that the Network transmits. receive() handles packets from the air: it hands data to the
 * PC in the framing the settings ask for, and answers queries with reply packets along the
 * reversed path. Most settings changes take effect through adopt(). All output to the PC passes
 * through emitToPc, which may drop or damage whole answers.
 */
#include "station.h"

#include "hex.h"
#include "network.h"
#include "rng.h"
#include "settingsimage.h"
#include "simlog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qx7::sim {

namespace {

// Text and binary input is flushed at this length, and received payloads are cut to it.
constexpr int kMaxPacketData = 255;
// How long a trailing CR waits for an LF that may arrive in the next chunk before the text is
// sent.
constexpr int kLineFeedWaitMs = 20;
// TC counts in 100 ms units; for example, TC 05 waits 500 ms for the rest of a command.
constexpr int kInputWaitUnitMs = 100;
// TB counts in 10 ms units of silence before buffered binary data is sent.
constexpr int kBinaryIdleUnitMs = 10;
// A numeric CT value n keeps test data on for n times 10 s, passed through the network's delay
// scaling.
constexpr double kTestDataUnitMs = 10'000.0;
// Tag for the hash that picks garbled positions, so the choice depends on the seed, the station
// and a count.
constexpr quint64 kPcGarbleTag = 0x9C6A4B;

// Codes the station keeps and can write. This list also sets the field order in stateText.
const QList<QByteArray> kStoredCodes{"UI", "GI", "EI", "DI", "CH", "RT", "MD", "RM",
                                     "BR", "PB", "SB", "TC", "TB", "CT", "RI", "SI",
                                     "RR", "EC", "PW", "RC", "BP", "SG"};
// These codes can only be read; giving one a value answers BadValue.
const QList<QByteArray> kReadOnlyCodes{"CS", "VR", "SN", "RA", "RS"};

// For example, code "CH" with value "0A" gives "*CH=0A\r\n".
QByteArray response(QByteArrayView code, QByteArrayView value)
{
    QByteArray out("*");
    out.append(code).append('=').append(value).append("\r\n");
    return out;
}

// Like response, but the payload length in hex goes before the payload, as the PR and DR answers
// use.
QByteArray frame(QByteArrayView code, const QByteArray &payload)
{
    QByteArray out("*");
    out.append(code).append('=').append(toHex(unsigned(payload.size()))).append(payload);
    return out.append("\r\n");
}

// Upper-cases ASCII letters only, without regard to locale.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Off is written as the two letters "OF", the same form parseOnOff accepts.
QByteArray onOff(bool on)
{
    return on ? "ON" : "OF";
}

std::optional<bool> parseOnOff(const QByteArray &value)
{
    if (value == "ON")
        return true;
    if (value == "OF")
        return false;
    return std::nullopt;
}

// The returns after each switch cover values outside the enum.
QByteArray modeName(Mode mode)
{
    switch (mode) {
    case Mode::Command:
        return "CD";
    case Mode::Text:
        return "TX";
    case Mode::Binary:
        return "BI";
    }
    return "CD";
}

QByteArray parityName(Parity parity)
{
    switch (parity) {
    case Parity::None:
        return "NO";
    case Parity::Even:
        return "EV";
    case Parity::Odd:
        return "OD";
    }
    return "NO";
}

// The value of a setting that the station keeps, as it answers it.
QByteArray storedValue(const QByteArray &code, const StationSettings &s)
{
    if (code == "UI")
        return toHex(s.userId, 4);
    if (code == "GI")
        return toHex(s.groupId);
    if (code == "EI")
        return toHex(s.equipmentId);
    if (code == "DI")
        return toHex(s.destinationId);
    if (code == "CH")
        return toHex(unsigned(s.channel));
    if (code == "RT")
        return s.routeRegister ? formatRoute(*s.routeRegister) : QByteArray("NA");
    if (code == "MD")
        return modeName(s.mode);
    if (code == "RM")
        return s.responseText ? "TX" : "CD";
    if (code == "BR")
        return s.baudCode;
    if (code == "PB")
        return parityName(s.parity);
    if (code == "SB")
        return toHex(unsigned(s.stopBits));
    if (code == "TC")
        return toHex(s.inputWait);
    if (code == "TB")
        return toHex(s.binaryIdle);
    if (code == "CT")
        return s.testData;
    if (code == "RI")
        return onOff(s.routeInfo);
    if (code == "SI")
        return onOff(s.rssiInfo);
    if (code == "RR")
        return onOff(s.recordRoute);
    if (code == "EC")
        return onOff(s.echo);
    if (code == "PW")
        return toHex(s.power);
    if (code == "RC")
        return toHex(s.retries);
    if (code == "BP")
        return toHex(s.busyWait);
    if (code == "SG")
        return toHex(s.setup);
    return {};
}

// WrongCode is kept apart so that a UI write with a missing or wrong unlock code can answer its
// own error.
enum class WriteResult { Ok, BadValue, WrongCode };

// Checks value against code and writes it into s only when the check passes. On BadValue or
// WrongCode nothing is written, so a caller can try the write on a copy and discard the copy. A
// code not listed here is BadValue.
WriteResult writeStored(const QByteArray &code, const QByteArray &value, StationSettings &s,
                        const Band &band)
{
    // Parsed once up front because most branches take a hex byte.
    const auto byte = parseHex(value, 2);
    // UI takes "id,code": the new id is stored only if the text after the comma, upper-cased,
    // equals kUserIdWriteCode. A value with no comma counts as a wrong code, not a bad value.
    if (code == "UI") {
        const qsizetype comma = value.indexOf(',');
        if (comma < 0)
            return WriteResult::WrongCode;
        const auto id = parseHex(value.left(comma), 4);
        if (!id)
            return WriteResult::BadValue;
        if (value.mid(comma + 1).toUpper() != Station::kUserIdWriteCode)
            return WriteResult::WrongCode;
        s.userId = quint16(*id);
    } else if (code == "GI" || code == "TC" || code == "TB" || code == "RC" || code == "BP" ||
               code == "SG") {
        if (!byte)
            return WriteResult::BadValue;
        // The last alternative stands for SG, because the enclosing condition admits only these
        // six codes.
        quint8 &field = code == "GI"   ? s.groupId
                        : code == "TC" ? s.inputWait
                        : code == "TB" ? s.binaryIdle
                        : code == "RC" ? s.retries
                        : code == "BP" ? s.busyWait
                                       : s.setup;
        field = quint8(*byte);
    } else if (code == "EI" || code == "DI") {
        // Zero is refused as an equipment or destination id.
        if (!byte || *byte == 0)
            return WriteResult::BadValue;
        (code == "EI" ? s.equipmentId : s.destinationId) = quint8(*byte);
    } else if (code == "CH") {
        // The channel must exist in the network's band.
        if (!byte || !band.hasChannel(int(*byte)))
            return WriteResult::BadValue;
        s.channel = int(*byte);
    } else if (code == "RT") {
        // "NA" (any case) clears the register. An empty parsed route is refused, so clearing
        // always takes "NA".
        if (value.toUpper() == "NA") {
            s.routeRegister.reset();
        } else {
            const auto route = parseRoute(value);
            if (!route || route->isEmpty())
                return WriteResult::BadValue;
            s.routeRegister = *route;
        }
    } else if (code == "MD") {
        const QByteArray v = value.toUpper();
        if (v == "CD")
            s.mode = Mode::Command;
        else if (v == "TX")
            s.mode = Mode::Text;
        else if (v == "BI")
            s.mode = Mode::Binary;
        else
            return WriteResult::BadValue;
    } else if (code == "RM") {
        const QByteArray v = value.toUpper();
        if (v != "CD" && v != "TX")
            return WriteResult::BadValue;
        s.responseText = v == "TX";
    } else if (code == "BR") {
        // The code is stored exactly as typed, once baudRateForCode accepts it.
        if (!baudRateForCode(value))
            return WriteResult::BadValue;
        s.baudCode = value;
    } else if (code == "PB") {
        const QByteArray v = value.toUpper();
        if (v == "NO")
            s.parity = Parity::None;
        else if (v == "EV")
            s.parity = Parity::Even;
        else if (v == "OD")
            s.parity = Parity::Odd;
        else
            return WriteResult::BadValue;
    } else if (code == "SB") {
        if (!byte || (*byte != 1 && *byte != 2))
            return WriteResult::BadValue;
        s.stopBits = int(*byte);
    } else if (code == "CT") {
        const QByteArray v = value.toUpper();
        // ON and OF are tried before hex. A count is stored re-formatted by toHex, so CT reads
        // back in one form whatever case was typed.
        if (const auto on = parseOnOff(v))
            s.testData = *on ? "ON" : "OF";
        else if (byte)
            s.testData = toHex(*byte);
        else
            return WriteResult::BadValue;
    } else if (code == "RI" || code == "SI" || code == "RR" || code == "EC") {
        const auto on = parseOnOff(value.toUpper());
        if (!on)
            return WriteResult::BadValue;
        bool &field = code == "RI"   ? s.routeInfo
                      : code == "SI" ? s.rssiInfo
                      : code == "RR" ? s.recordRoute
                                     : s.echo;
        field = *on;
    } else if (code == "PW") {
        // Only power levels 0 to 3 are accepted.
        if (!byte || *byte > 3)
            return WriteResult::BadValue;
        s.power = quint8(*byte);
    } else {
        return WriteResult::BadValue;
    }
    return WriteResult::Ok;
}

// Taken by value so that trailing CR and LF can be stripped. "@md cd\r\n" matches, but "@MD CD "
// with a trailing space does not.
bool isEscapeLine(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    line = line.toUpper();
    return line == "@MD CD" || line == "@MDCD";
}

} // namespace

// Live and EEPROM settings start equal and drift apart as live settings change without /W.
Station::Station(int index, const StationConfig &config, Network *network)
    : QObject(network)
    , m_index(index)
    , m_configuredId(config.id)
    , m_pcName(config.pc)
    , m_identity(config.identity)
    , m_live(config.settings)
    , m_eeprom(config.settings)
    , m_network(network)
{
    // Board numbers of 0 or below mean no training board.
    if (m_identity.board > 0)
        m_board = std::make_unique<TrainingBoard>(m_identity.board, network->seed());
    m_inputTimer.setSingleShot(true);
    m_idleTimer.setSingleShot(true);
    m_lineFeedTimer.setSingleShot(true);
    connect(&m_inputTimer, &QTimer::timeout, this, &Station::inputTimedOut);
    connect(&m_idleTimer, &QTimer::timeout, this, &Station::flushBinary);
    connect(&m_lineFeedTimer, &QTimer::timeout, this, &Station::flushText);
    // Applies a CT value from the config, so a station can emit test data from the start.
    startTestData(m_live.testData);
}

Station::~Station() = default;

// m_testUntil is -1 when test data is off and infinity for ON, so one comparison covers every
// case.
bool Station::emitsTestData() const
{
    return m_network->now() < m_testUntil;
}

// The mode is checked per byte, because a command or an escape line can switch it in the middle of
// a chunk. After the chunk, a partial command restarts the TC timer, and buffered binary data is
// sent at once or when the TB timer fires.
void Station::fromPc(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        // After a CR has ended a command line, one LF directly following it is swallowed, so CRLF
        // counts as a single line end. exchange clears the flag for any other byte.
        if (std::exchange(m_skipLineFeed, false) && byte == '\n')
            continue;
        switch (m_live.mode) {
        case Mode::Command: {
            // CR and LF end a line only while the framer is not collecting data, so they can
            // appear inside @DT data.
            const bool ends = (byte == '\r' || byte == '\n') && !m_framer.collectingData();
            if (m_live.echo)
                emitToPc(ends ? QByteArray("\r\n") : QByteArray(1, byte));
            m_skipLineFeed = ends && byte == '\r';
            if (const auto line = m_framer.push(byte)) {
                // An over-long line is answered with IncompleteCommand to the PC.
                if (line->tooLong) {
                    m_answerToPc = true;
                    answerError(IncompleteCommand);
                } else {
                    execute(line->text, true);
                }
            }
            break;
        }
        case Mode::Text:
            // The next byte, or -1 at the end of the chunk, lets textByte tell a CR followed by LF
            // from a lone CR. The unsigned char cast keeps bytes above 0x7F from reading as -1.
            textByte(byte, i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : -1);
            break;
        case Mode::Binary:
            binaryByte(byte);
            break;
        }
    }

    // With TC 0 a partial command waits with no time limit.
    if (m_live.mode == Mode::Command && m_framer.hasPartial() && m_live.inputWait > 0)
        m_inputTimer.start(m_live.inputWait * kInputWaitUnitMs);
    else
        m_inputTimer.stop();

    // TB 0 sends the buffer at the end of each chunk. Otherwise the idle timer restarts, so data
    // goes out after TB×10 ms of silence.
    if (m_live.mode == Mode::Binary && !m_dataBuffer.isEmpty()) {
        if (m_live.binaryIdle == 0)
            flushBinary();
        else
            m_idleTimer.start(m_live.binaryIdle * kBinaryIdleUnitMs);
    }
}

// Commands from the air run with local false, so their answers do not reach this station's PC.
void Station::runRemote(const QByteArray &command)
{
    qCDebug(lcSim).noquote() << "station" << toHex(m_configuredId) << "runs remote command"
                             << printable(command);
    execute(command, false);
}

// m_answerToPc is saved and restored, so the flag set for this command does not outlast it.
void Station::execute(const QByteArray &line, bool local)
{
    const bool outer = std::exchange(m_answerToPc, local);
    // A command needs '@' and a two-letter code: "@CH" reads the channel and "@CH0A" writes it.
    // Anything shorter is UnknownCommand.
    if (line.size() < 3 || line.at(0) != '@') {
        answerError(UnknownCommand);
    } else {
        const QByteArray code = line.mid(1, 2).toUpper();
        const QByteArray rest = line.mid(3);
        if (code == "DT") {
            dataCommand(rest);
        } else if (code == "CP") {
            echoCommand(rest);
        } else if (code == "CA") {
            queryCommand(PacketKind::ScanQuery, "CA", rest);
        } else if (code == "CR") {
            // CR takes an optional route after '/'. CK below requires "/Q" in any case, then an
            // optional route.
            if (!rest.isEmpty() && rest.at(0) != '/')
                answerError(BadValue);
            else
                queryCommand(PacketKind::SignalQuery, "CR", rest.mid(1));
        } else if (code == "CK") {
            if (!rest.toUpper().startsWith("/Q"))
                answerError(BadValue);
            else
                queryCommand(PacketKind::SettingsQuery, "CK", rest.mid(2));
        } else if (code == "PR") {
            if (rest.isEmpty())
                answer(frame("PR", settingsImage()));
            else
                answerError(BadValue);
        } else if (code == "SR" || code == "IZ") {
            if (!rest.isEmpty()) {
                answerError(BadValue);
            } else {
                answer(response(code, "00"));
                if (code == "IZ")
                    m_eeprom = StationSettings::factory(m_network->band());
                adopt(m_eeprom);
            }
        } else {
            parameterCommand(code, rest);
        }
    }
    m_answerToPc = outer;
}

// Only local commands answer the PC; remote ones run silently.
void Station::answer(QByteArrayView bytes)
{
    if (m_answerToPc)
        emitToPc(bytes.toByteArray());
}

void Station::answerError(Error error)
{
    answer(response("ER", toHex(unsigned(error))));
}

// @DT carries two hex digits of count, that many data bytes, then optionally "/R", "/A", "/C" or
// "/F" followed by a route. For example, "@DT03abc" sends "abc" along the default path, and
// "@DT03abc/A" also asks for an ack.
void Station::dataCommand(const QByteArray &rest)
{
    const auto count = parseHex(rest.left(2), 2);
    // A count of zero, or fewer data bytes than the count, is BadValue. Any bytes beyond the count
    // form the suffix.
    if (!count || *count == 0 || rest.size() < 2 + qsizetype(*count)) {
        answerError(BadValue);
        return;
    }
    const QByteArray data = rest.mid(2, *count);
    const QByteArray suffix = rest.mid(2 + *count);
    PacketKind kind = PacketKind::Data;
    bool wantAck = false;
    if (!suffix.isEmpty()) {
        // A suffix not made of '/' and a letter gives '\0', which falls through to BadValue.
        const char option = suffix.size() >= 2 && suffix.at(0) == '/' ? upper(suffix.at(1)) : '\0';
        switch (option) {
        case 'R':
            break;
        case 'A':
            wantAck = true;
            break;
        case 'C':
            kind = PacketKind::Command;
            break;
        case 'F':
            kind = PacketKind::CommandAll;
            break;
        default:
            answerError(BadValue);
            return;
        }
    }
    // The count is answered only once originate has handed the packet to the network.
    if (originate(kind, suffix.mid(2), data, wantAck))
        answer(response("DT", toHex(*count)));
}

// Same count-and-data layout as @DT; the tail is either empty or '/' followed by a route.
void Station::echoCommand(const QByteArray &rest)
{
    const auto count = parseHex(rest.left(2), 2);
    if (!count || *count == 0 || rest.size() < 2 + qsizetype(*count)) {
        answerError(BadValue);
        return;
    }
    const QByteArray tail = rest.mid(2 + *count);
    if (!tail.isEmpty() && tail.at(0) != '/') {
        answerError(BadValue);
        return;
    }
    if (originate(PacketKind::Echo, tail.mid(1), rest.mid(2, *count), false))
        answer(response("CP", toHex(*count)));
}

// Query packets carry no payload, and a successful query always answers "00".
void Station::queryCommand(PacketKind kind, QByteArrayView code, const QByteArray &routeText)
{
    if (originate(kind, routeText, {}, false))
        answer(response(code, "00"));
}

// Checks run in order: route syntax, whether the station may transmit, then whether the channel is
// free. A busy channel answers "*IR=01" instead of an error code and sends nothing.
bool Station::originate(PacketKind kind, const QByteArray &routeText, const QByteArray &payload,
                        bool wantAck)
{
    const auto route = parseRoute(routeText);
    if (!route) {
        answerError(BadValue);
        return false;
    }
    if (!canTransmit()) {
        answerError(CannotTransmit);
        return false;
    }
    if (m_network->channelBusy(*this)) {
        answer(response("IR", "01"));
        return false;
    }
    AirPacket packet;
    packet.kind = kind;
    packet.path = pathTo(*route);
    packet.payload = payload;
    packet.wantAck = wantAck;
    m_network->transmit(m_index, packet);
    return true;
}

// The hop list starts with this station's equipment id. An empty route falls back to the route
// register when one is set. The destination id is appended when there are no hops or the route
// ends there. With EI 01, DI 05 and no route or register the path is 01,05.
QList<quint8> Station::pathTo(const Route &route) const
{
    const Route &r = route.isEmpty() && m_live.routeRegister ? *m_live.routeRegister : route;
    QList<quint8> path{m_live.equipmentId};
    path += r.stations;
    if (r.stations.isEmpty() || r.endsAtDestinationId)
        path.append(m_live.destinationId);
    return path;
}

// A trailing "/W" in any case also writes the EEPROM copy. The write is tried on a copy of the
// live settings first, so a rejected value changes nothing.
void Station::parameterCommand(const QByteArray &code, QByteArray rest)
{
    const bool stored = kStoredCodes.contains(code);
    if (!stored && !kReadOnlyCodes.contains(code)) {
        answerError(UnknownCommand);
        return;
    }
    bool permanent = false;
    if (rest.toUpper().endsWith("/W")) {
        permanent = true;
        rest.chop(2);
    }
    const QByteArray value = rest.trimmed();
    // An empty value reads the parameter; "/W" with no value is BadValue. The dereference holds
    // because readParameter covers both code lists.
    if (value.isEmpty()) {
        if (permanent)
            answerError(BadValue);
        else
            answer(response(code, *readParameter(code)));
        return;
    }
    if (!stored) {
        answerError(BadValue);
        return;
    }

    StationSettings next = m_live;
    const WriteResult result = writeStored(code, value, next, m_network->band());
    if (result != WriteResult::Ok) {
        answerError(result == WriteResult::WrongCode ? WrongUserIdCode : BadValue);
        return;
    }
    if (permanent)
        writeStored(code, value, m_eeprom, m_network->band());
    // The answer shows the value as stored, which may differ from the typed form, for example in
    // case.
    answer(response(code, storedValue(code, next)));
    adopt(next);
    // Restarts the test-data period even when CT is written with its current value, which adopt
    // alone would not do.
    if (code == "CT")
        startTestData(next.testData);
}

std::optional<QByteArray> Station::readParameter(const QByteArray &code) const
{
    if (code == "CS")
        return m_network->channelBusy(*this) ? QByteArray("DI") : QByteArray("EN");
    // Reports whether test data is being emitted now, so a timed CT reads OF once it has run out.
    if (code == "CT")
        return onOff(emitsTestData());
    if (code == "VR")
        return m_identity.firmware;
    // Only the last two characters of the serial number are reported.
    if (code == "SN")
        return m_identity.serial.right(2);
    if (code == "RA")
        return levelToHex(m_network->reading(*this, m_network->levelAt(*this, m_live.channel)));
    // The reading is offset by 140 and clamped to 0..255; a reading of -90 gives 50, hex 32.
    if (code == "RS") {
        const int above =
            m_network->reading(*this, m_network->levelAt(*this, m_live.channel)) + 140;
        return toHex(unsigned(std::clamp(above, 0, 255)));
    }
    if (kStoredCodes.contains(code))
        return storedValue(code, m_live);
    return std::nullopt;
}

// On a mode change, half-built commands and buffered data are discarded and all three timers
// stopped, so nothing from the old mode reaches the new one. serialRateChanged fires only when the
// rate actually differs.
void Station::adopt(const StationSettings &settings)
{
    const StationSettings before = std::exchange(m_live, settings);
    if (before.mode != m_live.mode) {
        m_framer.reset();
        m_dataBuffer.clear();
        m_inputTimer.stop();
        m_idleTimer.stop();
        m_lineFeedTimer.stop();
    }
    if (before.testData != m_live.testData)
        startTestData(m_live.testData);
    if (before.charsPerSecond() != m_live.charsPerSecond())
        emit serialRateChanged(m_live.charsPerSecond());
}

// ON never ends. Any other value is read as a hex count of 10 s units, and text that is not hex,
// such as "OF", counts as 0, which means off. "03" lasts the network's delay for 30000 ms from
// now.
void Station::startTestData(const QByteArray &value)
{
    if (value == "ON") {
        m_testUntil = std::numeric_limits<double>::infinity();
        return;
    }
    const unsigned units = parseHex(value, 2).value_or(0);
    m_testUntil = units == 0 ? -1.0 : m_network->now() + m_network->delay(units * kTestDataUnitMs);
}

// A timed-out partial command is dropped and IncompleteCommand always goes to the PC.
void Station::inputTimedOut()
{
    if (!m_framer.hasPartial())
        return;
    m_framer.reset();
    m_answerToPc = true;
    answerError(IncompleteCommand);
    m_answerToPc = false;
}

// A packet goes out at LF, at kMaxPacketData bytes, or at a lone CR. A CR whose LF is next in the
// chunk waits for it. A CR at the end of the chunk waits kLineFeedWaitMs for an LF in the next
// chunk, which is why every byte first stops that timer.
void Station::textByte(char byte, int next)
{
    m_lineFeedTimer.stop();
    m_dataBuffer.append(byte);
    if (byte == '\n' || m_dataBuffer.size() >= kMaxPacketData) {
        flushText();
    } else if (byte == '\r') {
        if (next == '\n')
            return;
        if (next < 0)
            m_lineFeedTimer.start(kLineFeedWaitMs);
        else
            flushText();
    }
}

// Each line is checked whole, so "@MD CD" sent as a line switches back to command mode and is not
// transmitted.
void Station::flushText()
{
    m_lineFeedTimer.stop();
    const QByteArray data = std::exchange(m_dataBuffer, {});
    if (data.isEmpty())
        return;
    if (isEscapeLine(data))
        leaveDataMode();
    else
        sendData(data);
}

// The buffer's tail is checked for the escape followed by CRLF. Data before the escape is still
// sent, but the escape is not. Only the exact upper-case forms match here, while text mode ignores
// case.
void Station::binaryByte(char byte)
{
    m_dataBuffer.append(byte);
    for (QByteArrayView escape : {QByteArrayView("@MD CD\r\n"), QByteArrayView("@MDCD\r\n")}) {
        if (m_dataBuffer.endsWith(escape)) {
            m_dataBuffer.chop(escape.size());
            flushBinary();
            leaveDataMode();
            return;
        }
    }
    if (m_dataBuffer.size() >= kMaxPacketData)
        flushBinary();
}

void Station::flushBinary()
{
    m_idleTimer.stop();
    const QByteArray data = std::exchange(m_dataBuffer, {});
    if (!data.isEmpty())
        sendData(data);
}

// Goes through adopt, so the buffers and timers are cleared. "*MD=CD" then goes to the PC without
// regard to m_answerToPc.
void Station::leaveDataMode()
{
    StationSettings next = m_live;
    next.mode = Mode::Command;
    adopt(next);
    emitToPc(response("MD", "CD"));
}

// Data typed in text or binary mode takes the default path and waits for a free channel with no
// extra delay. If the station cannot transmit, the data is dropped without an answer.
void Station::sendData(const QByteArray &data)
{
    if (!canTransmit())
        return;
    AirPacket packet;
    packet.kind = PacketKind::Data;
    packet.path = pathTo({});
    packet.payload = data;
    m_network->transmitWhenFree(m_index, packet, 0.0);
}

void Station::receive(const AirPacket &packet, int level)
{
    switch (packet.kind) {
    case PacketKind::Data:
        // With RR on, the path without its last hop (this station) is reversed into the live route
        // register. Path 01,02,03 stores route 02,01. The EEPROM copy is left unchanged.
        if (m_live.recordRoute && packet.path.size() >= 2) {
            Route back;
            for (qsizetype i = packet.path.size() - 2; i >= 0; --i)
                back.stations.append(packet.path.at(i));
            m_live.routeRegister = back;
        }
        deliver(packet, level);
        // A single-byte payload is a poll for the training board, whose answer goes back as data.
        if (m_board && packet.payload.size() == 1)
            reply(packet, PacketKind::Data,
                  m_board->poll(quint8(packet.payload.at(0)), m_network->seconds()));
        if (packet.wantAck && !m_network->withholdAck(m_index))
            reply(packet, PacketKind::Ack, {});
        break;
    case PacketKind::Ack:
        // An ack shows as an empty DR frame, and only in command mode.
        if (m_live.mode == Mode::Command)
            emitToPc(frame("DR", {}));
        break;
    case PacketKind::Command:
    case PacketKind::CommandAll:
        runRemote(packet.payload);
        break;
    case PacketKind::Echo:
        reply(packet, PacketKind::EchoReply, packet.payload);
        break;
    case PacketKind::SettingsQuery:
        reply(packet, PacketKind::SettingsReply, settingsImage());
        break;
    case PacketKind::ScanQuery: {
        // The scan reply waits the scan time per channel times the channel count. The packet is
        // copied into the lambda because it runs later.
        const double scanMs = Network::kScanMsPerChannel * m_network->band().channelCount();
        QTimer::singleShot(m_network->delay(scanMs), Qt::PreciseTimer, this, [this, packet] {
            reply(packet, PacketKind::ScanReply, scanChannels());
        });
        break;
    }
    case PacketKind::SignalQuery:
        // The reply carries two readings: the packet's own level, then the channel noise.
        reply(packet, PacketKind::SignalReply,
              levelToHex(m_network->reading(*this, level)) +
                  levelToHex(m_network->reading(*this, m_network->noiseAt(*this, m_live.channel))));
        break;
    case PacketKind::EchoReply:
    case PacketKind::SettingsReply:
    case PacketKind::ScanReply:
    case PacketKind::SignalReply:
        deliver(packet, level);
        break;
    }
}

// A reply retraces the request's path backwards and waits the turnaround time for a free channel.
void Station::reply(const AirPacket &request, PacketKind kind, const QByteArray &payload)
{
    AirPacket packet;
    packet.kind = kind;
    packet.path = request.path;
    std::reverse(packet.path.begin(), packet.path.end());
    packet.payload = payload;
    m_network->transmitWhenFree(m_index, packet, Network::kTurnaroundMs);
}

// Outside command mode, or with RM TX, the payload goes to the PC raw. Otherwise it is framed as
// *DS with the level when SI is on, or as *DR. With RI on, a *DC line follows with the relay count
// and the comma-separated path; path 01,02,03 has one relay.
void Station::deliver(const AirPacket &packet, int level)
{
    const QByteArray data = packet.payload.left(kMaxPacketData);
    if (m_live.mode != Mode::Command || m_live.responseText) {
        emitToPc(data);
        return;
    }
    if (m_live.rssiInfo) {
        QByteArray out("*DS=");
        emitToPc(out.append(levelToHex(level))
                     .append(toHex(unsigned(data.size())))
                     .append(data)
                     .append("\r\n"));
    } else {
        emitToPc(frame("DR", data));
    }
    if (m_live.routeInfo) {
        QByteArray route;
        for (quint8 id : packet.path)
            route.append(route.isEmpty() ? "" : ",").append(toHex(id));
        QByteArray out("*DC=");
        out.append(toHex(unsigned(std::max<qsizetype>(0, packet.path.size() - 2))));
        emitToPc(out.append(toHex(unsigned(route.size()))).append(route).append("\r\n"));
    }
}

void Station::setPins(quint32 mask, quint32 state)
{
    // Only bits set in mask change; pins F0, mask 0F and state 05 give F5.
    m_pins = (m_pins & ~mask) | (state & mask);
    qCDebug(lcSim).noquote() << "station" << toHex(m_configuredId) << "pins" << toHex(m_pins, 8);
}

// m_dropToPc and m_garbleToPc count the answers still to lose or damage, with drops used first.
// Garbling flips one bit of one byte, chosen by hashing the seed, the station id and a running
// count, so the same seed damages the same places.
void Station::emitToPc(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_dropToPc > 0) {
        --m_dropToPc;
        qCDebug(lcSim).noquote() << "station" << toHex(m_configuredId)
                                 << "loses on the way to its PC:" << printable(bytes);
        return;
    }
    if (m_garbleToPc <= 0) {
        emit toPc(bytes);
        return;
    }
    --m_garbleToPc;
    // The line end stays intact, so the damage stays inside this one answer.
    QByteArray out = bytes;
    qsizetype body = out.size();
    // Stopping at 1 keeps the modulo below from dividing by zero. An answer made only of line ends
    // has its first byte flipped.
    while (body > 1 && (out.at(body - 1) == '\r' || out.at(body - 1) == '\n'))
        --body;
    const quint64 h = Rng::hash(m_network->seed(), kPcGarbleTag, m_configuredId, m_garbledToPc++);
    const auto at = qsizetype(h % quint64(body));
    // The upper hash bits choose which of the 8 bits flips.
    out[at] = char(out.at(at) ^ char(1u << ((h >> 32) % 8)));
    emit toPc(out);
}

QByteArray Station::settingsImage() const
{
    return buildSettingsImage(m_live, m_identity, m_network->band());
}

// One reading per channel from minChannel to maxChannel inclusive, in channel order.
QByteArray Station::scanChannels() const
{
    QByteArray out;
    const Band &band = m_network->band();
    for (int ch = band.minChannel; ch <= band.maxChannel; ++ch)
        out.append(levelToHex(m_network->reading(*this, m_network->levelAt(*this, ch))));
    return out;
}

// A single line of lowercase key=value pairs. It holds every stored setting, live and then with
// the "ee." prefix for the EEPROM copy, followed by the test-data state, the board outputs when a
// board exists, the pins and the air counters.
QByteArray Station::stateText() const
{
    QByteArray out = "id=" + toHex(m_configuredId);
    for (const QByteArray &code : kStoredCodes)
        out.append(' ').append(code.toLower()).append('=').append(storedValue(code, m_live));
    for (const QByteArray &code : kStoredCodes)
        out.append(" ee.").append(code.toLower()).append('=').append(storedValue(code, m_eeprom));
    out.append(" emitting=").append(emitsTestData() ? "yes" : "no");
    if (m_board)
        out.append(" board=")
            .append(QByteArray::number(m_board->number()))
            .append(" outputs=")
            .append(toHex(m_board->outputs()));
    out.append(" pins=").append(toHex(m_pins, 8));
    out.append(" sent=").append(QByteArray::number(m_air.sent));
    out.append(" received=").append(QByteArray::number(m_air.received));
    return out;
}

} // namespace qx7::sim
