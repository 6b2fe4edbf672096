#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace qx7::sim {

/// What the command line asks of the simulator.
struct SimOptions
{
    quint64 seed = 1;
    double speed = 1.0;
    bool pacing = true;
    int band = 429;
    bool bandGiven = false;
    QString networkFile;
    QList<QPair<QString, QString>> links; // PC port name, path of its stable link
    QString linkDir;                      // links "qx7-<port>" here for the other ports
    int tcpPort = 30704;                  // -1: no device server
    QString controlSocket;
    bool trace = false;
    std::optional<int> jitterDb; // every station's, over what the network says
};

/// Parses the arguments (the program name first). Returns nothing when the program
/// should end at once: `exitCode` then says how, and `message` what to print.
std::optional<SimOptions> parseSimOptions(const QStringList &arguments, int *exitCode,
                                          QString *message);

} // namespace qx7::sim
