#pragma once

#include "samples/samplesset.h"

namespace qx7 {

class TMainForm;
class ToolsSet;

/// Puts the sample pages into the main window's samples page (the message board, the
/// transfer page and the design kit, with their popup menus) and has them follow the
/// window's page changes and model choice. Must be destroyed before the window and before
/// the tools.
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
    SamplesSet m_samples;
};

} // namespace qx7
