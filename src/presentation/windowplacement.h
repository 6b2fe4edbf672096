#pragma once

class QWidget;

namespace qx7 {

/// Moves a window (at its size now) so its centre is the owner's centre. Done by hand
/// rather than left to the dialog, which guesses a title bar of 40 pixels on displays
/// whose windows have no frames.
void centreOn(QWidget *window, const QWidget *owner);

} // namespace qx7
