// Received transfer packets and received pictures: a run of frames (each a length byte and
// its bytes) goes to the reassembly, and the bytes as a whole to the JPEG decoder.

#include "check.h"

#include "samples/boardframe.h"
#include "samples/filetransfer.h"
#include "samples/jpegdecoder.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace qx7;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));

    TransferReceiver rx;
    QByteArray lastFile;
    for (qsizetype at = 0; at < input.size();) {
        const qsizetype length = static_cast<unsigned char>(input[at]);
        const QByteArrayView frame =
            input.sliced(at + 1).first(std::min<qsizetype>(length, input.size() - at - 1));
        at += 1 + frame.size();
        const TransferReceiver::Result r = rx.accept(frame);
        FUZZ_CHECK(rx.stored() <= transfer::kMaxPackets - 1);
        if (r == TransferReceiver::Result::Complete) {
            // A whole file: as many bytes as its packet count allows, and its packets again
            // are what arrived.
            const QByteArray &file = rx.file();
            FUZZ_CHECK(transfer::packetCount(file.size()) == rx.total());
            FUZZ_CHECK(file.size() <= transfer::kMaxFileBytes);
            FUZZ_CHECK(rx.type() == sampleframe::Picture || rx.type() == sampleframe::TextFile);
            lastFile = file;
        } else {
            FUZZ_CHECK(rx.file() == lastFile);
        }
    }

    if (const auto picture = decodeJpeg(input)) {
        FUZZ_CHECK(picture->width > 0 && picture->width <= kMaxPictureSide);
        FUZZ_CHECK(picture->height > 0 && picture->height <= kMaxPictureSide);
        FUZZ_CHECK(picture->rgb.size() == qsizetype(picture->width) * picture->height * 3);
    }
    return 0;
}
