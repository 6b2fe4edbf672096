/*
 * Builds the nine-byte pin-control request for the device server and turns reply bytes into
 * hex-and-decimal console lines.
 */
#include "pincontrol.h"

namespace qx7 {

namespace {
constexpr char kRequestCode = 27;
constexpr char kPinMask = 2;
constexpr int kPacketSize = 9;
} // namespace

QByteArray PinControlPacket(bool on)
{
    QByteArray packet(kPacketSize, '\0');
    packet[0] = kRequestCode;
    packet[1] = kPinMask;
    // Byte 1 always carries the mask; byte 5 repeats it to switch the pin on and holds zero to
    // switch it off.
    packet[5] = on ? kPinMask : '\0';
    return packet;
}

QStringList deviceReplyLines(const QByteArray &buffer, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const int value = i < buffer.size() ? static_cast<unsigned char>(buffer.at(i)) : 0;
        lines << QStringLiteral("%1  %2").arg(value, 2, 16, QLatin1Char('0')).toUpper().arg(value);
    }
    return lines;
}

} // namespace qx7
