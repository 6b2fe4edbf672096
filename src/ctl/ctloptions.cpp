/*
 * Turns qx7ctl's argument list into a CtlParse: either options to run with, or a help, version or
 * usage-mistake text with its exit status. parseCtlCommandLine lets QCommandLineParser read every
 * option, answers help and version, then maps the first positional word to a command through
 * kCommands. Later checks throw Mistake, which one catch turns into a status-2 text naming the
 * program. Files a command names are read here, so bad input ends the run before a port opens.
 * checkAgainstModel runs later, once the model is known.
 */
#include "ctloptions.h"

#include "link/uitext.h"

#include "texts.h"

#include "link/protocol.h"
#include "samples/filetransfer.h"
#include "samples/jpegdecoder.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "qx7version.h"

namespace qx7 {

namespace {

// Pairs a command word with its kind; kCommands is searched for an exact, case-sensitive match, so
// "Info" is an unknown command.
struct CommandName
{
    const char *name;
    CtlCommandKind kind;
};

constexpr CommandName kCommands[] = {
    {"info", CtlCommandKind::Info},         {"get", CtlCommandKind::Get},
    {"set", CtlCommandKind::Set},           {"send", CtlCommandKind::Send},
    {"script", CtlCommandKind::Script},     {"sweep", CtlCommandKind::Sweep},
    {"sample", CtlCommandKind::Sample},     {"arrival", CtlCommandKind::Arrival},
    {"transfer", CtlCommandKind::Transfer},
};

// Limits of what the command line may ask for.
constexpr int kLongestSweepS = 31 * 24 * 3600;
// Upper bounds handed to wholeNumber; each range is inclusive, so --count 100000000 passes for a
// sweep and 100000001 does not.
constexpr int kMostSweeps = 100000000;
constexpr int kMostSamples = 100000000;
constexpr int kMostPackets = 99999;       // as the window's packet count
constexpr int kLongestPacketGap = 999999; // as the window's interval field
constexpr int kLongestSampleGap = 3600000;
constexpr int kLongestTimeout = 3600000;
// Upper end of --threshold; its lower end is airlevel::EmptyLevel.
constexpr int kHighestThreshold = 0;
// Upper end of --sim-speed, whose lower end is 1.
constexpr int kFastestSimulator = 1000;

// Carries a finished user-facing message out of nested checks; only parseCtlCommandLine catches
// it, and its catch covers every wholeNumber and readTransferFile call made there.
class Mistake
{
public:
    explicit Mistake(QString text)
        : m_text(std::move(text))
    {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Reads an option's value as an int within [lowest, highest], or throws Mistake naming the option,
// the range and the text as typed. The pattern allows at most ten digits and an optional minus, so
// toLongLong into 64 bits cannot overflow and the range test sees the true number; " 42 " trims to
// 42, while "+5", "4e2" or an eleven-digit value fail the pattern.
int wholeNumber(const QString &option, const QString &text, int lowest, int highest)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]{1,10}$"));
    const QString trimmed = text.trimmed();
    bool ok = form.match(trimmed).hasMatch();
    const qint64 value = ok ? trimmed.toLongLong(&ok) : 0;
    if (!ok || value < lowest || value > highest) {
        throw Mistake(uiText(ctltexts::kBadNumber)
                          .arg(option,
                               uiText(ctltexts::kWholeNumberRange)
                                   .arg(QString::number(lowest), QString::number(highest)),
                               text));
    }
    // The narrowing is exact because value already lies between two ints.
    return int(value);
}

/// The checks of the transfer page's "Jpeg" and "File" buttons: a picture by its name's
/// extension, which must decode as one; anything else goes as a text file.
void readTransferFile(const QString &path, CtlOptions &o)
{
    // Unreadable and too-large files are refused with their own messages before the content is
    // looked at.
    transfer::FileToSend file = transfer::readFileToSend(path);
    switch (file.problem) {
    case transfer::FileToSend::Unreadable:
        throw Mistake(uiText(ctltexts::kCannotReadFile).arg(path, file.error));
    case transfer::FileToSend::TooLarge:
        throw Mistake(uiText(ctltexts::kFileTooLarge).arg(path));
    case transfer::FileToSend::None:
        break;
    }
    // An empty file is refused even when readFileToSend reports no problem.
    if (file.bytes.isEmpty())
        throw Mistake(uiText(ctltexts::kFileEmpty).arg(path));
    // Only the extension decides the kind, compared in lower case, so "A.JPG" counts as a picture
    // and a JPEG named "a.bin" goes as a text file.
    const QString suffix = QFileInfo(path).suffix().toLower();
    o.transferPicture = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    // A picture must also decode, so a text file renamed to .jpg is refused here rather than after
    // the link opens.
    if (o.transferPicture && !decodeJpeg(file.bytes))
        throw Mistake(uiText(ctltexts::kNotAJpeg).arg(path));
    // The bytes are moved into the options, which hold them from here on, with transferPicture
    // already set to match.
    o.transferFile = std::move(file.bytes);
}

} // namespace

// Checks run in a fixed order and only the first failure is reported: a measurement with no model,
// then no model at all (which skips every later check, channels included), a transmit-only model
// measuring, a receive-only model transferring, then the channel options and each CH write against
// MinCh..MaxCh.
QString CtlOptions::checkAgainstModel(const TCurrentModel *model, const QStringList &modelNames,
                                      const QString &region) const
{
    // Builds the message followed by the region's models numbered from 1, as "\n  1  name" lines.
    const auto modelList = [&](const char *first, const QString &arg) {
        QString text = uiText(first).arg(arg, region);
        for (qsizetype i = 0; i < modelNames.size(); ++i)
            text += QStringLiteral("\n  %1  %2").arg(i + 1).arg(modelNames.at(i));
        return text;
    };
    if (measuresLevels() && model == nullptr)
        return modelList(ctltexts::kModelNeeded, commandName);
    if (model == nullptr)
        return {};
    // simplified() trims and collapses inner whitespace so the name reads cleanly in messages.
    const QString name = model->Name.simplified();
    if (measuresLevels() && model->UnitKind == ModelType::Tx)
        return uiText(ctltexts::kCannotMeasure).arg(name);
    // As the transfer page's send half is shut for it.
    if (command == CtlCommandKind::Transfer && model->UnitKind == ModelType::Rx)
        return uiText(ctltexts::kCannotSend).arg(name);
    const auto outside = [&](const char *option, int ch) {
        return uiText(ctltexts::kChannelOutside)
            .arg(QLatin1String(option), QString::number(ch), name, QString::number(model->MinCh),
                 QString::number(model->MaxCh));
    };
    // Both band ends count as inside: with MinCh 11 and MaxCh 26, channels 11 and 26 pass and 27
    // fails.
    const auto inBand = [model](int ch) {
        return ch >= model->MinCh && ch <= model->MaxCh;
    };
    // Both sweep ends are tested, --from first, so only the first out-of-band end is named.
    if (command == CtlCommandKind::Sweep) {
        if (!inBand(fromCh))
            return outside("--from", fromCh);
        if (!inBand(toCh))
            return outside("--to", toCh);
    }
    if (command == CtlCommandKind::Sample && !inBand(channel))
        return outside("--channel", channel);
    for (const ctlcodes::Write &w : writes) {
        // A CH write carries its channel as hex text; it is decoded and tested like the decimal
        // options, and the message gives the band in hex to match what was typed.
        if (w.code == "CH" && !inBand(*parseHex(w.value))) {
            return uiText(ctltexts::kHexChannelOutside)
                .arg(QString::fromLatin1(w.value), name, QString::fromLatin1(hexByte(model->MinCh)),
                     QString::fromLatin1(hexByte(model->MaxCh)));
        }
    }
    return {};
}

// Every return goes through result: mistake() fills it with the status-2 text and returns a copy,
// so early returns share one shape.
CtlParse parseCtlCommandLine(const QStringList &arguments)
{
    // With no arguments the fixed program name is used in messages; otherwise only the file name
    // of argument zero, without its folder.
    const QString program =
        arguments.isEmpty() ? uiText(ctltexts::kProgram) : QFileInfo(arguments.first()).fileName();
    CtlParse result;
    const auto mistake = [&](const QString &text) {
        result.action = CtlParse::Exit;
        result.exitCode = kExitUsage;
        // Mistake texts end with a newline because they are printed as they stand.
        result.text = program + QStringLiteral(": ") + text + QLatin1Char('\n');
        return result;
    };

    QCommandLineParser parser;
    parser.setApplicationDescription(uiText(ctltexts::kDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  uiText(ctltexts::kOptionHelp));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Builds an option that takes a value; the description is a text key resolved through uiText.
    const auto valued = [](const char *name, const char *description, const char *valueName) {
        return QCommandLineOption(QLatin1String(name), uiText(description),
                                  QLatin1String(valueName));
    };
    const QCommandLineOption port = valued("port", ctltexts::kOptionPort, "PATH|COMn");
    const QCommandLineOption baud = valued("baud", ctltexts::kOptionBaud, "N");
    const QCommandLineOption model = valued("model", ctltexts::kOptionModel, "TEXT|INDEX");
    const QCommandLineOption settings = valued("settings", ctltexts::kOptionSettings, "FILE");
    const QCommandLineOption csv(QStringLiteral("csv"), uiText(ctltexts::kOptionCsv));
    const QCommandLineOption json(QStringLiteral("json"), uiText(ctltexts::kOptionJson));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    uiText(ctltexts::kOptionOutput), QStringLiteral("FILE"));
    const QCommandLineOption route = valued("route", ctltexts::kOptionRoute, "R");
    const QCommandLineOption from = valued("from", ctltexts::kOptionFrom, "CH");
    const QCommandLineOption to = valued("to", ctltexts::kOptionTo, "CH");
    const QCommandLineOption channel = valued("channel", ctltexts::kOptionChannel, "CH");
    const QCommandLineOption count = valued("count", ctltexts::kOptionCount, "N");
    const QCommandLineOption duration = valued("duration", ctltexts::kOptionDuration, "S");
    const QCommandLineOption interval = valued("interval", ctltexts::kOptionInterval, "MS");
    const QCommandLineOption threshold = valued("threshold", ctltexts::kOptionThreshold, "DBM");
    const QCommandLineOption size = valued("size", ctltexts::kOptionSize, "N");
    const QCommandLineOption timeout = valued("timeout", ctltexts::kOptionTimeout, "MS");
    const QCommandLineOption simSpeed = valued("sim-speed", ctltexts::kOptionSimSpeed, "N");
    parser.addOptions({port, baud, model, settings, csv, json, output, route, from, to, channel,
                       count, duration, interval, threshold, size, timeout, simSpeed});

    // An unknown option or a value left out is reported in QCommandLineParser's own words.
    if (!parser.parse(arguments))
        return mistake(parser.errorText());
    // Help wins over version when both are given; either ends the run with status 0 and a text for
    // standard output.
    if (parser.isSet(help) || parser.isSet(version)) {
        result.action = CtlParse::Exit;
        if (parser.isSet(help)) {
            // The usage line names the program as it is called, not the path it was run by.
            QString text = parser.helpText();
            // Only the first line of the help text, up to but not including its newline, is
            // replaced by a usage line naming COMMAND; the command list is appended after.
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
            text.replace(0, lineEnd,
                         QStringLiteral("Usage: %1 [options] COMMAND ...").arg(program));
            result.text = text + QLatin1Char('\n') + uiText(ctltexts::kCommandsHelp);
        } else {
            result.text =
                program + QLatin1Char(' ') + QLatin1String(kVersionText) + QLatin1Char('\n');
        }
        return result;
    }

    CtlOptions &o = result.options;
    // Positional arguments keep their order; the first is the command word and the rest are taken
    // per command below.
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return mistake(uiText(ctltexts::kNoCommand));
    o.commandName = positional.takeFirst();
    const auto known =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&o](const CommandName &c) { return o.commandName == QLatin1String(c.name); });
    // An unknown word ends the run before any option is checked.
    if (known == std::end(kCommands))
        return mistake(uiText(ctltexts::kUnknownCommand).arg(o.commandName));
    o.command = known->kind;

    // From here each check throws Mistake, and the single catch at the end turns the first one
    // into the exit text.
    try {
        // Global options.
        if (parser.isSet(port)) {
            // The port is trimmed before the empty test, so --port " " counts as empty.
            o.start.port = parser.value(port).trimmed();
            if (o.start.port.isEmpty())
                throw Mistake(uiText(ctltexts::kEmptyPort));
            // A bare name is a device of /dev to the serial port; a path is taken from here.
            if (o.start.port.contains(QLatin1Char('/')) && QFileInfo(o.start.port).isRelative())
                o.start.port = QFileInfo(o.start.port).absoluteFilePath();
        }
        if (parser.isSet(baud)) {
            // The message shows the raw value when parseBaudRate yields nothing.
            o.start.baudRate = StartOptions::parseBaudRate(parser.value(baud));
            if (!o.start.baudRate)
                throw Mistake(uiText(ctltexts::kBadBaud).arg(parser.value(baud)));
        }
        // Read even without --model, in which case it is empty and no model is chosen later.
        o.start.model = parser.value(model).trimmed();
        if (parser.isSet(settings)) {
            // The path is made absolute and must name an existing regular file, so a folder is
            // refused now rather than when it is loaded.
            o.start.settingsFile = QFileInfo(parser.value(settings)).absoluteFilePath();
            if (!QFileInfo(o.start.settingsFile).isFile())
                throw Mistake(uiText(ctltexts::kMissingSettings).arg(parser.value(settings)));
        }
        // --csv and --json exclude each other; with neither the output is a table.
        if (parser.isSet(csv) && parser.isSet(json))
            throw Mistake(uiText(ctltexts::kBothFormats));
        o.format = parser.isSet(csv)    ? OutputFormat::Csv
                   : parser.isSet(json) ? OutputFormat::Json
                                        : OutputFormat::Table;
        // Empty without --output, which later means standard output.
        o.outputFile = parser.value(output);

        // The command's own options: each only where it means something.
        const std::pair<const QCommandLineOption *, QList<CtlCommandKind>> owners[] = {
            {&route,
             {CtlCommandKind::Get, CtlCommandKind::Sweep, CtlCommandKind::Arrival,
              CtlCommandKind::Transfer}},
            {&from, {CtlCommandKind::Sweep}},
            {&to, {CtlCommandKind::Sweep}},
            {&duration, {CtlCommandKind::Sweep}},
            {&channel, {CtlCommandKind::Sample}},
            {&count, {CtlCommandKind::Sweep, CtlCommandKind::Sample, CtlCommandKind::Arrival}},
            {&interval, {CtlCommandKind::Sample, CtlCommandKind::Arrival}},
            {&threshold, {CtlCommandKind::Sweep, CtlCommandKind::Sample}},
            {&size, {CtlCommandKind::Arrival}},
            {&timeout, {CtlCommandKind::Get, CtlCommandKind::Set, CtlCommandKind::Send}},
            {&simSpeed, {CtlCommandKind::Transfer}},
        };
        // A command-specific option given to a command outside its list is refused, e.g. --from
        // with get; options not in the table (port, baud, model, settings, formats, output) pass
        // with every command.
        for (const auto &[option, commands] : owners) {
            if (parser.isSet(*option) && !commands.contains(o.command)) {
                throw Mistake(
                    uiText(ctltexts::kOptionNotForCommand)
                        .arg(o.commandName, QStringLiteral("--") + option->names().first()));
            }
        }
        // Throws when the option is absent, otherwise returns its raw text; number() does the
        // range check.
        const auto required = [&](const QCommandLineOption &option) {
            if (!parser.isSet(option)) {
                throw Mistake(
                    uiText(ctltexts::kMissingOption)
                        .arg(o.commandName, QStringLiteral("--") + option.names().first()));
            }
            return parser.value(option);
        };
        // Each number message names the option by its first name with two dashes, e.g. "--count".
        const auto number = [&](const QCommandLineOption &option, int lowest, int highest) {
            return wholeNumber(QStringLiteral("--") + option.names().first(), parser.value(option),
                               lowest, highest);
        };
        // For commands that take no positional argument; the first extra word is named in the
        // message.
        const auto noArguments = [&] {
            if (!positional.isEmpty())
                throw Mistake(
                    uiText(ctltexts::kUnexpectedArgument).arg(o.commandName, positional.first()));
        };
        // The commands that take one FILE and nothing else.
        const auto oneFile = [&] {
            if (positional.isEmpty())
                throw Mistake(
                    uiText(ctltexts::kMissingArgument).arg(o.commandName, QStringLiteral("FILE")));
            if (positional.size() > 1)
                throw Mistake(
                    uiText(ctltexts::kUnexpectedArgument).arg(o.commandName, positional.at(1)));
        };

        // The route is parsed before the switch because get chooses which codes it accepts by
        // whether a route was given.
        if (parser.isSet(route)) {
            o.route = parseRouteText(parser.value(route));
            if (!o.route)
                throw Mistake(uiText(ctltexts::kBadRoute).arg(parser.value(route)));
        }
        // The timeout must be 1 to 3600000 ms; it is checked for any command in its owners list,
        // ahead of the per-command checks.
        if (parser.isSet(timeout))
            o.timeoutMs = number(timeout, 1, kLongestTimeout);
        // The threshold stays airlevel::kDefaultThreshold unless given, and may not exceed
        // kHighestThreshold.
        if (parser.isSet(threshold))
            o.threshold = number(threshold, airlevel::EmptyLevel, kHighestThreshold);

        switch (o.command) {
        case CtlCommandKind::Info:
            noArguments();
            break;
        case CtlCommandKind::Get:
            for (const QString &argument : std::as_const(positional)) {
                // Codes are compared trimmed and in upper case, so " ch" becomes "CH"; a route
                // switches the test from the locally readable codes to those in the settings
                // image.
                const QByteArray code = argument.trimmed().toUpper().toLatin1();
                const bool fits =
                    o.route ? ctlcodes::isInSettingsImage(code) : ctlcodes::isReadable(code);
                if (!fits) {
                    throw Mistake(o.route
                                      ? uiText(ctltexts::kBadRemoteCode).arg(argument)
                                      : uiText(ctltexts::kBadCode).arg(argument, o.commandName));
                }
                o.codes << code;
            }
            // get with no codes asks for the default set.
            if (o.codes.isEmpty())
                o.codes = ctlcodes::defaultReadCodes();
            break;
        case CtlCommandKind::Set:
            if (positional.isEmpty())
                throw Mistake(uiText(ctltexts::kMissingArgument)
                                  .arg(o.commandName, QStringLiteral("CODE=VALUE")));
            for (const QString &argument : std::as_const(positional)) {
                QString why;
                // parseWrite supplies the message for a bad CODE=VALUE.
                const auto write = ctlcodes::parseWrite(argument, &why);
                if (!write)
                    throw Mistake(why);
                o.writes << *write;
            }
            break;
        case CtlCommandKind::Send:
            if (positional.isEmpty())
                throw Mistake(
                    uiText(ctltexts::kMissingArgument).arg(o.commandName, QStringLiteral("LINE")));
            for (const QString &argument : std::as_const(positional)) {
                // Each line is trimmed; an empty one is reported before an untypable one, and
                // lineTexts and lines grow together so index i of each describes the same line.
                const QString line = argument.trimmed();
                const std::optional<QByteArray> bytes = typedWireBytes(line);
                if (line.isEmpty())
                    throw Mistake(uiText(ctltexts::kEmptyLine));
                if (!bytes)
                    throw Mistake(uiText(ctltexts::kUntypable).arg(line));
                o.lineTexts << line;
                o.lines << *bytes;
            }
            break;
        case CtlCommandKind::Script: {
            // The script is read whole as UTF-8 and parsed now, so a syntax error reports its
            // message, the path and the line number before the link opens.
            oneFile();
            o.scriptPath = positional.first();
            QFile file(o.scriptPath);
            if (!file.open(QIODevice::ReadOnly))
                throw Mistake(
                    uiText(ctltexts::kCannotReadScript).arg(o.scriptPath, file.errorString()));
            if (!o.script.parse(QString::fromUtf8(file.readAll()))) {
                throw Mistake(uiText(ctltexts::kScriptError)
                                  .arg(o.script.error(), o.scriptPath,
                                       QString::number(o.script.errorLine())));
            }
            break;
        }
        case CtlCommandKind::Sweep:
            noArguments();
            required(from);
            required(to);
            // Both ends are channel slots from 0 to kChannelSlots - 1, with the model's band
            // checked later in checkAgainstModel; --from 20 --to 11 is refused as start above end,
            // while equal ends pass.
            o.fromCh = number(from, 0, airlevel::kChannelSlots - 1);
            o.toCh = number(to, 0, airlevel::kChannelSlots - 1);
            if (o.fromCh > o.toCh)
                throw Mistake(uiText(ctltexts::kStartAboveEnd).arg(o.fromCh).arg(o.toCh));
            // --count and --duration exclude each other; with neither, count is set to 1.
            if (parser.isSet(count) && parser.isSet(duration))
                throw Mistake(uiText(ctltexts::kCountAndDuration));
            if (parser.isSet(count))
                o.count = number(count, 1, kMostSweeps);
            if (parser.isSet(duration))
                o.durationS = number(duration, 1, kLongestSweepS);
            if (!o.count && !o.durationS)
                o.count = 1;
            break;
        case CtlCommandKind::Sample:
            noArguments();
            required(channel);
            required(count);
            o.channel = number(channel, 0, airlevel::kChannelSlots - 1);
            o.count = number(count, 1, kMostSamples);
            // Without --interval the gap is airlevel::kMinSampleTime, which is also the lowest
            // value allowed.
            o.intervalMs = parser.isSet(interval)
                               ? number(interval, airlevel::kMinSampleTime, kLongestSampleGap)
                               : airlevel::kMinSampleTime;
            break;
        case CtlCommandKind::Arrival:
            noArguments();
            // Interval stays unset when not given, and size keeps kDefaultPacketSize (10) unless
            // given as 1 to kMaxDataLength.
            required(route);
            required(count);
            o.count = number(count, 1, kMostPackets);
            if (parser.isSet(interval))
                o.intervalMs = number(interval, 1, kLongestPacketGap);
            if (parser.isSet(size))
                o.packetSize = number(size, 1, kMaxDataLength);
            break;
        case CtlCommandKind::Transfer:
            // The file is read last, after all option checks, so a usage mistake is reported
            // without reading it.
            oneFile();
            required(route);
            if (parser.isSet(simSpeed))
                o.simSpeed = number(simSpeed, 1, kFastestSimulator);
            readTransferFile(positional.first(), o);
            break;
        }
    } catch (const Mistake &m) {
        // The first failed check's text becomes the status-2 result.
        return mistake(m.text());
    }
    return result;
}

} // namespace qx7
