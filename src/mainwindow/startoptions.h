#pragma once

#include "link/portsettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qx7 {

/// What the command line asks of this run. Port and rate apply to this run only; the
/// settings file keeps its own values unless the user saves them in the port dialog.
struct StartOptions
{
    QString port;
    std::optional<qint32> baudRate;
    QString model; ///< a model name, or its position in the list counted from 1
    QString settingsFile;

    /// The port parameters of the settings file with this run's port and rate laid over.
    PortSettings applyTo(PortSettings settings) const;
    /// Index into `models` of the model the option names, or -1 when it names none.
    /// Names compare without regard to case and to the padding between the parts.
    int modelIndex(const QStringList &models) const;
    /// A rate as typed: 1 to 4000000 bit/s in decimal digits; nothing for anything else.
    static std::optional<qint32> parseBaudRate(const QString &text);
};

/// The outcome of reading the command line: run, or print `text` and end with `exitCode`.
struct StartCommand
{
    enum Action { Run, Exit };
    Action action = Run;
    StartOptions options;
    QString text;     ///< what to print: help or version on stdout, an error on stderr
    int exitCode = 0; ///< 0 for help and version, kBadUsage for a mistake
    bool isError() const { return action == Exit && exitCode != 0; }
};

inline constexpr int kBadUsage = 2;

/// Reads `arguments` (the program name first).
StartCommand parseStartOptions(const QStringList &arguments);

} // namespace qx7
