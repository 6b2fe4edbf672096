/*
 * Turns the command line into SimOptions with QCommandLineParser and checks each value's range
 * before storing it. Every problem goes through one refusal path that sets exit code 2 and a
 * one-line message. --help sets exit code 0 and the help text instead. In both cases no options
 * come back, so the caller ends at once. The check that involves two options, --band against a
 * network file, comes last, once both are known.
 */
#include "simoptions.h"

#include "band.h"
#include "network.h"

#include <QCommandLineParser>

#include <cmath>

namespace qx7::sim {

std::optional<SimOptions> parseSimOptions(const QStringList &arguments, int *exitCode,
                                          QString *message)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a small network of QX-7 radio modules; stations attached to a PC appear as "
        "pseudo-terminals. Control commands are read from standard input (try: help)."));
    // Help is declared as an ordinary option and tested after parsing, so the help text returns
    // through message instead of being printed here.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Seed of noise, jitter, losses and boards (default 1)."),
        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption speed(
        QStringLiteral("speed"),
        QStringLiteral("Run air, processing and serial line f times as fast (default 1)."),
        QStringLiteral("f"), QStringLiteral("1"));
    const QCommandLineOption noPacing(
        QStringLiteral("no-pacing"),
        QStringLiteral("Deliver output to the PCs at once instead of at the serial rate."));
    const QCommandLineOption band(QStringLiteral("band"),
                                  QStringLiteral("Band of the built-in network: 429 (default), "
                                                 "434, 1216 or 1252."),
                                  QStringLiteral("mhz"), QStringLiteral("429"));
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Make path a link to the pseudo-terminal of PC "
                                                 "port name (repeatable)."),
                                  QStringLiteral("name=path"));
    const QCommandLineOption linkDir(QStringLiteral("link-dir"),
                                     QStringLiteral("Make dir/qx7-<port> a link to the "
                                                    "pseudo-terminal of every other PC port."),
                                     QStringLiteral("dir"));
    const QCommandLineOption tcpPort(QStringLiteral("tcp-port"),
                                     QStringLiteral("Loopback port of the device server (default "
                                                    "30704); 0 takes a free one, -1 none."),
                                     QStringLiteral("port"), QStringLiteral("30704"));
    const QCommandLineOption control(QStringLiteral("control"),
                                     QStringLiteral("Also take control commands on a local "
                                                    "socket at path."),
                                     QStringLiteral("path"));
    const QCommandLineOption trace(QStringLiteral("trace"),
                                   QStringLiteral("Trace the wire and the air on standard "
                                                  "error."));
    const QCommandLineOption jitter(QStringLiteral("jitter"),
                                    QStringLiteral("Every reading of a level varies by up to db "
                                                   "either way, at every station (0..20)."),
                                    QStringLiteral("db"));
    parser.addOptions(
        {help, seed, speed, noPacing, band, link, linkDir, tcpPort, control, trace, jitter});
    parser.addPositionalArgument(QStringLiteral("network"),
                                 QStringLiteral("Network file (.ini or .json); without it the "
                                                "built-in network."),
                                 QStringLiteral("[network]"));

    // Shared exit for bad input, giving for example "qx7sim: --seed takes a whole number" with
    // exit code 2.
    auto refuse = [&](const QString &text) -> std::optional<SimOptions> {
        *exitCode = 2;
        *message = QStringLiteral("qx7sim: %1\n").arg(text);
        return std::nullopt;
    };

    // Unknown options or an option missing its value end here with the parser's own error text.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(help)) {
        *exitCode = 0;
        *message = parser.helpText();
        return std::nullopt;
    }

    SimOptions options;
    bool ok = false;
    // Base 0 follows the C prefixes: "--seed 0x10" gives 16 and "--seed 010" gives 8.
    options.seed = parser.value(seed).toULongLong(&ok, 0);
    if (!ok)
        return refuse(QStringLiteral("--seed takes a whole number"));
    options.speed = parser.value(speed).toDouble(&ok);
    // A speed must be finite, above 0 and at most 1e6. For example 2.5 runs air, processing and
    // serial line two and a half times as fast.
    if (!ok || !std::isfinite(options.speed) || options.speed <= 0 || options.speed > 1e6)
        return refuse(QStringLiteral("--speed takes a number above 0"));
    options.pacing = !parser.isSet(noPacing);
    // The default "429" goes through bandByMhz like a given value; bandGiven records separately
    // whether the user named a band.
    options.band = parser.value(band).toInt(&ok);
    if (!ok || !bandByMhz(options.band))
        return refuse(QStringLiteral("--band takes 429, 434, 1216 or 1252"));
    options.bandGiven = parser.isSet(band);
    for (const QString &value : parser.values(link)) {
        // The split is at the first '=', so the path may contain more of them. "A=x" passes, while
        // "=x" (eq 0), "A=" ('=' last) and "Ax" (eq -1) are refused.
        const qsizetype eq = value.indexOf(u'=');
        if (eq <= 0 || eq == value.size() - 1)
            return refuse(QStringLiteral("--link takes name=path, for example A=build/run/qx7-a"));
        options.links.append({value.left(eq), value.mid(eq + 1)});
    }
    options.linkDir = parser.value(linkDir);
    // -1 means no device server and 0 a free port, so both lie in the accepted range beside
    // 1..65535.
    options.tcpPort = parser.value(tcpPort).toInt(&ok);
    if (!ok || options.tcpPort < -1 || options.tcpPort > 65535)
        return refuse(QStringLiteral("--tcp-port takes a port number, 0 or -1"));
    options.controlSocket = parser.value(control);
    options.trace = parser.isSet(trace);
    // Without --jitter, jitterDb stays empty rather than 0, so an explicit "--jitter 0" can be
    // told apart from no option.
    if (parser.isSet(jitter)) {
        const int db = parser.value(jitter).toInt(&ok);
        if (!ok || db < 0 || db > Network::kMaxJitterDb)
            return refuse(QStringLiteral("--jitter takes a whole number from 0 to 20"));
        options.jitterDb = db;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return refuse(QStringLiteral("one network file at most"));
    // With no positional argument value(0) is empty, which selects the built-in network.
    options.networkFile = positional.value(0);
    // Only an explicitly given --band is refused here; the default band never triggers this.
    if (!options.networkFile.isEmpty() && options.bandGiven)
        return refuse(QStringLiteral("--band applies to the built-in network only; a network "
                                     "file names its band"));
    return options;
}

} // namespace qx7::sim
