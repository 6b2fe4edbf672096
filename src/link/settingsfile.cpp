/*
 * Implements SettingsFile as the bytes it read plus one small record per line. load() or
 * loadFromData() picks the encoding, and split() records each line's offset, length, kind, "="
 * position and line end in m_data. Lookups decode names as needed and match them
 * case-insensitively. Writes leave m_data alone: they append new bytes to m_written and repoint
 * that line's record, so data() joins untouched original bytes with rewritten lines. A Shift_JIS
 * file that must hold a character it cannot encode is first re-encoded whole into UTF-8. Through
 * refuse(), the first failure reason sticks until the next load.
 */
#include "settingsfile.h"

#include "linklog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace qx7 {

namespace {

constexpr char kShiftJis[] = "Shift_JIS";
constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";
// Indexed by Line::eol: 0 for no line end, 1 for LF, 2 for CR LF.
constexpr QByteArrayView kLineEnds[] = {"", "\n", "\r\n"};

/// Bytes both encodings read as the same character. The Shift_JIS tables read three
/// control bytes as other controls (1A, 1C and 7F trade places), so those take the decoder.
bool isAscii(QByteArrayView data)
{
    return std::all_of(data.begin(), data.end(), [](char c) {
        return uchar(c) < 0x80 && c != 0x1A && c != 0x1C && c != 0x7F;
    });
}

bool isUtf8(QByteArrayView data)
{
    // A line end never falls inside a character, so a large file is checked in pieces cut
    // at line ends, without holding all of it decoded at once.
    constexpr qsizetype kPiece = 64 * 1024;
    // With Stateless the decoder carries nothing between calls, which is sound here because each
    // piece ends at a line end.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.size();
        if (end - start > kPiece) {
            // A piece runs from kPiece bytes on to the next newline, or to the end if there is
            // none. In a 200 KiB file whose first newline past 65536 is at 70000, the first piece
            // is 70001 bytes.
            const qsizetype newline = data.indexOf('\n', start + kPiece);
            end = newline < 0 ? data.size() : newline + 1;
        }
        const QString piece = decoder(data.sliced(start, end - start));
        Q_UNUSED(piece)
        if (decoder.hasError()) {
            return false;
        }
        start = end;
    }
    return true;
}

QString unquoted(QString value)
{
    // Only a value of two or more characters with the same quote at both ends loses them; a lone
    // quote or mismatched quotes stay.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{}

QString SettingsFile::programSettingsPath()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix, so "app.bin.exe" gives "app.bin.ini" in the
    // same folder.
    return program.dir().filePath(program.completeBaseName() + QStringLiteral(".ini"));
}

std::optional<int> SettingsFile::parseInteger(QStringView text)
{
    text = text.trimmed();
    int base = 10;
    if (text.startsWith(u'$')) {
        text = text.mid(1);
        base = 16;
    } else if (text.startsWith(QLatin1StringView("0x"), Qt::CaseInsensitive)) {
        text = text.mid(2);
        base = 16;
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (base == 16) {
        // At most eight hex digits fit 32 bits, and a sign after the prefix is refused.
        // "$FFFFFFFF" reads as 4294967295 and the cast below turns it into -1.
        if (text.size() > 8 || text.startsWith(u'+') || text.startsWith(u'-')) {
            return std::nullopt;
        }
        bool ok = false;
        const uint value = text.toUInt(&ok, 16);
        return ok ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
    }
    bool ok = false;
    // Decimal accepts a sign; out-of-range or non-numeric text gives nullopt.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool SettingsFile::load()
{
    m_lines.clear();
    m_data.clear();
    m_written.clear();
    m_changed = false;
    m_existed = false;
    m_status = Status::Ok;
    // The file may be missing, so the encoding is set before that check; new values are then
    // written in it.
    m_encoding = m_shiftJisFirst ? Encoding::ShiftJis : Encoding::Utf8;
    QFile file(m_path);
    // A missing file reads as empty, with m_existed false and status Ok, so save() creates it.
    if (!file.exists()) {
        return true;
    }
    m_existed = true;
    // m_existed stays true and the status says why the file was not read, so save() refuses and
    // never replaces a file it could not read.
    if (file.size() > kMaxFileSize) {
        refuse(Status::TooLarge);
    } else if (!file.open(QIODevice::ReadOnly)) {
        refuse(Status::NotReadable);
    } else {
        // One byte more than allowed shows a file that grew since its size was taken.
        loadFromData(file.read(std::min<qint64>(file.size(), kMaxFileSize) + 1));
    }
    if (m_status != Status::Ok) {
        qCWarning(lcLink) << "settings file not read:" << m_path << int(m_status);
        return false;
    }
    return true;
}

void SettingsFile::loadFromData(const QByteArray &data)
{
    m_lines.clear();
    m_written.clear();
    m_data.clear();
    m_status = Status::Ok;
    // This also catches the extra byte load() reads from a file that grew past the limit.
    if (data.size() > kMaxFileSize) {
        refuse(Status::TooLarge);
        return;
    }
    m_data = data;
    qsizetype start = 0;
    // The order decides the encoding. A mark always means UTF-8. With Shift_JIS first, pure ASCII
    // is Shift_JIS. Otherwise valid UTF-8 is UTF-8 and anything else is Shift_JIS, so an ASCII
    // file reads as UTF-8 when Shift_JIS is not first.
    if (QByteArrayView(m_data).startsWith(kUtf8Bom)) {
        m_encoding = Encoding::Utf8WithBom;
        start = kUtf8Bom.size();
    } else if (m_shiftJisFirst && isAscii(m_data)) {
        m_encoding = Encoding::ShiftJis;
    } else {
        m_encoding = isUtf8(m_data) ? Encoding::Utf8 : Encoding::ShiftJis;
    }
    split(start);
}

void SettingsFile::split(qsizetype from)
{
    const QByteArrayView body = QByteArrayView(m_data).sliced(from);
    // Counts a final line without LF: "a\nb" and "a\nb\n" both give 2, and an empty body gives 0.
    const qsizetype count = body.count('\n') + (body.endsWith('\n') || body.isEmpty() ? 0 : 1);
    if (count > kMaxLines) {
        m_data.clear();
        refuse(Status::TooManyLines);
        return;
    }
    m_lines.reserve(count);
    const QByteArrayView all = m_data;
    qsizetype start = from;
    while (start < all.size()) {
        const qsizetype newline = all.indexOf('\n', start);
        qsizetype end = newline < 0 ? all.size() : newline;
        quint8 eol = newline < 0 ? 0 : 1;
        // A CR belongs to the line end only directly before the LF. newline > start keeps an empty
        // line from looking back into the line before it.
        if (newline > start && all[newline - 1] == '\r') {
            --end;
            eol = 2;
        }
        Line line = parseLine(all.sliced(start, end - start));
        line.start = start;
        line.eol = eol;
        m_lines.push_back(line);
        start = newline < 0 ? all.size() : newline + 1;
    }
}

SettingsFile::Line SettingsFile::parseLine(QByteArrayView raw) const
{
    Line line;
    line.length = int(raw.size());
    const QString trimmed = decode(raw).trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
        return line;
    }
    // A "[" line without "]" stays Other and is not a header, so keys after it still count as part
    // of the section before.
    if (trimmed.startsWith(u'[')) {
        if (trimmed.indexOf(u']') > 0) {
            line.kind = Kind::Section;
        }
        return line;
    }
    // A key needs a name before its "="; "=" never occurs inside a multi-byte character in
    // UTF-8 or Shift_JIS, so the first "=" byte is the first "=" of the text.
    if (trimmed.indexOf(u'=') > 0) {
        line.kind = Kind::Key;
        // This is the byte offset in the untrimmed raw line, which name(), value() and
        // writeString() slice at.
        line.equals = int(raw.indexOf('='));
    }
    return line;
}

QByteArrayView SettingsFile::bytes(const Line &line) const
{
    // start is an offset into whichever buffer the written flag names.
    const QByteArray &store = line.written ? m_written : m_data;
    return QByteArrayView(store).sliced(line.start, line.length);
}

QString SettingsFile::name(const Line &line) const
{
    if (line.kind == Kind::Key) {
        return decode(bytes(line).first(line.equals)).trimmed();
    }
    const QString trimmed = decode(bytes(line)).trimmed();
    // Takes the text between "[" and the first "]", trimmed, so "[ Information ] ; x" gives
    // "Information".
    return trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
}

QString SettingsFile::value(const Line &line) const
{
    // insideLine keeps a U+FEFF right after "=" as part of the value.
    return unquoted(decode(bytes(line).sliced(line.equals + 1), true).trimmed());
}

QString SettingsFile::decode(QByteArrayView bytes, bool insideLine) const
{
    // Both encodings keep ASCII as it is, and most lines are ASCII only.
    if (isAscii(bytes)) {
        // Latin-1 is exact here because isAscii excludes the three bytes Shift_JIS reads
        // differently.
        return QString::fromLatin1(bytes);
    }
    if (m_encoding == Encoding::ShiftJis) {
        QStringDecoder decoder(kShiftJis);
        return decoder(bytes);
    }
    if (insideLine) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder(bytes);
    }
    return QString::fromUtf8(bytes);
}

QByteArray SettingsFile::encode(const QString &text) const
{
    if (m_encoding != Encoding::ShiftJis) {
        return text.toUtf8();
    }
    QStringEncoder encoder(kShiftJis);
    return encoder(text);
}

bool SettingsFile::makeEncodable(const QString &text)
{
    // A Shift_JIS file can hold the text when it survives an encode-then-decode round trip
    // unchanged.
    if (m_encoding != Encoding::ShiftJis || decode(encode(text)) == text) {
        return true;
    }
    if (!convertsToUtf8()) {
        qCWarning(lcLink) << "settings file cannot hold" << text << "in its encoding";
        refuse(Status::Unencodable);
        return false;
    }
    qCInfo(lcLink) << "settings file converted to UTF-8 to hold" << text;
    reencodeAll();
    return true;
}

bool SettingsFile::convertsToUtf8() const
{
    for (const Line &line : m_lines) {
        const QByteArrayView raw = bytes(line);
        // Only non-ASCII lines need checking; each one must decode as Shift_JIS without error and
        // encode back to the same bytes.
        if (isAscii(raw)) {
            continue;
        }
        // A line that also reads as UTF-8 may well be UTF-8 written into a Shift_JIS file;
        // converting it would turn its text into something else.
        if (isUtf8(raw)) {
            return false;
        }
        QStringDecoder decoder(kShiftJis, QStringConverter::Flag::Stateless);
        const QString text = decoder(raw);
        if (decoder.hasError() || encode(text) != raw) {
            return false;
        }
    }
    return true;
}

void SettingsFile::reencodeAll()
{
    QByteArray utf8;
    utf8.reserve(m_data.size() + m_written.size());
    for (const Line &line : m_lines) {
        utf8.append(decode(bytes(line)).toUtf8()).append(kLineEnds[line.eol]);
    }
    // With Shift_JIS first, a mark is added, since that mode treats an unmarked file as Shift_JIS
    // whenever both encodings would read it alike.
    m_encoding = m_shiftJisFirst ? Encoding::Utf8WithBom : Encoding::Utf8;
    m_data = utf8;
    m_written.clear();
    m_lines.clear();
    // split(0) rebuilds every record over the new buffer, so all lines now point into m_data and
    // m_written is empty. The mark is not in m_data; data() adds it.
    split(0);
    m_changed = true;
}

void SettingsFile::refuse(Status why)
{
    // Only the first read or encoding failure sticks. NotWritable, left by a failed save, can
    // still be replaced by a later reason.
    if (m_status == Status::Ok || m_status == Status::NotWritable) {
        m_status = why;
    }
}

QByteArray SettingsFile::data() const
{
    QByteArray out;
    if (m_encoding == Encoding::Utf8WithBom) {
        out.append(kUtf8Bom);
    }
    for (const Line &line : m_lines) {
        out.append(bytes(line)).append(kLineEnds[line.eol]);
    }
    return out;
}

bool SettingsFile::save()
{
    // A failed read or refused value blocks saving for good, while NotWritable lets save() try
    // again.
    if (m_status != Status::Ok && m_status != Status::NotWritable) {
        return false;
    }
    // An existing file with no changes is never rewritten.
    if (m_existed && !m_changed) {
        return true;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data()) < 0 || !file.commit()) {
        qCWarning(lcLink) << "cannot write settings file" << m_path << file.errorString();
        m_status = Status::NotWritable;
        return false;
    }
    m_status = Status::Ok;
    m_existed = true;
    m_changed = false;
    return true;
}

int SettingsFile::findSection(const QString &section) const
{
    for (int i = 0; i < int(m_lines.size()); ++i) {
        if (m_lines[i].kind == Kind::Section && sameName(name(m_lines[i]), section)) {
            return i;
        }
    }
    return -1;
}

int SettingsFile::findKey(const QString &section, const QString &key) const
{
    bool inSection = false;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Kind::Section) {
            // Each header resets membership, so a section name repeated later is searched as well,
            // and the first matching key across all of them wins.
            inSection = sameName(name(line), section);
        } else if (inSection && line.kind == Kind::Key && sameName(name(line), key)) {
            return i;
        }
    }
    return -1;
}

bool SettingsFile::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

bool SettingsFile::hasKey(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

QStringList SettingsFile::sections() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind != Kind::Section) {
            continue;
        }
        const QString section = name(line);
        if (!names.contains(section, Qt::CaseInsensitive)) {
            names << section;
        }
    }
    return names;
}

QStringList SettingsFile::keys(const QString &section) const
{
    QStringList names;
    bool inSection = false;
    for (const Line &line : m_lines) {
        if (line.kind == Kind::Section) {
            inSection = sameName(name(line), section);
        } else if (inSection && line.kind == Kind::Key) {
            const QString key = name(line);
            if (!names.contains(key, Qt::CaseInsensitive)) {
                names << key;
            }
        }
    }
    return names;
}

QString SettingsFile::readString(const QString &section, const QString &key,
                                 const QString &defaultValue) const
{
    const int index = findKey(section, key);
    return index < 0 ? defaultValue : value(m_lines[index]);
}

int SettingsFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const int index = findKey(section, key);
    if (index < 0) {
        return defaultValue;
    }
    return parseInteger(value(m_lines[index])).value_or(defaultValue);
}

int SettingsFile::readColor(const QString &section, const QString &key, int defaultValue) const
{
    const int value = readInteger(section, key, -1);
    // The -1 default makes a missing key and unparsable text fall to defaultValue, along with
    // anything outside the range; "$FFFFFFFF" reads as -1 and so gives the default.
    return value >= 0 && value <= 0xFFFFFF ? value : defaultValue;
}

// Inserted lines copy the first line end in the file, or LF when no line has one.
quint8 SettingsFile::newLineEnd() const
{
    for (const Line &line : m_lines) {
        if (line.eol != 0) {
            return line.eol;
        }
    }
    return 1;
}

void SettingsFile::setLine(int index, const QByteArray &raw, bool insert)
{
    Line line = parseLine(raw);
    line.start = m_written.size();
    line.written = true;
    m_written.append(raw);
    if (insert) {
        line.eol = newLineEnd();
        // If the line before was the last one and had no line end, it gets one; otherwise the new
        // line would be joined onto it on output.
        if (index > 0 && m_lines[index - 1].eol == 0) {
            m_lines[index - 1].eol = line.eol;
        }
        m_lines.insert(m_lines.begin() + index, line);
    } else {
        // A replaced line keeps the old line's line end.
        line.eol = m_lines[index].eol;
        m_lines[index] = line;
    }
    m_changed = true;
}

bool SettingsFile::readsBack(const QString &section, const QString &key, const QString &value) const
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) {
        return false;
    }
    // The lines as they will read back, in the encoding the file will have by then.
    const auto asRead = [this](const QString &text) {
        // Mirrors makeEncodable: text Shift_JIS cannot hold will be stored as UTF-8, so it is
        // checked as UTF-8 reads it back.
        if (m_encoding == Encoding::ShiftJis && decode(encode(text)) == text) {
            return text;
        }
        return QString::fromUtf8(text.toUtf8());
    };
    const QString entry = asRead(key + u'=' + value).trimmed();
    // A key starting with ";", "#" or "[" would read back as a comment or a section header.
    if (entry.startsWith(u';') || entry.startsWith(u'#') || entry.startsWith(u'[')) {
        return false;
    }
    const qsizetype equals = entry.indexOf(u'=');
    // For key "a=b" and value "c", the entry "a=b=c" splits at the first "=" and reads as key "a",
    // so it is refused. An empty or blank key fails too.
    if (equals <= 0 || !sameName(entry.first(equals).trimmed(), key)) {
        return false;
    }
    const QString header = asRead(u'[' + section + u']').trimmed();
    const qsizetype close = header.indexOf(u']');
    // A section "a]b" gives "[a]b]", which reads back as "a", so it is refused.
    return close > 0 && sameName(header.mid(1, close - 1).trimmed(), section);
}

bool SettingsFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!readsBack(section, key, value)) {
        // Written as given, it would split the line or land under another key or section.
        qCWarning(lcLink) << "settings entry not written:" << section << key << value;
        return false;
    }
    int index = findKey(section, key);
    // Writing the value a key already has changes nothing and keeps m_changed as it was.
    if (index >= 0 && this->value(m_lines[index]) == value) {
        return true;
    }
    if (!makeEncodable(section + key + value)) {
        return false;
    }
    // makeEncodable may have rebuilt every line record, so the index is looked up again.
    index = findKey(section, key);
    if (index >= 0) {
        // Keep the key as written and any blanks after "=".
        const Line &current = m_lines[index];
        const QByteArrayView raw = bytes(current);
        // The new line keeps the bytes up to "=" and the blanks after it: "Port = 3" becomes "Port
        // = " followed by the new value. Anything after the old value on that line is dropped.
        qsizetype valueStart = current.equals + 1;
        while (valueStart < raw.size() && (raw[valueStart] == ' ' || raw[valueStart] == '\t')) {
            ++valueStart;
        }
        setLine(index, raw.first(valueStart).toByteArray() + encode(value), false);
        return true;
    }

    const int sectionIndex = findSection(section);
    const QByteArray keyLine = encode(key + u'=' + value);
    if (sectionIndex < 0) {
        int end = int(m_lines.size());
        // A blank line goes before a new section when the file's last line is not blank.
        if (end > 0 && !decode(bytes(m_lines[end - 1])).trimmed().isEmpty()) {
            setLine(end++, QByteArray(), true);
        }
        setLine(end, encode(u'[' + section + u']'), true);
        setLine(end + 1, keyLine, true);
        return true;
    }
    int insertAt = sectionIndex + 1;
    // The new key goes after the section's last key, so blank or comment lines after it stay
    // below. A section with no keys gets it right after its header.
    for (int i = sectionIndex + 1; i < int(m_lines.size()) && m_lines[i].kind != Kind::Section;
         ++i) {
        if (m_lines[i].kind == Kind::Key) {
            insertAt = i + 1;
        }
    }
    setLine(insertAt, keyLine, true);
    return true;
}

bool SettingsFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

void SettingsFile::deleteKey(const QString &section, const QString &key)
{
    const int index = findKey(section, key);
    if (index >= 0) {
        // Only the first matching key line is removed. Its bytes stay in the buffers, but data()
        // writes only the lines still recorded.
        m_lines.erase(m_lines.begin() + index);
        m_changed = true;
    }
}

void SettingsFile::eraseSection(const QString &section)
{
    bool inSection = false;
    const auto before = m_lines.size();
    // Drops each section of that name, header included, down to the next header of another name;
    // lines before the first header belong to no section and stay.
    std::erase_if(m_lines, [&](const Line &line) {
        if (line.kind == Kind::Section) {
            inSection = sameName(name(line), section);
        }
        return inSection;
    });
    m_changed = m_changed || m_lines.size() != before;
}

} // namespace qx7
