/*
 * Plays the warning beep through a replaceable function held in one function-local static; while
 * that function is empty, QApplication::beep plays instead.
 */
#include "warningbeep.h"

#include <QApplication>

#include <utility>

namespace qx7 {

namespace {

std::function<void()> &sound()
{
    static std::function<void()> current;
    return current;
}

} // namespace

void warningBeep()
{
    if (sound())
        sound()();
    else
        QApplication::beep();
}

std::function<void()> setWarningBeepSound(std::function<void()> replacement)
{
    // The old function is handed back so a caller can put it back later.
    return std::exchange(sound(), std::move(replacement));
}

} // namespace qx7
