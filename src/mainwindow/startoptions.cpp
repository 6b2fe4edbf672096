/*
 * Reads the command line into a StartCommand. The result is either Run with StartOptions filled
 * in, or Exit with a help, version or error text and its exit code. Each option is checked as it
 * is read, and the first bad one ends parsing through mistake(). Afterwards StartOptions lays the
 * port and rate over the saved port settings and finds the chosen model in a list supplied later.
 */
#include "startoptions.h"

#include "link/uitext.h"

#include "texts.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include "qx7version.h"

namespace qx7 {

namespace {

// Upper limit for --baud. The kBadBaud text states the same number, so the two must change
// together.
constexpr qint32 kHighestBaudRate = 4000000;

// Model names pad their parts with runs of spaces ("QX7-LAN    429MHz"); nobody types those.
QString comparable(const QString &name)
{
    // simplified() trims the ends and collapses inner whitespace, so "qx7-lan 429mhz" and "QX7-LAN
    // 429MHz" compare equal.
    return name.simplified().toCaseFolded();
}

// Every parse error exits with kBadUsage. The text already ends in a newline, so it can be printed
// as it is.
StartCommand mistake(const QString &message, const QString &program)
{
    StartCommand c;
    c.action = StartCommand::Exit;
    c.exitCode = kBadUsage;
    c.text = message + QLatin1Char('\n') + uiText(mainwindowtexts::kSeeHelp).arg(program) +
             QLatin1Char('\n');
    return c;
}

} // namespace

PortSettings StartOptions::applyTo(PortSettings settings) const
{
    if (!port.isEmpty())
        settings.port = port;
    if (baudRate) {
        const QString text = QString::number(*baudRate);
        // A rate that appears in the standard list is chosen by its text. Any other rate goes in
        // as the custom entry, with the number stored beside it.
        if (PortSettings::baudRates().contains(text)) {
            settings.baudRate = text;
        } else {
            settings.baudRate = PortSettings::customBaudEntry();
            settings.customBaudRate = *baudRate;
        }
    }
    return settings;
}

int StartOptions::modelIndex(const QStringList &models) const
{
    bool isNumber = false;
    // A value that parses as an integer is always taken as a position, never as a name. "2" gives
    // index 1; "0", or a number beyond the list, gives -1.
    const int position = model.toInt(&isNumber);
    if (isNumber)
        return position >= 1 && position <= models.size() ? position - 1 : -1;
    const QString wanted = comparable(model);
    for (int i = 0; i < models.size(); ++i) {
        if (comparable(models.at(i)) == wanted)
            return i;
    }
    return -1;
}

std::optional<qint32> StartOptions::parseBaudRate(const QString &text)
{
    // Allowing at most seven digits keeps toInt far from overflow. Signs, inner spaces and hex are
    // rejected, but leading zeros pass: "0009600" gives 9600.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
    const QString trimmed = text.trimmed();
    const qint32 rate = digits.match(trimmed).hasMatch() ? trimmed.toInt() : 0;
    // Zero, whether typed as "0" or coming from a failed match, is rejected, and so is anything
    // above 4000000, such as "9999999".
    if (rate < 1 || rate > kHighestBaudRate)
        return std::nullopt;
    return rate;
}

StartCommand parseStartOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(uiText(mainwindowtexts::kOptionsDescription));
    // With this mode, -port COM3 is read the same way as --port COM3.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all would list Qt's own options, which need a desktop.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  uiText(mainwindowtexts::kOptionHelp));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"), uiText(mainwindowtexts::kOptionPort),
                                  QStringLiteral("PATH|COMn"));
    const QCommandLineOption baud(QStringLiteral("baud"), uiText(mainwindowtexts::kOptionBaud),
                                  QStringLiteral("N"));
    const QCommandLineOption model(QStringLiteral("model"), uiText(mainwindowtexts::kOptionModel),
                                   QStringLiteral("TEXT|INDEX"));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      uiText(mainwindowtexts::kOptionSettings),
                                      QStringLiteral("FILE"));
    parser.addOptions({port, baud, model, settings});

    // Messages show only the file name from the first argument. With no arguments at all, a fixed
    // name is used.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("qx7eval") : QFileInfo(arguments.first()).fileName();
    if (!parser.parse(arguments))
        return mistake(parser.errorText(), program);
    // Any positional argument is an error; only the first one is named in the message.
    if (!parser.positionalArguments().isEmpty())
        return mistake(
            uiText(mainwindowtexts::kUnexpectedArgument).arg(parser.positionalArguments().first()),
            program);

    StartCommand command;
    // Help and version win over every other option, even over bad values, because nothing else has
    // been checked yet.
    if (parser.isSet(help) || parser.isSet(version)) {
        command.action = StartCommand::Exit;
        // The command line is read before the application object exists to name the program.
        command.text =
            parser.isSet(help)
                ? parser.helpText().replace(QStringLiteral("<executable_name>"), program)
                : program + QLatin1Char(' ') + QLatin1String(kVersionText) + QLatin1Char('\n');
        return command;
    }

    StartOptions &o = command.options;
    if (parser.isSet(port)) {
        o.port = parser.value(port).trimmed();
        if (o.port.isEmpty())
            return mistake(uiText(mainwindowtexts::kEmptyPort), program);
    }
    if (parser.isSet(baud)) {
        o.baudRate = StartOptions::parseBaudRate(parser.value(baud));
        if (!o.baudRate)
            return mistake(uiText(mainwindowtexts::kBadBaud).arg(parser.value(baud)), program);
    }
    // The model is not checked here; modelIndex matches it against the list later. An unset option
    // leaves it empty.
    o.model = parser.value(model).trimmed();
    if (parser.isSet(settings)) {
        // A relative path is resolved against the current folder now. A folder or a missing path
        // is an error.
        o.settingsFile = QFileInfo(parser.value(settings)).absoluteFilePath();
        if (!QFileInfo(o.settingsFile).isFile())
            return mistake(uiText(mainwindowtexts::kMissingSettings).arg(parser.value(settings)),
                           program);
    }
    return command;
}

} // namespace qx7
