#pragma once

#include "tools/toolsset.h"

namespace qx7 {

class TMainForm;

/// Puts the route and command tools into the main window: the route and command
/// panels, the tools page set beside the console, the terminal page's groups, the
/// code-send window and the converter button, and keeps them told of the model.
/// Must be destroyed before the window.
class ToolsIntegration
{
public:
    explicit ToolsIntegration(TMainForm &form);

    ToolsSet &tools() { return m_tools; }

private:
    ToolsSet m_tools;
};

} // namespace qx7
