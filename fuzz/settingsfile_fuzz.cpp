// The settings file: any bytes loaded, every entry read in each form, one entry written,
// saved and loaded again.

#include "check.h"
#include "link/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>

namespace {

using qx7::SettingsFile;

// One file for the whole run: under TMPDIR when set, else in memory where there is /dev/shm.
const QString &scratchPath()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString base =
            !qEnvironmentVariableIsSet("TMPDIR") && QDir(QStringLiteral("/dev/shm")).exists()
                ? QStringLiteral("/dev/shm")
                : QDir::tempPath();
        return std::make_unique<QTemporaryDir>(base + QStringLiteral("/qx7fuzz-XXXXXX"));
    }();
    static const QString path = dir->filePath(QStringLiteral("fuzz.ini"));
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The file's lines without line ends or trailing CRs (a last line ending in CR gets LF when a
// line is added after it), as bytes or, when `asText`, as text.
QStringList fileLines(const SettingsFile &file, bool asText)
{
    const QByteArray bytes = file.data();
    QByteArrayView data = bytes;
    if (file.encoding() == SettingsFile::Encoding::Utf8WithBom) {
        data = data.sliced(3);
    }
    QStringList lines;
    while (!data.isEmpty()) {
        const qsizetype end = data.indexOf('\n');
        QByteArrayView line = end < 0 ? data : data.first(end);
        data = end < 0 ? QByteArrayView() : data.sliced(end + 1);
        if (end >= 0 && line.endsWith('\r')) {
            line.chop(1);
        }
        QString text = QString::fromLatin1(line);
        if (asText && file.encoding() == SettingsFile::Encoding::ShiftJis) {
            // A lead byte left without its second byte reads as nothing.
            QStringDecoder decoder("Shift_JIS");
            text = decoder(line);
        } else if (asText) {
            text = QString::fromUtf8(line);
        }
        while (text.endsWith(u'\r')) {
            text.chop(1);
        }
        lines << text;
    }
    // A last line (without line end) of nothing but such a byte is gone once the file is
    // rewritten as UTF-8.
    if (asText && !bytes.endsWith('\n') && !lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// `after` is `before` with one run of 1..most lines inserted.
bool insertedLines(const QStringList &before, const QStringList &after, qsizetype most)
{
    const qsizetype added = after.size() - before.size();
    if (added < 1 || added > most) {
        return false;
    }
    qsizetype at = 0;
    while (at < before.size() && before[at] == after[at]) {
        ++at;
    }
    return before.mid(at) == after.mid(at + added);
}

qsizetype changedLines(const QStringList &before, const QStringList &after)
{
    qsizetype changed = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        changed += before[i] != after[i] ? 1 : 0;
    }
    return changed;
}

QString readValue(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.size() >= 2 && (trimmed.front() == u'"' || trimmed.front() == u'\'') &&
        trimmed.back() == trimmed.front()) {
        return trimmed.mid(1, trimmed.size() - 2);
    }
    return trimmed;
}

void checkReads(const SettingsFile &file)
{
    constexpr int kOneDefault = -123456;
    constexpr int kOtherDefault = 654321;
    for (const QString &section : file.sections()) {
        FUZZ_CHECK(file.hasSection(section));
        for (const QString &key : file.keys(section)) {
            FUZZ_CHECK(file.hasKey(section, key));
            const QString text = file.readString(section, key, QStringLiteral("\n"));
            FUZZ_CHECK(!text.contains(u'\n'));
            const auto parsed = SettingsFile::parseInteger(text);
            const int one = file.readInteger(section, key, kOneDefault);
            const int other = file.readInteger(section, key, kOtherDefault);
            FUZZ_CHECK(parsed ? one == *parsed && other == *parsed
                              : one == kOneDefault && other == kOtherDefault);
            const int color = file.readColor(section, key, -1);
            FUZZ_CHECK(color == -1 || (color >= 0 && color <= 0xFFFFFF));
            FUZZ_CHECK(color == (parsed && *parsed >= 0 && *parsed <= 0xFFFFFF ? *parsed : -1));
        }
    }
}

void checkSameEntries(const SettingsFile &a, const SettingsFile &b)
{
    FUZZ_CHECK(a.sections() == b.sections());
    for (const QString &section : a.sections()) {
        FUZZ_CHECK(a.keys(section) == b.keys(section));
        for (const QString &key : a.keys(section)) {
            const QString value = a.readString(section, key);
            // Bytes Shift_JIS cannot read come back as substitutes, and one cut off at the
            // end of a line is dropped: such a value may read back shorter after a save.
            if (a.encoding() == SettingsFile::Encoding::ShiftJis &&
                (value.contains(QChar(0x1A)) || value.contains(QChar(0xFFFD)))) {
                continue;
            }
            FUZZ_CHECK(value == b.readString(section, key));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("qx7.*=false"));
        return true;
    }();
    Q_UNUSED(quiet)
    if (size == 0) {
        return 0;
    }
    const uint8_t where = data[0];
    FuzzedDataProvider input(data + 1, size - 1);
    const std::string nameBytes = input.ConsumeRandomLengthString(24);
    const std::string valueBytes = input.ConsumeRandomLengthString(48);
    const std::string fileText = input.ConsumeRemainingBytesAsString();
    const QByteArray original(fileText.data(), qsizetype(fileText.size()));

    const QString &path = scratchPath();
    {
        QFile out(path);
        FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(out.write(original) == original.size());
    }
    SettingsFile file(path);
    FUZZ_CHECK(file.load());
    FUZZ_CHECK(file.data() == original);
    checkReads(file);

    // An existing key, a new key in an existing section, or a new section.
    const QString name = QString::fromUtf8(nameBytes.data(), qsizetype(nameBytes.size()));
    const QString value = QString::fromUtf8(valueBytes.data(), qsizetype(valueBytes.size()));
    const QStringList sections = file.sections();
    QString section = name;
    QString key = name;
    if (!sections.isEmpty() && where % 3 != 2) {
        section = sections.at((where / 3) % sections.size());
        const QStringList keys = file.keys(section);
        if (where % 3 == 0 && !keys.isEmpty()) {
            key = keys.at((where / 3) % keys.size());
        }
    } else {
        section = name.left(name.size() / 2);
        key = name.mid(name.size() / 2);
    }
    const bool hadKey = file.hasKey(section, key);
    const bool hadSection = file.hasSection(section);
    const SettingsFile::Encoding encodingBefore = file.encoding();
    const QStringList before = fileLines(file, false);
    const QStringList beforeText = fileLines(file, true);
    const QByteArray dataBefore = file.data();
    if (!file.writeString(section, key, value)) {
        FUZZ_CHECK(file.data() == dataBefore);
    } else {
        // Lines keep their bytes, or their text when the file moved to UTF-8 to hold the value.
        const bool sameEncoding = file.encoding() == encodingBefore;
        const QStringList after = fileLines(file, !sameEncoding);
        const QStringList &was = sameEncoding ? before : beforeText;
        if (hadKey) {
            FUZZ_CHECK(after.size() == was.size() && changedLines(was, after) <= 1);
        } else {
            FUZZ_CHECK(insertedLines(was, after, hadSection ? 1 : 3));
        }
        // A value equal to the stored one is left as it is, quotes and all.
        const QString read = file.readString(section, key);
        FUZZ_CHECK(read == readValue(value) || read == value);
        FUZZ_CHECK(file.hasSection(section));
    }
    checkReads(file);

    if (file.status() == SettingsFile::Status::Unencodable) {
        // A value the file could not hold: the file is not written at all.
        FUZZ_CHECK(!file.save());
        FUZZ_CHECK(fileBytes(path) == original);
        return 0;
    }
    FUZZ_CHECK(file.save());
    const QByteArray saved = fileBytes(path);
    FUZZ_CHECK(saved == file.data());
    SettingsFile again(path);
    FUZZ_CHECK(again.load());
    FUZZ_CHECK(again.data() == saved);
    if (again.encoding() == file.encoding()) {
        checkSameEntries(file, again);
    }
    return 0;
}
