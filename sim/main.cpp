/*
 * Parses the command line, builds the network from a file or from the default layout for the
 * chosen band, and starts the simulator. The event loop then runs until a stop signal or the
 * simulator asks to quit.
 */
#include "band.h"
#include "defaultnetwork.h"
#include "networkfile.h"
#include "signalwatcher.h"
#include "simoptions.h"
#include "simulator.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>

using namespace qx7::sim;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qx7sim"));

    int exitCode = 0;
    QString message;
    const auto options = parseSimOptions(QCoreApplication::arguments(), &exitCode, &message);
    // When no options come back, a zero exit code marks the message as normal output for stdout;
    // any other code sends it to stderr.
    if (!options) {
        std::fputs(message.toLocal8Bit().constData(), exitCode == 0 ? stdout : stderr);
        return exitCode;
    }
    if (options->trace)
        QLoggingCategory::setFilterRules(QStringLiteral("qx7.sim.debug=true"));

    NetworkConfig config;
    // Without a network file, the built-in network for the band option is used.
    if (options->networkFile.isEmpty()) {
        config = defaultNetwork(*bandByMhz(options->band));
    } else {
        QString error;
        const auto loaded = NetworkFile::load(options->networkFile, &error);
        if (!loaded) {
            std::fprintf(stderr, "qx7sim: %s\n", qPrintable(error));
            return 2;
        }
        config = *loaded;
    }
    // A jitter option replaces each station's configured jitter, including any per-station value
    // from the file.
    if (options->jitterDb) {
        for (StationConfig &station : config.stations)
            station.jitterDb = *options->jitterDb;
    }

    Simulator simulator(config, *options);
    QString error;
    // A failed start exits with code 1; a network file that cannot be loaded exits with code 2.
    if (!simulator.start(&error)) {
        std::fprintf(stderr, "qx7sim: %s\n", qPrintable(error));
        return 1;
    }
    SignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &SignalWatcher::stopRequested, &app, &QCoreApplication::quit);
    QObject::connect(&simulator, &Simulator::quitRequested, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
