/*
 * Renders a station's settings as a 105-character text image with fixed field offsets. Each field
 * is converted to text and written by put() onto a buffer prefilled with '0', so any position left
 * unwritten reads '0'.
 */
#include "settingsimage.h"

#include "hex.h"

namespace qx7::sim {

namespace {
constexpr int kRouteFieldWidth = 22;
constexpr int kVersionFieldWidth = 24;

// Writing stops at the end of the image, so text running past the last position is cut off instead
// of growing the image.
void put(QByteArray &image, int offset, QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size() && offset + i < image.size(); ++i)
        image[offset + i] = text[i];
}

QByteArrayView onOff(bool on)
{
    return on ? "01" : "00";
}
} // namespace

// The return after the switch covers values outside the enumerators; parityCode does the same.
QByteArray modeCode(Mode mode)
{
    switch (mode) {
    case Mode::Command:
        return "00";
    case Mode::Text:
        return "01";
    case Mode::Binary:
        return "02";
    }
    return "00";
}

QByteArray parityCode(Parity parity)
{
    switch (parity) {
    case Parity::None:
        return "00";
    case Parity::Even:
        return "01";
    case Parity::Odd:
        return "02";
    }
    return "00";
}

QByteArray buildSettingsImage(const StationSettings &s, const StationIdentity &identity,
                              const Band &band)
{
    QByteArray image(kSettingsImageSize, '0');

    QByteArray routeField;
    int routeCount = 0;
    if (s.routeRegister) {
        for (quint8 id : s.routeRegister->stations)
            routeField.append(toHex(id));
        routeCount = int(s.routeRegister->stations.size());
    }
    // The 22 characters hold eleven stations of two hex digits each; a shorter route is padded
    // with '0' and a longer one is cut.
    routeField = routeField.leftJustified(kRouteFieldWidth, '0', true);

    QByteArray version = "QX-7 FIRMWARE VER ";
    // The firmware text is padded or cut to two characters, so "3" gives "VER 3.0". The resulting
    // 21 characters are then padded with spaces to 24.
    const QByteArray firmware = identity.firmware.leftJustified(2, '0', true);
    version.append(firmware.at(0)).append('.').append(firmware.at(1));
    version = version.leftJustified(kVersionFieldWidth, ' ', true);

    put(image, 0, "01"); // layout version
    put(image, 2, toHex(s.userId, 4));
    put(image, 6, onOff(s.rssiInfo));
    put(image, 8, toHex(unsigned(s.channel)));
    put(image, 10, toHex(s.groupId));
    put(image, 12, toHex(s.equipmentId));
    put(image, 14, toHex(s.destinationId));
    put(image, 16, onOff(s.recordRoute));
    put(image, 18, "0");
    put(image, 19, s.routeInfo ? "1" : "0");
    put(image, 20, toHex(unsigned(routeCount)));
    put(image, 22, routeField);
    put(image, 44, onOff(s.echo));
    put(image, 46, s.baudCode);
    put(image, 48, parityCode(s.parity));
    put(image, 50, toHex(unsigned(s.stopBits)));
    put(image, 52, toHex(s.retries));
    put(image, 54, modeCode(s.mode));
    put(image, 56, toHex(s.inputWait));
    put(image, 58, toHex(s.binaryIdle));
    // "ON" and "OF" map to "01" and "00"; any other value is written as it stands.
    put(image, 60, s.testData == "ON" ? "01" : s.testData == "OF" ? "00" : s.testData);
    put(image, 62, s.responseText ? "01" : "00");
    put(image, 64, toHex(s.busyWait));
    put(image, 66, identity.serial.left(7));
    put(image, 73, toHex(s.power));
    put(image, 75, version);
    put(image, 99, identity.receiveOnly ? "2" : "0");
    put(image, 100, QByteArray::number(identity.board));
    // The band is zero-padded to four digits and fills positions 101 to 104, the end of the image.
    put(image, 101, QByteArray::number(band.mhz).rightJustified(4, '0'));
    return image;
}

} // namespace qx7::sim
