/*
 * Tests the program's command-line handling: parseStartOptions into a StartCommand, how its
 * options overlay the PortSettings read from the file, model lookup by name or by list position,
 * and where the settings file is placed. The last test starts the built program under
 * QX7_BINARY_DIR as a child process. It checks the exit codes and the output, and checks that the
 * settings file it was given stays byte for byte unchanged.
 */
#include "mainwindow/settingslocation.h"
#include "mainwindow/startoptions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qx7;

namespace {

// parseStartOptions expects the program name first, as in argv, so it is prepended here.
StartCommand parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("qx7eval"));
    return parseStartOptions(arguments);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString programPath()
{
    // qgetenv gives an empty value when the variable is unset, and the path then starts at
    // "/dist".
    return QString::fromLocal8Bit(qgetenv("QX7_BINARY_DIR")) +
           QStringLiteral("/dist/QX7Eval/qx7eval");
}

} // namespace

TEST(StartOptions, RunOptionsChangeOnlyWhatTheyName)
{
    // customBaudRate is never set on this file and comes out as 9600 in every row except the
    // custom one. The 9600 in the table is therefore PortSettings' own value.
    PortSettings file;
    file.port = QStringLiteral("COM3");
    file.baudRate = QStringLiteral("9600");
    file.parity = QStringLiteral("Even");

    struct Case
    {
        QStringList arguments;
        const char *port;
        const char *baudRate;
        qint32 customBaudRate;
    };
    // Only what an option names changes, and parity stays Even in every row. Both "--port value"
    // and "--port=value" are read.
    const Case cases[] = {
        {{}, "COM3", "9600", 9600},
        {{"--port", "/dev/pts/7"}, "/dev/pts/7", "9600", 9600},
        {{"--port=COM2", "--baud", "115200"}, "COM2", "115200", 9600},
        // A rate the list does not hold goes in as the custom rate.
        {{"--baud", "250000"}, "COM3", "Custom", 250000},
    };
    for (const Case &c : cases) {
        const StartCommand command = parse(c.arguments);
        // ASSERT stops the test at the first row that is not a plain run.
        ASSERT_EQ(command.action, StartCommand::Run) << c.arguments.join(' ').toStdString();
        const PortSettings s = command.options.applyTo(file);
        EXPECT_EQ(s.port, QString::fromLatin1(c.port));
        EXPECT_EQ(s.baudRate, QString::fromLatin1(c.baudRate));
        EXPECT_EQ(s.customBaudRate, c.customBaudRate);
        EXPECT_EQ(s.parity, QStringLiteral("Even"));
    }
}

TEST(StartOptions, MistakesEndWithAMessageAndExitCodeTwo)
{
    // The rows are a non-number, zero, a negative rate, a rate that is too large, a missing value,
    // a blank port, an unknown option, a stray word and a settings file that does not exist. Each
    // must give kBadUsage and a text pointing to --help.
    const QList<QStringList> mistakes = {
        {"--baud", "fast"},    {"--baud", "0"}, {"--baud", "-9600"},
        {"--baud", "4000001"}, {"--baud"},      {"--port", " "},
        {"--colour"},          {"stray"},       {"--settings", "/nonexistent/x.ini"},
    };
    for (const QStringList &arguments : mistakes) {
        const StartCommand command = parse(arguments);
        EXPECT_TRUE(command.isError()) << arguments.join(' ').toStdString();
        EXPECT_EQ(command.exitCode, kBadUsage);
        EXPECT_TRUE(command.text.contains(QStringLiteral("--help"))) << command.text.toStdString();
    }
    // The offending value appears in quotes in the message.
    EXPECT_TRUE(parse({"--baud", "fast"}).text.contains(QStringLiteral("\"fast\"")));
}

TEST(StartOptions, ModelByNameOrListPosition)
{
    const QStringList models = {QStringLiteral("QX7-LAN    429MHz"),
                                QStringLiteral("QX7R-USB   434MHz")};
    // Names match regardless of case and of how many spaces separate the parts, so "qx7r-usb
    // 434mhz" finds the second entry. Numbers are positions counted from 1, so "1" gives 0. "0",
    // "3" and the partial name "QX7" give -1.
    const std::pair<const char *, int> cases[] = {
        {"QX7R-USB   434MHz", 1},
        {"qx7r-usb 434mhz", 1},
        {"1", 0},
        {"2", 1},
        {"0", -1},
        {"3", -1},
        {"QX7", -1},
    };
    for (const auto &[model, index] : cases) {
        StartOptions o;
        o.model = QString::fromLatin1(model);
        EXPECT_EQ(o.modelIndex(models), index) << model;
    }
}

TEST(SettingsLocation, UserFolderOnlyWhenTheProgramFolderIsReadOnly)
{
    QTemporaryDir dir;
    const QString shipped = dir.filePath(QStringLiteral("prog/qx7eval.ini"));
    QDir().mkpath(dir.filePath(QStringLiteral("prog")));
    QFile f(shipped);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Application]\r\nAppTitle=T\r\n");
    f.close();
    const QString config = dir.filePath(QStringLiteral("config"));

    // With a writable program folder, the shipped file is used where it lies.
    EXPECT_EQ(SettingsLocation::choose(shipped, true, config), shipped);

    const QString own = config + QStringLiteral("/qx7eval/qx7eval.ini");
    // Otherwise the shipped file is copied to <config>/qx7eval/qx7eval.ini, and that copy is
    // returned.
    EXPECT_EQ(SettingsLocation::choose(shipped, false, config), own);
    EXPECT_EQ(readAll(own), readAll(shipped));
    // The user's file is kept from then on.
    QFile user(own);
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("mine");
    user.close();
    EXPECT_EQ(SettingsLocation::choose(shipped, false, config), own);
    EXPECT_EQ(readAll(own), QByteArray("mine"));
}

TEST(StartOptions, TheProgramEndsBeforeStartingOnMistakesAndLeavesTheSettingsAlone)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("run.ini"));
    // The shipped settings file lies next to the program, so ".../dist/QX7Eval/qx7eval" becomes
    // ".../dist/QX7Eval/qx7eval.ini". The folder "/QX7Eval" differs in case and is left as it is.
    ASSERT_TRUE(QFile::copy(
        programPath().replace(QStringLiteral("/qx7eval"), QStringLiteral("/qx7eval.ini")), ini));
    const QByteArray before = readAll(ini);

    struct Case
    {
        QStringList arguments;
        int exitCode;
        const char *output;
    };
    const Case cases[] = {
        {{"--version"}, 0, "qx7eval 1."},
        {{"--help"}, 0, "--port"},
        {{"--baud", "x"}, kBadUsage, "--baud"},
        // The window is built with this run's port, then the unknown model ends the run.
        {{"--settings", ini, "--port", "/dev/null", "--baud", "57600", "--model", "99"},
         kBadUsage,
         "99"},
    };
    for (const Case &c : cases) {
        QProcess p;
        p.start(programPath(), c.arguments);
        // A run that opened its window and waited would fail here after 60 seconds.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.arguments.join(' ').toStdString();
        // Successful runs print to standard output; mistakes print to standard error.
        const QByteArray out =
            c.exitCode == 0 ? p.readAllStandardOutput() : p.readAllStandardError();
        EXPECT_TRUE(out.contains(c.output)) << out.toStdString();
    }
    // After every run, including the one that read this file and built its window, the file is
    // unchanged byte for byte.
    EXPECT_EQ(readAll(ini), before);
}
