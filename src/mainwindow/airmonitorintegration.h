#pragma once

#include "airmonitor/airmonitorset.h"

namespace qx7 {

class Led;
class PresentationIntegration;
class TMainForm;
class ToolsSet;
class GraphFileDrop;

/// Puts the air monitor into the main window: both measurement pages into the air-monitor
/// tab, the reload button into the top panel, the popup menu, the survey recorder's lamp into
/// the status bar, and has the pages follow the window's page changes, model choice and
/// colours. Needs the route tools for the route
/// and its period. Must be destroyed before the window and the tools.
class AirMonitorIntegration
{
public:
    AirMonitorIntegration(TMainForm &form, ToolsSet &tools);
    ~AirMonitorIntegration();

    AirMonitorSet &airMonitor() { return m_set; }
    /// The popup menu's options, picture, viewer, copy and print entries, acting on the
    /// chart of the air-monitor page in front. `presentation` must outlive this.
    void usePresentation(PresentationIntegration &presentation);

private:
    void applyColors();
    void showSurveyRunning(bool running);

    TMainForm &m_form;
    AirMonitorSet m_set;
    GraphFileDrop *m_drop = nullptr;
    Led *m_surveyLamp = nullptr;
};

} // namespace qx7
