#pragma once

#include "link/portinterface.h"
#include "mainwindow/portsettings.h"

namespace qx7 {

/// A port the main window can open and close with the user's parameters.
class ModulePort : public PortInterface
{
    Q_OBJECT
public:
    using PortInterface::PortInterface;

    /// Opens the device the settings name; false with errorText() set when it failed.
    virtual bool open(const PortSettings &settings) = 0;
    virtual void close() = 0;
    virtual QString errorText() const = 0;
    /// The last open failed because the user may not use the device.
    virtual bool permissionDenied() const = 0;
    /// The group that grants access to the device the last open was refused for.
    virtual QString accessGroup() const { return {}; }

signals:
    /// The device went away while open (for example an unplugged USB adapter).
    void portLost();
};

} // namespace qx7
