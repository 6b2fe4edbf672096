#pragma once

#include "pseudoterminal.h"
#include "recordinghost.h"

#include "link/linkengine.h"
#include "link/serialmoduleport.h"
#include "tools/toolsset.h"

#include <QTest>

namespace qx7::test {

/// The tools against a real link engine whose port is a pseudo-terminal; the test
/// plays the module on the far side.
struct ToolsRig
{
    Pty pty;
    SerialModulePort port;
    LinkEngine engine;
    RecordingHost host{engine};
    ToolsSet tools{engine, host};

    ToolsRig()
    {
        if (port.open(PortSettings{pty.slavePath()}))
            engine.setPort(&port);
    }
    bool ready() { return pty.isValid() && port.isOpen(); }

    /// Reads the next line the tool sends, then answers it as the module would.
    QByteArray answer(const QByteArray &response, int timeoutMs = 5000)
    {
        const QByteArray line = pty.readLines(1, timeoutMs);
        if (!response.isEmpty())
            pty.write(response);
        return line;
    }

    /// Lets the idle passes run until nothing more happens on the wire.
    QByteArray quietWire(int ms = 300) { return pty.readAvailable(ms); }
};

} // namespace qx7::test
