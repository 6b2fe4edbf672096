#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace qx7 {

inline constexpr char kLinkNormal[] = "Normal";
inline constexpr char kLinkTcpIp[] = "TCP/IP";

/// Values of TSession::FrameKind: which feature the next data frame answers.
namespace framekind {
inline constexpr int None = 0;
inline constexpr int SourceSettings = 1;
inline constexpr int DestinationSettings = 2;
inline constexpr int FileTransfer = 3;
inline constexpr int DestinationSignal = 4;
inline constexpr int DestinationSpectrum = 5;
inline constexpr int RouteTest = 6;
inline constexpr int NothingSinceStart = 8;
inline constexpr int Keep = -1; ///< for calls that may leave the expected frame as it is
} // namespace framekind

/// Values of TSession::LinkMode: the module's mode as the tool believes it.
namespace linkmode {
inline constexpr int Command = 0;
inline constexpr int Text = 1;
inline constexpr int Binary = 2;
} // namespace linkmode

/// Values of TSession::ScreenMode: which page the receive side serves.
namespace screenmode {
inline constexpr int ControlAndTest = 0;
inline constexpr int MessageBoard = 1;
inline constexpr int Transfer = 2;
inline constexpr int FrequencyDomain = 4;
inline constexpr int TimeDomain = 5;
} // namespace screenmode

/// The panels of the main window's status bar.
namespace statuspanel {
inline constexpr int Port = 0;         ///< port and line rate while open
inline constexpr int ResponseCode = 1; ///< the response code just read
inline constexpr int Value = 2;        ///< its value
inline constexpr int Note = 3;         ///< what a loaded file needed changing to be shown
inline constexpr int Measurement = 4;  ///< the air monitor's sample count
inline constexpr int Count = 5;
} // namespace statuspanel

/// Values of TSession::CaptureStep and TSession::CaptureStage.
namespace capture {
inline constexpr int Start = 0;       ///< step: start requested; stage: capture the next "CH"
inline constexpr int Channel = 1;     ///< step: channel taken; stage: capture the next "EI"
inline constexpr int EquipmentId = 2; ///< step: equipment ID taken
inline constexpr int Idle = 3;        ///< nothing pending / nothing to capture
} // namespace capture

inline constexpr int kCommandSlots = 8;

/// The run-time state of the main window, shared by every feature. Fields keep the names the
/// features use for them. The receive ring buffer lives in LinkEngine, the parser's own
/// state (state number, code, value text, frame buffers) in ResponseParser.
struct TSession
{
    QString LinkKind;       ///< kLinkNormal or kLinkTcpIp once a model is chosen
    int LinkMode = 0;       ///< module mode as believed: 0 command, 1 text, 2 binary
    int ScreenMode = 0;     ///< 0 control and test, 1 message board, 2 transfer, 4 freq, 5 time
    bool HexScreen = false; ///< the console shows bytes as hexadecimal codes
    int FrameKind = framekind::NothingSinceStart;
    bool PortOpen = false;

    bool ResponseDone = true; ///< the last response or frame is complete
    bool TxIdle = true;       ///< the port reported its output empty since the last send
    bool UserCommand = false; ///< the last line came from the console or the port-open sequence
    bool AckReceived = false; ///< an acknowledgement arrived while bulk sending

    bool BulkActive = false;
    int BulkIndex = 0;
    QList<QByteArray> BulkList; ///< complete transmit strings, each ending in CR LF

    std::array<QByteArray, kCommandSlots> CommandSlots;
    int CommandCount = 0; ///< the pump sends slot CommandCount - 1 next

    int CaptureStep = capture::Idle;
    int CaptureStage = capture::Idle;
    int PendingChannel = 0;     ///< taken by the "CH" handler, saved by the capture step
    int PendingEquipmentId = 0; ///< taken by the "EI" handler, saved by the capture step
    int SavedChannel = 0;
    int SavedEquipmentId = 0;
    bool ChannelSaved = false;     ///< SavedChannel was read from the module in this session
    bool EquipmentIdSaved = false; ///< SavedEquipmentId was read from the module

    int SourceNumberRefresh = 0; ///< 0: the next "EI" answer is also the source number
    int SavedModelPosition = 0;
    int ToolsPageIndex = 0; ///< page of the tools page set; 0 is the arrival-rate test

    int IdleSpins = 0;
    bool IdleDone = false;

    QString Region = QStringLiteral("All");
    QString FormCaption = QStringLiteral("Error !!");
    int CpuPower = 1;
    QString RemoteAddress;
    QString RemotePort = QStringLiteral("30704");
};

} // namespace qx7
