/*
 * Reads the command line before any application object exists, so help, version and usage mistakes
 * print and exit without a desktop. Then builds the application, picks the settings file, builds
 * the main window, applies the command-line port settings and model, shows the window and runs the
 * event loop. A failure while building the window is reported through AppFailure and ends with 1;
 * an unknown model lists the models and ends with kBadUsage before any window is shown. A
 * non-empty help-screenshot variable adds a self-running screenshot walk.
 */
#include "mainwindow/appfailure.h"
#include "mainwindow/helpshots.h"
#include "mainwindow/mainwindowassembly.h"
#include "mainwindow/qx7application.h"
#include "mainwindow/settingslocation.h"
#include "mainwindow/startoptions.h"
#include "mainwindow/texts.h"
#include "mainwindow/tmainform.h"

#include <QFileInfo>

#include "qx7version.h"

#include <cstdio>
#include <memory>

namespace {

// Qt's own options that take a value; the application object takes them out of argv.
bool takesQtValue(const QString &argument)
{
    static const QStringList options = {
        QStringLiteral("-platform"),        QStringLiteral("-platformtheme"),
        QStringLiteral("-style"),           QStringLiteral("-stylesheet"),
        QStringLiteral("-display"),         QStringLiteral("-qwindowtitle"),
        QStringLiteral("-qwindowgeometry"), QStringLiteral("-plugin")};
    return options.contains(argument);
}

// The command line without Qt's own options, read before the application object exists so
// that help, version and mistakes need no desktop.
QStringList programArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // Index 0 is the program name and is never taken as an option; a value option is dropped
        // together with the argument after it, so "-style fusion" leaves nothing.
        if (i > 0 && takesQtValue(argument)) {
            ++i;
            continue;
        }
        // -reverse takes no value, so it alone is dropped.
        if (i > 0 && argument == QStringLiteral("-reverse"))
            continue;
        arguments << argument;
    }
    return arguments;
}

int finish(const QString &text, int exitCode)
{
    // Success text goes to standard output, any other exit code's text to standard error, in the
    // local encoding.
    std::fputs(text.toLocal8Bit().constData(), exitCode == 0 ? stdout : stderr);
    return exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    const qx7::StartCommand command = qx7::parseStartOptions(programArguments(argc, argv));
    if (command.action == qx7::StartCommand::Exit)
        return finish(command.text, command.exitCode);
    const qx7::StartOptions &options = command.options;

    qx7::Qx7Application app(argc, argv);
    QApplication::setApplicationDisplayName(
        QString::fromUtf8(qx7::mainwindowtexts::kApplicationTitle));
    QApplication::setApplicationVersion(QString::fromLatin1(qx7::kVersionText));

    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // Without an explicit settings file, the default is the program's folder plus its base name
    // and ".ini", handed to SettingsLocation::choose to settle the path.
    const QString settingsPath =
        options.settingsFile.isEmpty()
            ? qx7::SettingsLocation::choose(exe.absolutePath() + QLatin1Char('/') +
                                            exe.completeBaseName() + QStringLiteral(".ini"))
            : options.settingsFile;

    std::unique_ptr<qx7::MainWindowAssembly> window;
    // StartupError carries a message for the user; any other exception gets the generic failure;
    // both end the program with 1 before the event loop.
    try {
        window = std::make_unique<qx7::MainWindowAssembly>(exe.absoluteFilePath(), nullptr,
                                                           settingsPath);
    } catch (const qx7::StartupError &e) {
        qx7::AppFailure::failUnhandled(QString::fromUtf8(e.what()));
        return 1;
    } catch (...) {
        qx7::AppFailure::failUnhandled();
        return 1;
    }
    qx7::TMainForm &form = window->form();
    // applyTo returns the window's port settings changed by the command-line options, and the
    // window takes them in place of its own.
    form.usePortSettings(options.applyTo(form.portSettings()));
    int model = -1;
    if (!options.model.isEmpty()) {
        const QStringList models = form.modelNames();
        model = options.modelIndex(models);
        // A negative index means the name matched no model; the list is numbered from 1, e.g. "\n
        // 1  first".
        if (model < 0) {
            QString text =
                QString::fromUtf8(qx7::mainwindowtexts::kUnknownModel).arg(options.model);
            for (int i = 0; i < models.size(); ++i)
                text += QStringLiteral("\n  %1  %2").arg(i + 1).arg(models.at(i));
            return finish(text + QLatin1Char('\n'), qx7::kBadUsage);
        }
    }
    window->show();
    // The model is chosen after the window is shown.
    if (model >= 0)
        form.chooseModel(model);
    // The pictures of the user guide (scripts/help-screenshots): the run walks through the
    // pages by itself and ends.
    std::unique_ptr<qx7::HelpShots> helpShots;
    // The screenshot run is held in helpShots until exec returns, so it lives as long as the event
    // loop.
    if (const QString folder = qEnvironmentVariable(qx7::HelpShots::kEnvironmentVariable);
        !folder.isEmpty()) {
        helpShots = std::make_unique<qx7::HelpShots>(*window, folder);
        helpShots->start();
    }
    return app.exec();
}
