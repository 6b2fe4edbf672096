#pragma once

#include <QByteArray>

class QImage;

namespace qx7 {

/// The picture as a baseline JPEG with libjpeg's default settings (quality 75); empty when
/// the picture is empty.
QByteArray encodeJpeg(const QImage &image);

} // namespace qx7
