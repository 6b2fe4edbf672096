#pragma once

#include "band.h"
#include "stationidentity.h"
#include "stationsettings.h"

#include <QByteArray>

namespace qx7::sim {

/// Length of the settings image a station returns for "@PR" and "@CK/Q".
constexpr int kSettingsImageSize = 105;

/// The station's settings in its internal text form, one field at a fixed offset.
QByteArray buildSettingsImage(const StationSettings &settings, const StationIdentity &identity,
                              const Band &band);

/// The internal two-character forms of the option settings.
QByteArray modeCode(Mode mode);
QByteArray parityCode(Parity parity);

} // namespace qx7::sim
