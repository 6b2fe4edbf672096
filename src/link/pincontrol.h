#pragma once

#include <QByteArray>
#include <QStringList>

namespace qx7 {

/// The device server's pin-control request: the data-mode line sits on pin bit 1.
QByteArray PinControlPacket(bool on);

/// Console lines for the first `count` bytes of a device-server reply buffer, one per
/// byte as two upper-case hex digits, two spaces and the decimal value ("1B  27").
/// Offsets beyond the buffer read as 0, like a freshly cleared receive buffer.
QStringList deviceReplyLines(const QByteArray &buffer, int count);

} // namespace qx7
