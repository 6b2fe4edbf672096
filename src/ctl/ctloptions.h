#pragma once

#include "parametercodes.h"
#include "routetext.h"
#include "rowwriter.h"
#include "scriptfile.h"

#include "airmonitor/airlevels.h"
#include "airmonitor/channelplan.h"
#include "mainwindow/startoptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qx7 {

enum class CtlCommandKind { Info, Get, Set, Send, Script, Sweep, Sample, Arrival, Transfer };

/// Everything the command line asks of one run, checked as far as it can be without the
/// settings file and the model.
struct CtlOptions
{
    static constexpr int kDefaultTimeoutMs = 1000;
    static constexpr int kDefaultPacketSize = 10;

    StartOptions start; ///< port, rate, model and settings file, as qx7eval takes them
    OutputFormat format = OutputFormat::Table;
    QString outputFile;

    CtlCommandKind command = CtlCommandKind::Info;
    QString commandName;

    QList<QByteArray> codes;       ///< get
    QList<ctlcodes::Write> writes; ///< set
    QStringList lineTexts;         ///< send, as typed
    QList<QByteArray> lines;       ///< send, as they go out
    QString scriptPath;            ///< script, as given
    ScriptFile script;             ///< script
    std::optional<CtlRoute> route; ///< get, sweep, arrival, transfer
    int fromCh = 0;                ///< sweep
    int toCh = 0;                  ///< sweep
    int channel = 0;               ///< sample
    std::optional<int> count;      ///< sweep, sample, arrival
    std::optional<int> durationS;  ///< sweep
    std::optional<int> intervalMs; ///< sample, arrival
    int threshold = airlevel::kDefaultThreshold;
    int packetSize = kDefaultPacketSize; ///< arrival
    int timeoutMs = kDefaultTimeoutMs;   ///< send, get, set
    QByteArray transferFile;             ///< transfer: the file, checked
    bool transferPicture = false;        ///< transfer: a JPEG picture, else a text file
    int simSpeed = 1;                    ///< transfer

    /// The command measures levels (it needs a model that can receive).
    bool measuresLevels() const
    {
        return command == CtlCommandKind::Sweep || command == CtlCommandKind::Sample;
    }

    /// What the command line asks that the model does not allow (a channel outside its
    /// band, a measurement with a transmit-only model or with none, a transfer with a
    /// receive-only model); empty when all fits.
    /// `modelNames` and `region` name the list for the message.
    QString checkAgainstModel(const TCurrentModel *model, const QStringList &modelNames,
                              const QString &region) const;
};

/// The outcome of reading the command line: run, or print `text` and end with `exitCode`
/// (0 for help and version on standard output, 2 for a mistake on standard error).
struct CtlParse
{
    enum Action { Run, Exit };
    Action action = Run;
    CtlOptions options;
    QString text;
    int exitCode = 0;
};

inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitLink = 3;
inline constexpr int kExitExpectation = 4;
inline constexpr int kExitIncomplete = 5;

/// Reads `arguments` (the program name first). A script or a file to transfer named by the
/// command line is read and checked here too, so that a mistake in it ends the run before
/// the port opens.
CtlParse parseCtlCommandLine(const QStringList &arguments);

} // namespace qx7
