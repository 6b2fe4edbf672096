#pragma once

#include <functional>

namespace qx7 {

/// The system's warning beep, the one sound every user error starts with.
void warningBeep();

/// Replaces what the beep does (a counter where no sound can be heard); an empty function
/// restores the system's sound. Returns the one it replaces.
std::function<void()> setWarningBeepSound(std::function<void()> sound);

} // namespace qx7
