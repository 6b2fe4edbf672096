#pragma once

#include <QString>

#include <memory>

namespace qx7 {

class AirMonitorIntegration;
class AirMonitorSet;
class ModulePort;
class PresentationIntegration;
class SamplesIntegration;
class SamplesSet;
class TMainForm;
class ToolsIntegration;
class ToolsSet;
class TrafficLogIntegration;

/// The main window with every feature put into it, in the one order that works: the tools
/// first (the route and the command panel serve the others), the pictures, the samples,
/// the air monitor (whose popup uses the pictures), the traffic log. The program, its
/// user-guide pictures, the benchmarks and the window tests all build the window this way.
class MainWindowAssembly
{
public:
    /// Throws StartupError as TMainForm does. Without a port the window uses the
    /// platform's serial port.
    explicit MainWindowAssembly(const QString &executablePath,
                                std::unique_ptr<ModulePort> port = {},
                                const QString &settingsPath = {});
    ~MainWindowAssembly();
    MainWindowAssembly(const MainWindowAssembly &) = delete;
    MainWindowAssembly &operator=(const MainWindowAssembly &) = delete;

    TMainForm &form() { return *m_form; }
    ToolsSet &tools();
    SamplesSet &samples();
    AirMonitorSet &airMonitor();
    PresentationIntegration &presentation() { return *m_presentation; }
    TrafficLogIntegration &trafficLog() { return *m_trafficLog; }

    /// As at the program's start: the window, disabled, under the caution window.
    void show();

private:
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<ToolsIntegration> m_tools;
    std::unique_ptr<PresentationIntegration> m_presentation;
    std::unique_ptr<SamplesIntegration> m_samples;
    std::unique_ptr<AirMonitorIntegration> m_airMonitor;
    std::unique_ptr<TrafficLogIntegration> m_trafficLog;
};

} // namespace qx7
