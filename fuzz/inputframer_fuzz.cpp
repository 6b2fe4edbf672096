// The simulator's framing of the byte stream from the PC into command lines.

#include "check.h"
#include "inputframer.h"

#include <cstdint>

namespace {

using qx7::sim::InputFramer;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The number of data bytes a line announces ("@DT" or "@CP" and two hex digits), or -1.
int announcedData(const QByteArray &line)
{
    if (line.size() < 5 || line[0] != '@') {
        return -1;
    }
    const QByteArray code = line.mid(1, 2).toUpper();
    const int high = hexDigit(line[3]);
    const int low = hexDigit(line[4]);
    if ((code != "DT" && code != "CP") || high < 0 || low < 0) {
        return -1;
    }
    return high * 16 + low;
}

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

void checkLine(const InputFramer::Line &line)
{
    if (line.tooLong) {
        FUZZ_CHECK(line.text.isEmpty());
        return;
    }
    FUZZ_CHECK(!line.text.isEmpty() && line.text.size() <= InputFramer::kMaxLine);
    // Line breaks only inside the announced data, which the line holds whole.
    const int data = announcedData(line.text);
    const qsizetype dataEnd = data < 0 ? 0 : 5 + data;
    FUZZ_CHECK(line.text.size() >= dataEnd);
    for (qsizetype i = 0; i < line.text.size(); ++i) {
        FUZZ_CHECK(!isBreak(line.text[i]) || (i >= 5 && i < dataEnd));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The first byte says after how many bytes the framer is reset (0: never).
    const size_t resetAt = data[0];
    const QByteArrayView stream(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);

    InputFramer framer;
    qsizetype sinceLine = 0;
    for (qsizetype i = 0; i < stream.size(); ++i) {
        if (resetAt != 0 && size_t(i) == resetAt) {
            framer.reset();
            FUZZ_CHECK(!framer.hasPartial() && !framer.collectingData());
            sinceLine = 0;
        }
        const char byte = stream[i];
        const bool counted = framer.collectingData();
        const auto line = framer.push(byte);
        ++sinceLine;
        if (line) {
            FUZZ_CHECK(!counted);
            FUZZ_CHECK(line->tooLong ? !isBreak(byte) : isBreak(byte));
            FUZZ_CHECK(line->tooLong || line->text.size() < sinceLine);
            checkLine(*line);
            sinceLine = 0;
        }
        FUZZ_CHECK(!framer.collectingData() || framer.hasPartial());
    }
    return 0;
}
