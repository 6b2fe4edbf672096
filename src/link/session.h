#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace qx7 {

inline constexpr char kLinkNormal[] = "Normal";
inline constexpr char kLinkTcpIp[] = "TCP/IP";

/// What the next data frame answers. The engine holds it for the feature that claimed the
/// link (LinkEngine::claim); nobody else sets it.
enum class FrameKind {
    None = 0,
    SourceSettings = 1,
    DestinationSettings = 2,
    FileTransfer = 3,
    DestinationSignal = 4,
    DestinationSpectrum = 5,
    RouteTest = 6,
    NothingSinceStart = 8, ///< no page change yet: data frames mean nothing to anyone
};

/// The module's mode as the tool believes it; set by ModuleLink only.
enum class LinkMode { Command = 0, Text = 1, Binary = 2 };

/// Which page the receive side serves; set by the main window's page switching only.
enum class ScreenMode {
    ControlAndTest = 0,
    MessageBoard = 1,
    Transfer = 2,
    FrequencyDomain = 4,
    TimeDomain = 5,
};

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
/// state (state number, code, value text, frame buffers) in ResponseParser; the link mode,
/// the screen mode and the expected frame kind have one writer each and live in LinkEngine.
struct TSession
{
    QString LinkKind;       ///< kLinkNormal or kLinkTcpIp once a model is chosen
    bool HexScreen = false; ///< the console shows bytes as hexadecimal codes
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
