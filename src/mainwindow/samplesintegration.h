#pragma once

#include "pagehostadapter.h"

#include "samples/samplesset.h"

namespace qx7 {

class TMainForm;
class ToolsSet;

/// Puts the sample pages into the main window's samples page: the message board and the
/// design kit, their popup menus, the frames of their samples and the window's calls into
/// them. Must be destroyed before the window and before the tools.
class SamplesIntegration
{
public:
    SamplesIntegration(TMainForm &form, ToolsSet &tools);
    ~SamplesIntegration();
    SamplesIntegration(const SamplesIntegration &) = delete;
    SamplesIntegration &operator=(const SamplesIntegration &) = delete;

    SamplesSet &samples() { return m_samples; }

private:
    TMainForm &m_form;
    ToolsSet &m_tools;
    PageHostAdapter m_host;
    SamplesSet m_samples;
};

} // namespace qx7
