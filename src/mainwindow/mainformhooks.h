#pragma once

#include "link/session.h"

#include <QString>

#include <functional>

class QMenu;

namespace qx7 {

/// Calls the main window makes into pages and panels that other subsystems fill in.
/// Every hook is optional; an empty one means that the page has nothing to do yet.
struct MainFormHooks
{
    // Model choice
    std::function<void(int item)> modelChosen;             ///< both air-monitor graphs reset
    std::function<void(bool visible)> extraCommandButtons; ///< "SI" and "RR" shown
    std::function<void(int minCh, int maxCh)> channelLimits;

    // Air monitor
    std::function<void()> releaseFrequencyMeasurement;       ///< before the port opens or closes
    std::function<void()> stopMeasurements;                  ///< both start switches off
    std::function<void(bool on)> measurementControlsEnabled; ///< start buttons, thresholds
    std::function<void()> measuringStationToSource;
    std::function<void(bool visible)> annotationControlsVisible;
    std::function<void(ScreenMode screenMode)> airMonitorPageEntered; ///< threshold back to -100
    std::function<void()> chartColors;                                ///< charts repainted

    // Samples
    std::function<void()> clearReceiveDisplay;
    std::function<void()> clearTransmitDisplay;
    std::function<void(bool on)> boardSendEnabled;
    std::function<void(bool on)> transferSendEnabled;
    std::function<void()> txRxIndicatorsIdle; ///< Rx/Tx indicators back to silver
    std::function<void(bool on)> ackIndicator;
    std::function<void(const QString &modelName)> samplesModelChosen; ///< design kit shown or not

    // Route panel
    std::function<void(int number)> sourceNumber;
};

} // namespace qx7
