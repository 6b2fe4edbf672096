/*
 * Holds the English texts the command-line tool prints: help, option descriptions, usage errors,
 * link errors, results and progress lines. Callers wrap them with uiText and fill the placeholders
 * with QString::arg, which replaces the lowest-numbered %n first. Values are therefore passed in
 * placeholder order, and a chained arg(a, b, c) fills several placeholders at once.
 */
#pragma once

// What qx7ctl says on the command line. A terminal program for scripts and test benches
// speaks English; the texts of the module and the window it passes on stay as they are.
namespace qx7::ctltexts {

inline constexpr char kProgram[] = "qx7ctl";
inline constexpr char kDescription[] =
    "The QX-7 module's measurements and settings from the command line.";
// The exit status numbers, the 20000-byte limit and the option forms in this help are plain text,
// so they must be changed along with the code and the other texts that state them.
inline constexpr char kCommandsHelp[] =
    "Commands:\n"
    "  info                                  open the link as the window does; print model,\n"
    "                                        channel, IDs, firmware\n"
    "  get [CODE...]                         read parameters of the local station (the link\n"
    "                                        parameters UI GI EI DI RT CH by default)\n"
    "  get --route R [CODE...]               the same for the station at the end of route R,\n"
    "                                        from its settings image\n"
    "  set CODE=VALUE ...                    write parameters; read each back, fail if it did\n"
    "                                        not take\n"
    "  send LINE...                          send command lines, print each answer\n"
    "  script FILE                           run lines of: send LINE / expect PATTERN\n"
    "                                        [TIMEOUT] / wait MS / # comment\n"
    "  sweep --from CH --to CH [--count N | --duration S] [--route R] [--threshold DBM]\n"
    "                                        frequency-domain sweeps, one row per sweep\n"
    "  sample --channel CH --count N [--interval MS] [--threshold DBM]\n"
    "                                        time-domain samples, one row per sample\n"
    "  arrival --route R --count N [--interval MS] [--size N]\n"
    "                                        packet arrival-rate test, one row per packet\n"
    "  transfer FILE --route R [--sim-speed N]\n"
    "                                        picture (.jpg, .jpeg) or text file of at most\n"
    "                                        20000 bytes to the station at the end of route R,\n"
    "                                        with resend; one row per acknowledged packet\n"
    "\n"
    "Channels of sweep and sample are decimal, as the air monitor shows them; parameter\n"
    "values are written as the module takes them (CH=0A).\n"
    "Exit status: 0 done, 2 usage, 3 link (port, silent module, link lost), 4 a failed\n"
    "expectation or a set that did not take, 5 a measurement or transfer that could not\n"
    "complete; 128 + the signal when ended by Ctrl+C or SIGTERM.\n";

// Options
inline constexpr char kOptionHelp[] = "Shows this help.";
inline constexpr char kOptionPort[] =
    "Serial port of the module (a device path or COMn); default: the settings file's.";
// The range 1 to 4000000 also appears in kBadBaud; the two are kept alike by hand.
inline constexpr char kOptionBaud[] = "Line rate in bit/s (1 to 4000000); default: the settings "
                                      "file's.";
inline constexpr char kOptionModel[] =
    "The module's model, by name or by its position in the model list counted from 1.";
inline constexpr char kOptionSettings[] = "Settings file to read instead of qx7eval's.";
// This describes the survey file the sweep writes when the output format is CSV.
inline constexpr char kOptionCsv[] =
    "Comma-separated values: a header row, ISO 8601 time stamps, levels in dBm.";
inline constexpr char kOptionJson[] = "JSON: one object per row, or one document for info and get.";
inline constexpr char kOptionOutput[] = "Write the rows to FILE (each flushed as it is written).";
inline constexpr char kOptionRoute[] = "Route to the destination station, for example 0A,0B,05.";
inline constexpr char kOptionFrom[] = "First channel of the sweep.";
inline constexpr char kOptionTo[] = "Last channel of the sweep.";
inline constexpr char kOptionChannel[] = "Channel to sample.";
inline constexpr char kOptionCount[] = "Number of sweeps, samples or packets.";
inline constexpr char kOptionDuration[] = "Sweep for this many seconds.";
// Its limits and defaults are only stated here, not enforced.
inline constexpr char kOptionInterval[] =
    "Milliseconds between samples (at least 100) or packets (default for packets: the "
    "measured round trip + 500).";
inline constexpr char kOptionThreshold[] =
    "Level in dBm from which a level counts as over the threshold (default -100).";
inline constexpr char kOptionSize[] = "Bytes of each test packet (1 to 255, default 10).";
// The default 1 matches the initial airSpeedUp of the transfer command's Plan.
inline constexpr char kOptionSimSpeed[] =
    "The simulator's air runs N times faster than a real one (qx7sim --speed N): the "
    "transfer's acknowledgement times are divided by N (default 1).";
inline constexpr char kOptionTimeout[] =
    "Milliseconds to wait for each answer of send, get and set (default 1000).";

// Usage errors
inline constexpr char kNoCommand[] = "no command given";
// Where %1 is text the user typed, it is quoted, so an empty value still shows.
inline constexpr char kUnknownCommand[] = "unknown command \"%1\"";
inline constexpr char kOptionNotForCommand[] = "%1 does not take %2";
inline constexpr char kMissingOption[] = "%1 needs %2";
inline constexpr char kUnexpectedArgument[] = "%1 takes no argument \"%2\"";
inline constexpr char kMissingArgument[] = "%1 needs %2";
inline constexpr char kBothFormats[] = "--csv and --json exclude each other";
inline constexpr char kCountAndDuration[] = "--count and --duration exclude each other";
inline constexpr char kBadNumber[] = "%1 wants %2, not \"%3\"";
inline constexpr char kWholeNumberRange[] = "a whole number from %1 to %2";
inline constexpr char kSecondsRange[] = "seconds from %1 to %2";
inline constexpr char kEmptyPort[] = "--port names no port";
inline constexpr char kBadBaud[] = "--baud wants a rate from 1 to 4000000 bit/s, not \"%1\"";
inline constexpr char kMissingSettings[] = "settings file %1 does not exist";
// The ten-relay limit and the route form are written here, and the same example appears in
// kOptionRoute and kWantsRoute, so a change to the route rules means changing all three.
inline constexpr char kBadRoute[] =
    "bad route \"%1\": up to ten relays and the destination, two hex digits each, "
    "separated by commas (0A,0B,05)";
inline constexpr char kBadCode[] = "\"%1\" is no parameter %2 can read";
inline constexpr char kBadRemoteCode[] = "\"%1\" is not in a station's settings image";
inline constexpr char kBadAssignment[] = "set wants CODE=VALUE, not \"%1\"";
inline constexpr char kNotWritable[] = "\"%1\" is no parameter set can write";
// Matches set's rule of reading back each write: a code that changes the line or the mode cannot
// be checked that way.
inline constexpr char kLineParameter[] =
    "%1 changes the serial line or the mode itself and cannot be read back; use send";
// kWantsHexByte, kWantsHexWord, kWantsOptions and kWantsRoute are worded to read as the reason
// after this text's colon.
inline constexpr char kBadValue[] = "%1=%2: %3";
inline constexpr char kWantsHexByte[] = "wants two hex digits";
inline constexpr char kWantsHexWord[] = "wants four hex digits";
inline constexpr char kWantsOptions[] = "wants one of %1";
inline constexpr char kWantsRoute[] = "wants a route (0A,0B,05) or NA";
inline constexpr char kUntypable[] = "\"%1\" holds a character that has no one-byte form";
inline constexpr char kEmptyLine[] = "send wants a command line, not an empty one";
// Both end with a colon, so the model list is printed after them.
inline constexpr char kUnknownModel[] = "no model \"%1\" in the list of region %2:";
inline constexpr char kModelNeeded[] = "%1 needs the model (--model); the list of region %2:";
// These refuse a model by what it can do: one that only transmits cannot measure levels, and one
// that only receives cannot send a transfer.
inline constexpr char kCannotMeasure[] = "the model %1 only transmits: it cannot measure levels";
inline constexpr char kCannotSend[] = "the model %1 only receives: it cannot send a transfer";
inline constexpr char kChannelOutside[] = "%1 %2 is not a channel of %3 (%4 to %5)";
inline constexpr char kHexChannelOutside[] = "CH=%1 is not a channel of %2 (%3 to %4 in hex)";
inline constexpr char kStartAboveEnd[] = "--from %1 lies above --to %2";
inline constexpr char kCannotReadScript[] = "cannot read %1: %2";
inline constexpr char kScriptError[] = "%1 at %2:%3";
inline constexpr char kScriptUnknownStep[] = "unknown step \"%1\"";
inline constexpr char kScriptNoPattern[] = "expect wants a pattern";
inline constexpr char kScriptUnclosedQuote[] = "the pattern's quote is not closed";
inline constexpr char kScriptBadTimeout[] = "the time-out is no number of milliseconds";
inline constexpr char kScriptExtra[] = "\"%1\" after the step";
inline constexpr char kScriptBadWait[] = "wait wants milliseconds";
inline constexpr char kCannotReadFile[] = "cannot read %1: %2";
// The 20000-byte limit is written twice here and once in kCommandsHelp.
inline constexpr char kFileTooLarge[] =
    "%1 holds more than 20000 bytes: a transfer takes at most 20000";
inline constexpr char kFileEmpty[] = "%1 is empty: there is nothing to send";
// Used when the transfer run refuses to start, with the usage exit status.
inline constexpr char kNothingToSend[] = "there is nothing to send";
inline constexpr char kNotAJpeg[] = "%1 is not a JPEG picture";
inline constexpr char kCannotWriteOutput[] = "cannot write %1: %2";
inline constexpr char kNoDeviceServer[] =
    "the model %1 reaches its module through a device server, and the settings file names "
    "none (Information, RemoteAddress)";

// Link
inline constexpr char kCannotOpen[] = "cannot open %1: %2";
// Wraps another message as %1 and adds the group the user lacks as %2.
inline constexpr char kPermissionHint[] = "%1 (the user needs the group %2)";
inline constexpr char kNoModule[] = "no module on %1: DSR is off";
inline constexpr char kSilent[] = "the module on %1 does not answer";
inline constexpr char kNoAnswer[] = "no answer to \"%1\" within %2 ms from the module on %3";
inline constexpr char kNotSent[] = "\"%1\" did not leave %2 within %3 ms";
// The sweep fills %1 with the port, %2 with the word sweep and %3 with whole seconds of the stall
// allowance.
inline constexpr char kStoppedAnswering[] =
    "the module on %1 stopped answering during the %2 (no level for %3 s)";
inline constexpr char kNoDeviceServerConnection[] = "cannot reach the device server at %1:%2";
inline constexpr char kLinkFailed[] = "the link to %1 failed: %2";
// The first form says the module was put back; the second has no port and leaves that out.
inline constexpr char kInterrupted[] = "ended by %1; the module on %2 was put back";
inline constexpr char kInterruptedEarly[] = "ended by %1";

// Results
inline constexpr char kExpectTimedOut[] = "expect \"%1\" timed out after %2 ms at %3:%4";
inline constexpr char kRefused[] = "%1: the module answered %2";
inline constexpr char kDidNotTake[] = "set %1=%2 did not take: the module reads back %3";
// Filled by the sweep with the route text and the stall allowance in whole seconds.
inline constexpr char kNoScan[] = "no scan came back from the station at the end of %1 within %2 s";
inline constexpr char kNoEcho[] = "no echo came back along %1 within %2 s: check the route";
inline constexpr char kBadImage[] =
    "the settings image from the station at the end of %1 is damaged";
// Filled by the transfer with the packet number counted from 1, the packet count, the route text
// and the resend limit.
inline constexpr char kTransferFailed[] =
    "packet %1/%2 was not acknowledged along %3, also after %4 resends: the transfer stopped";
// %1 is the packet after the last acknowledged one, counted from 1.
inline constexpr char kTransferAbandoned[] =
    "the transfer was ended at packet %1/%2: the link was taken over";
inline constexpr char kOutputFailed[] = "cannot write the output: %1";

// Progress
inline constexpr char kProgressSweeps[] = "sweep %1%2  %3 sweeps/s%4";
// In the sweep format just above, %1 is the sweeps done, %2 is either /count or empty, %3 is the
// rate and %4 is the time left or empty. %1 and %2 stand together, so a count shows as 5/10.
inline constexpr char kProgressSamples[] = "sample %1/%2  %3 samples/s%4";
inline constexpr char kProgressPackets[] = "packet %1/%2  %3 echoes  %4 packets/s%5";
// %1 is the packet sent, counted from 1; %2 is the total; %3 is the resends, including those of
// the current packet; %4 is the rate; %5 is the time left.
inline constexpr char kProgressTransfer[] = "packet %1/%2  %3 resends  %4 packets/s%5";
// The progress formats put their last placeholder straight after the rate, so this text brings its
// own two leading spaces.
inline constexpr char kProgressLeft[] = "  %1 left";

} // namespace qx7::ctltexts
