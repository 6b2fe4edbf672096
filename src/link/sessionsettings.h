#pragma once

#include "session.h"
#include "settingsfile.h"

#include <array>

// Sections, keys and defaults of the program's settings file.
namespace qx7::ini {

inline constexpr char kApplication[] = "Application";
inline constexpr char kFormCaption[] = "FormCaption";
inline constexpr char kAppTitle[] = "AppTitle";
inline constexpr char kAppIcon[] = "AppIcon";
inline constexpr char kCpuPower[] = "CPUpower";
inline constexpr char kDefaultFormCaption[] = "Error !!";
inline constexpr char kDefaultAppTitle[] = "Error!!";
inline constexpr char kDefaultAppIcon[] = "Error !!";
inline constexpr int kDefaultCpuPower = 1;

inline constexpr char kInformation[] = "Information";
inline constexpr char kDestination[] = "destination";
inline constexpr char kRemoteAddress[] = "RemoteAddress";
inline constexpr char kPortNumber[] = "PortNumber";
inline constexpr char kDefaultDestination[] = "All";
inline constexpr char kDefaultPortNumber[] = "30704";

inline constexpr char kConsoleColor[] = "ContWin color";
inline constexpr char kGraphColor[] = "Graph color";

inline constexpr char kGraphSetting[] = "Graph setting";
inline constexpr char kClipBoardImageType[] = "ClipBoardImageType";
inline constexpr int kDefaultClipBoardImageType = 0;

inline constexpr char kHelpResource[] = "HelpResource";

inline constexpr char kComPort[] = "ComPort1";
inline constexpr char kPort[] = "Port";
inline constexpr char kBaudRate[] = "BaudRate";
inline constexpr char kStopBits[] = "StopBits";
inline constexpr char kDataBits[] = "DataBits";
inline constexpr char kParity[] = "Parity";
inline constexpr char kFlowControl[] = "FlowControl";
inline constexpr char kCustomBaudRate[] = "CustomBaudRate";

struct ColorSetting
{
    const char *section;
    const char *key;
    int defaultValue; ///< 0x00BBGGRR
};

/// Every colour of the settings file, console first, then the two charts.
inline constexpr std::array<ColorSetting, 20> kColorSettings = {{
    {kConsoleColor, "Font", 16777215},      {kConsoleColor, "Back", 8388608},
    {kGraphColor, "c1Main", 15780518},      {kGraphColor, "c1Over", 16711680},
    {kGraphColor, "c1Peak", 8421504},       {kGraphColor, "c1Start", 12897490},
    {kGraphColor, "c1End", 16777215},       {kGraphColor, "c1ThreLine", 16711680},
    {kGraphColor, "c1AnaLine1", 255},       {kGraphColor, "c1AnaLine2", 8421376},
    {kGraphColor, "c1CenterLine", 8421504}, {kGraphColor, "c2Main", 15780518},
    {kGraphColor, "c2Over", 16711680},      {kGraphColor, "c2Start", 12897490},
    {kGraphColor, "c2End", 16777215},       {kGraphColor, "c2ThreLine", 16711680},
    {kGraphColor, "c2AnaLine", 255},        {kGraphColor, "c2CenterLine", 8421504},
    {kGraphColor, "c2Point", 16711680},     {kGraphColor, "c2AreaLine", 0},
}};

} // namespace qx7::ini

namespace qx7 {

/// The start-up values of the settings file: caption, title, icon and idle limit from
/// "Application", the region and the device-server address from "Information".
struct StartupSettings
{
    QString formCaption;
    QString appTitle;
    QString appIcon;
    int cpuPower = ini::kDefaultCpuPower;
    QString region;
    QString remoteAddress;
    QString remotePort;
};

StartupSettings readStartupSettings(const SettingsFile &file);

/// Copies the start-up values that live in the session (Region, FormCaption, CpuPower,
/// RemoteAddress, RemotePort).
void applyStartupSettings(const StartupSettings &settings, TSession &session);

/// Stores the device server's address and port in "Information"; anything but Ok means the
/// file was left as it was.
SettingsFile::Status saveRemoteAddress(const QString &settingsPath, const QString &address,
                                       const QString &port);

/// A colour of the table, or its default.
int readColorSetting(const SettingsFile &file, const ini::ColorSetting &setting);

} // namespace qx7
