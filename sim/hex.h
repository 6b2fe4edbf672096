#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace qx7::sim {

/// Upper-case hexadecimal of `value`, zero-filled to `digits`.
QByteArray toHex(unsigned value, int digits = 2);

/// The value of a text made only of hexadecimal digits (either case), of exactly
/// `digits` characters.
std::optional<unsigned> parseHex(QByteArrayView text, int digits);

/// A received level in whole dBm as it travels on the wire: two hexadecimal digits of
/// its magnitude, limited to 0..140.
QByteArray levelToHex(int dbm);

/// Bytes made readable for the wire trace: printable ASCII as is, the rest as <XX>.
QByteArray printable(QByteArrayView bytes);

} // namespace qx7::sim
