#pragma once

#include "portinterface.h"
#include "portsettings.h"

namespace qx7 {

/// A port that opens and closes with the user's line parameters.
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
