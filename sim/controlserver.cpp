/*
 * Steers the simulator from text commands. Standard input is read through a socket notifier, and
 * local-socket clients each get their own buffer. Either source feeds takeLines, which cuts the
 * buffer at '\n', runs each non-empty line through execute and sends the reply back to where the
 * line came from. execute splits the line into words and resolves stations as two-digit
 * hexadecimal IDs. It then checks every argument before calling into Network, Station or
 * TrainingBoard, and returns "ok…" or "error: …".
 */
#include "controlserver.h"

#include "hex.h"
#include "network.h"
#include "printout.h"
#include "station.h"

#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <cmath>
#include <memory>
#include <unistd.h>

namespace qx7::sim {

namespace {

constexpr QByteArrayView kHelp =
    "ok commands: stations | state ID | drop A B [N] | garble A B [N] | noack ID [N] | "
    "lose A B data|ack K | delay A B data|ack K MS | pcdrop ID [N] | pcgarble ID [N] | level A B "
    "DBM | "
    "loss A B PERCENT | noise CH DBM [ID] | jitter ID DB | jam CH on|off | "
    "interferer CH DBM ON-MS OFF-MS | interferer CH off | "
    "board ID INPUTS RA0 RA1 | board ID auto | quit";

// One hour in milliseconds, the upper bound of a delay.
constexpr int kMaxDelayMs = 3600000;

QByteArray failure(QByteArrayView message)
{
    return QByteArray("error: ").append(message);
}

// Decimal parse with bounds: an empty word (words.value past the end), non-numeric text or a value
// outside min..max all give nullopt.
std::optional<int> integer(const QByteArray &text, int min, int max)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return v;
}

} // namespace

ControlServer::ControlServer(Network *network, QObject *parent)
    : QObject(parent)
    , m_network(network)
{
    // Each connection gets its own buffer, shared into its readyRead lambda, so a partial line
    // survives until the rest of it arrives.
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            // Parenting to the server object deletes any socket still open when the ControlServer
            // goes away.
            socket->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                takeLines(*buffer, [socket](const QByteArray &reply) {
                    socket->write(reply + '\n');
                    socket->flush();
                });
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

ControlServer::~ControlServer()
{
    m_server.close();
}

void ControlServer::readStandardInput()
{
    m_stdinNotifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_stdinNotifier, &QSocketNotifier::activated, this, &ControlServer::readStdin);
}

bool ControlServer::listen(const QString &path, QString *error)
{
    // Clears any leftover server name at `path` first, so a socket file from an earlier run does
    // not make listen fail.
    QLocalServer::removeServer(path);
    if (m_server.listen(path))
        return true;
    *error = QStringLiteral("cannot listen on %1: %2").arg(path, m_server.errorString());
    return false;
}

void ControlServer::readStdin()
{
    char chunk[1024];
    // At most 1024 bytes per activation; the notifier fires again for whatever remains.
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    // Zero is end of input and negative is a read error. Disabling the notifier stops it from
    // firing again and again on a descriptor that stays readable at end of input.
    if (n <= 0) {
        // End of input (or no usable input at all): the simulator keeps running.
        m_stdinNotifier->setEnabled(false);
        return;
    }
    m_stdinBuffer.append(chunk, n);
    takeLines(m_stdinBuffer, [](const QByteArray &reply) { printLine(reply); });
}

// A buffer holding "stations\nsta" runs "stations" and keeps "sta" for the next read.
void ControlServer::takeLines(QByteArray &buffer,
                              const std::function<void(const QByteArray &)> &reply)
{
    qsizetype end;
    while ((end = buffer.indexOf('\n')) >= 0) {
        // trimmed also strips a trailing '\r', so CRLF line ends work the same as LF.
        const QByteArray line = buffer.left(end).trimmed();
        buffer.remove(0, end + 1);
        if (!line.isEmpty())
            reply(execute(line));
    }
    // Only the unterminated remainder is measured here. Past 4096 bytes it is discarded with one
    // error reply, and the bytes that follow start a fresh line.
    if (buffer.size() > kMaxLine) {
        buffer.clear();
        reply(failure("line too long"));
    }
}

QByteArray ControlServer::execute(const QByteArray &line)
{
    // simplified collapses runs of whitespace, so no word is empty. Only the command is
    // lower-cased; keyword arguments are lower-cased where they are compared.
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray command = words.value(0).toLower();
    // The number of arguments after the command word.
    const qsizetype argc = words.size() - 1;

    // Parses argument i as exactly two hexadecimal digits. It returns null when the text is
    // malformed or no station has that ID.
    auto station = [&](qsizetype i) -> Station * {
        const auto id = parseHex(words.value(i), 2);
        return id ? m_network->stationById(quint8(*id)) : nullptr;
    };
    // Arguments 1 and 2 must be stations joined by a link of the network. The pair is returned in
    // the order given.
    auto linkArgs = [&]() -> std::optional<std::pair<quint8, quint8>> {
        const Station *a = station(1);
        const Station *b = station(2);
        if (!a || !b || !m_network->hasLink(a->configuredId(), b->configuredId()))
            return std::nullopt;
        return std::make_pair(a->configuredId(), b->configuredId());
    };
    // The optional count at position i defaults to 1. When present it must be 0..1000000, and a
    // bad value makes the command fail.
    auto count = [&](qsizetype i) {
        return argc >= i ? integer(words.value(i), 0, 1000000) : 1;
    };

    if (command == "help")
        return kHelp.toByteArray();
    if (command == "stations") {
        QByteArray out("ok");
        for (const Station *s : m_network->stations())
            out.append(' ').append(toHex(s->configuredId()));
        return out;
    }
    if (command == "state") {
        const Station *s = argc == 1 ? station(1) : nullptr;
        return s ? "ok " + s->stateText() + ' ' + m_network->stateText(*s)
                 : failure("usage: state ID (a station of the network)");
    }
    if (command == "drop" || command == "garble") {
        const auto link = argc >= 2 && argc <= 3 ? linkArgs() : std::nullopt;
        const auto n = count(3);
        // `!n` tests the optional, not its value, so a count of 0 is accepted.
        if (!link || !n)
            return failure("usage: " + command + " A B [N] (A and B a link of the network)");
        const auto [from, to] = *link;
        if (command == "drop")
            m_network->dropFrames(from, to, *n);
        else
            m_network->garbleFrames(from, to, *n);
        return "ok";
    }
    if (command == "lose") {
        const auto link = argc == 4 ? linkArgs() : std::nullopt;
        const QByteArray kind = words.value(3).toLower();
        // K counts from 1: "lose 01 02 data 1" targets the first data frame.
        const auto nth = integer(words.value(4), 1, 1000000);
        if (!link || (kind != "data" && kind != "ack") || !nth)
            return failure("usage: lose A B data|ack K (A and B a link of the network, K from 1)");
        m_network->loseFrame(link->first, link->second,
                             kind == "ack" ? Network::FrameClass::Ack : Network::FrameClass::Data,
                             *nth);
        return "ok";
    }
    if (command == "delay") {
        const auto link = argc == 5 ? linkArgs() : std::nullopt;
        const QByteArray kind = words.value(3).toLower();
        const auto nth = integer(words.value(4), 1, 1000000);
        const auto ms = integer(words.value(5), 1, kMaxDelayMs);
        if (!link || (kind != "data" && kind != "ack") || !nth || !ms)
            return failure("usage: delay A B data|ack K MS (A and B a link of the network, K from "
                           "1, MS 1..3600000)");
        m_network->delayFrame(link->first, link->second,
                              kind == "ack" ? Network::FrameClass::Ack : Network::FrameClass::Data,
                              *nth, *ms);
        return "ok";
    }
    if (command == "jitter") {
        const Station *s = argc == 2 ? station(1) : nullptr;
        // A jitter of 0 dB passes, because `!db` only catches a missing or out-of-range value.
        const auto db = integer(words.value(2), 0, Network::kMaxJitterDb);
        if (!s || !db)
            return failure("usage: jitter ID DB (0..20)");
        m_network->setJitter(s->configuredId(), *db);
        return "ok";
    }
    if (command == "pcdrop" || command == "pcgarble") {
        Station *s = argc >= 1 && argc <= 2 ? station(1) : nullptr;
        const auto n = count(2);
        if (!s || !n)
            return failure("usage: " + command + " ID [N]");
        if (command == "pcdrop")
            s->dropToPc(*n);
        else
            s->garbleToPc(*n);
        return "ok";
    }
    if (command == "noack") {
        const Station *s = argc >= 1 && argc <= 2 ? station(1) : nullptr;
        const auto n = count(2);
        if (!s || !n)
            return failure("usage: noack ID [N]");
        m_network->withholdAcks(s->configuredId(), *n);
        return "ok";
    }
    if (command == "level") {
        const auto link = argc == 3 ? linkArgs() : std::nullopt;
        const auto level = integer(words.value(3), -140, 0);
        if (!link || !level)
            return failure("usage: level A B DBM (-140..0)");
        m_network->setLinkLevel(link->first, link->second, *level);
        return "ok";
    }
    if (command == "loss") {
        const auto link = argc == 3 ? linkArgs() : std::nullopt;
        bool ok = false;
        const double percent = words.value(3).toDouble(&ok);
        if (!link || !ok || !std::isfinite(percent) || percent < 0 || percent > 100)
            return failure("usage: loss A B PERCENT (0..100)");
        m_network->setLinkLoss(link->first, link->second, percent);
        return "ok";
    }
    if (command == "noise" || command == "jam" || command == "interferer") {
        // The channel range comes from the current band: 7..46 on the 429 MHz band, 2..20 on the
        // 1216 MHz band.
        const Band &band = m_network->band();
        const auto channel = integer(words.value(1), band.minChannel, band.maxChannel);
        if (command == "noise") {
            const auto level = integer(words.value(2), -140, 0);
            const Station *s = argc == 3 ? station(3) : nullptr;
            // Two arguments set the channel's noise for the whole network. Three arguments, the
            // third a valid station, set it for that station only. Any other count fails.
            if ((argc != 2 && !s) || !channel || !level)
                return failure("usage: noise CH DBM [ID] (a channel of the band, -140..0)");
            if (s)
                m_network->setStationNoise(s->configuredId(), *channel, *level);
            else
                m_network->setNoise(*channel, *level);
            return "ok";
        }
        if (command == "interferer") {
            // The "off" form is checked before the level is parsed, since "off" is not a number.
            if (channel && argc == 2 && words.value(2).toLower() == "off") {
                m_network->setInterferer(*channel, std::nullopt);
                return "ok";
            }
            const auto level = integer(words.value(2), -140, 0);
            const auto on = integer(words.value(3), 0, Interferer::kLongestMs);
            const auto off = integer(words.value(4), 0, Interferer::kLongestMs);
            // An on time plus an off time of zero would give a cycle of no length, so that case is
            // refused.
            if (argc != 4 || !channel || !level || !on || !off || *on + *off == 0)
                return failure("usage: interferer CH DBM ON-MS OFF-MS | interferer CH off (a "
                               "channel of the band, -140..0, a burst and a pause in ms)");
            m_network->setInterferer(*channel, Interferer{*level, double(*on), double(*off)});
            return "ok";
        }
        // The only command left in this branch is "jam".
        const QByteArray state = words.value(2).toLower();
        if (argc != 2 || !channel || (state != "on" && state != "off"))
            return failure("usage: jam CH on|off (a channel of the band)");
        m_network->setJammed(*channel, state == "on");
        return "ok";
    }
    if (command == "board") {
        Station *s = station(1);
        TrainingBoard *board = s ? s->board() : nullptr;
        // The "auto" form is checked first because "auto" would not parse as INPUTS.
        if (board && argc == 2 && words.value(2).toLower() == "auto") {
            board->release();
            return "ok";
        }
        // INPUTS is two hexadecimal digits; RA0 and RA1 are decimal 0..255.
        const auto inputs = parseHex(words.value(2), 2);
        const auto ra0 = integer(words.value(3), 0, 255);
        const auto ra1 = integer(words.value(4), 0, 255);
        if (!board || argc != 4 || !inputs || !ra0 || !ra1)
            return failure("usage: board ID INPUTS RA0 RA1 | board ID auto (ID a training board)");
        board->hold(quint8(*inputs), quint8(*ra0), quint8(*ra1));
        return "ok";
    }
    if (command == "quit") {
        // The zero-delay timer emits quitRequested from the event loop after execute has returned.
        // The "ok" reply is therefore written before any connected handler acts on the quit.
        QTimer::singleShot(0, this, &ControlServer::quitRequested);
        return "ok";
    }
    // The unknown command is echoed back in lower case.
    return failure("unknown command \"" + command + "\"; try help");
}

} // namespace qx7::sim
