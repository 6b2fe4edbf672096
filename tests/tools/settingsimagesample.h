#pragma once

#include <QByteArray>

namespace qx7::test {

/// A station's settings image with every shown field set and the hidden ones '-'.
inline QByteArray sampleSettingsImage(int size, const QByteArray &channel, const QByteArray &serial,
                                      const QByteArray &version)
{
    QByteArray b(size, '-');
    auto put = [&b](int offset, const QByteArray &text) {
        b.replace(offset, text.size(), text);
    };
    put(2, "0000");
    put(8, channel);
    put(10, "00");
    put(12, "01");
    put(14, "02");
    put(19, "1");
    put(22, "0A,1F,20              ");
    put(46, "19");
    put(48, "NO");
    put(50, "01");
    put(54, "CD");
    put(56, "0F");
    put(58, "05");
    put(60, "OF");
    put(62, "TX");
    put(66, serial);
    put(75, version);
    return b;
}

} // namespace qx7::test
