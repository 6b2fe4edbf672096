#pragma once

#include <QByteArray>

namespace qx7::sim {

/// What a station is, as opposed to how it is set: fixed for the life of the module.
struct StationIdentity
{
    QByteArray firmware = "12";    // two characters, answered by "@VR"
    QByteArray serial = "S000001"; // a prefix character and six hexadecimal digits
    bool receiveOnly = false;
    int board = 0; // training board number 1 or 2 when a board's controller is attached
};

} // namespace qx7::sim
