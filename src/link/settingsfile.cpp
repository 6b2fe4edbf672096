#include "settingsfile.h"

#include "linklog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>

namespace qx7 {

namespace {

constexpr char kShiftJis[] = "Shift_JIS";
constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";
// Far beyond any real settings file; larger files are not read (nor overwritten).
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

bool isUtf8(QByteArrayView data)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(data);
    Q_UNUSED(text)
    return !decoder.hasError();
}

QString unquoted(QString value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{}

QString SettingsFile::programSettingsPath()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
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
        if (text.size() > 8 || text.startsWith(u'+') || text.startsWith(u'-')) {
            return std::nullopt;
        }
        bool ok = false;
        const uint value = text.toUInt(&ok, 16);
        return ok ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool SettingsFile::load()
{
    m_lines.clear();
    m_changed = false;
    m_existed = false;
    m_encoding = Encoding::Utf8;
    QFile file(m_path);
    if (!file.exists()) {
        return true;
    }
    m_existed = true;
    if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcLink) << "settings file not readable:" << m_path;
        m_unreadable = true;
        return false;
    }
    loadFromData(file.readAll());
    return true;
}

void SettingsFile::loadFromData(const QByteArray &data)
{
    m_lines.clear();
    m_unreadable = false;
    QByteArrayView body = data;
    if (body.startsWith(kUtf8Bom)) {
        m_encoding = Encoding::Utf8WithBom;
        body = body.sliced(kUtf8Bom.size());
    } else {
        m_encoding = isUtf8(body) ? Encoding::Utf8 : Encoding::ShiftJis;
    }

    qsizetype start = 0;
    while (start < body.size()) {
        const qsizetype newline = body.indexOf('\n', start);
        QByteArray raw;
        QByteArray eol;
        if (newline < 0) {
            raw = body.sliced(start).toByteArray();
            start = body.size();
        } else {
            const bool crlf = newline > start && body[newline - 1] == '\r';
            raw = body.sliced(start, newline - start - (crlf ? 1 : 0)).toByteArray();
            eol = crlf ? "\r\n" : "\n";
            start = newline + 1;
        }
        const QString text = decode(raw);
        m_lines.push_back(parseLine(std::move(raw), std::move(eol), text));
    }
}

SettingsFile::Line SettingsFile::parseLine(QByteArray raw, QByteArray eol, const QString &text)
{
    Line line;
    line.raw = std::move(raw);
    line.eol = std::move(eol);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
        return line;
    }
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals <= 0) {
        return line;
    }
    line.name = trimmed.left(equals).trimmed();
    if (line.name.isEmpty()) {
        return line;
    }
    line.kind = Kind::Key;
    line.value = unquoted(trimmed.mid(equals + 1).trimmed());
    // "=" never occurs inside a multi-byte character in UTF-8 or Shift_JIS.
    line.valueStart = int(line.raw.indexOf('=')) + 1;
    return line;
}

QString SettingsFile::decode(const QByteArray &bytes) const
{
    if (m_encoding == Encoding::ShiftJis) {
        QStringDecoder decoder(kShiftJis);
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

void SettingsFile::makeEncodable(const QString &text)
{
    if (m_encoding == Encoding::ShiftJis && decode(encode(text)) != text) {
        // A character Shift_JIS cannot hold: keep it by moving the whole file to UTF-8.
        qCInfo(lcLink) << "settings file converted to UTF-8 to hold" << text;
        reencodeAll();
    }
}

void SettingsFile::reencodeAll()
{
    for (Line &line : m_lines) {
        line = parseLine(decode(line.raw).toUtf8(), line.eol, decode(line.raw));
    }
    m_encoding = Encoding::Utf8;
    m_changed = true;
}

QByteArray SettingsFile::data() const
{
    QByteArray out;
    if (m_encoding == Encoding::Utf8WithBom) {
        out.append(kUtf8Bom);
    }
    for (const Line &line : m_lines) {
        out.append(line.raw).append(line.eol);
    }
    return out;
}

bool SettingsFile::save()
{
    if (m_unreadable) {
        return false;
    }
    if (m_existed && !m_changed) {
        return true;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data()) < 0 || !file.commit()) {
        qCWarning(lcLink) << "cannot write settings file" << m_path << file.errorString();
        return false;
    }
    m_existed = true;
    m_changed = false;
    return true;
}

int SettingsFile::findSection(const QString &section) const
{
    for (int i = 0; i < int(m_lines.size()); ++i) {
        if (m_lines[i].kind == Kind::Section && sameName(m_lines[i].name, section)) {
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
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Kind::Key && sameName(line.name, key)) {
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
        if (line.kind == Kind::Section && !names.contains(line.name, Qt::CaseInsensitive)) {
            names << line.name;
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
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Kind::Key &&
                   !names.contains(line.name, Qt::CaseInsensitive)) {
            names << line.name;
        }
    }
    return names;
}

QString SettingsFile::readString(const QString &section, const QString &key,
                                 const QString &defaultValue) const
{
    const int index = findKey(section, key);
    return index < 0 ? defaultValue : m_lines[index].value;
}

int SettingsFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const int index = findKey(section, key);
    if (index < 0) {
        return defaultValue;
    }
    return parseInteger(m_lines[index].value).value_or(defaultValue);
}

int SettingsFile::readColor(const QString &section, const QString &key, int defaultValue) const
{
    const int value = readInteger(section, key, -1);
    return value >= 0 && value <= 0xFFFFFF ? value : defaultValue;
}

QByteArray SettingsFile::newLineEnd() const
{
    for (const Line &line : m_lines) {
        if (!line.eol.isEmpty()) {
            return line.eol;
        }
    }
    return "\n";
}

void SettingsFile::insertLine(int index, const QString &text)
{
    const QByteArray eol = newLineEnd();
    if (index > 0 && m_lines[index - 1].eol.isEmpty()) {
        m_lines[index - 1].eol = eol;
    }
    makeEncodable(text);
    QByteArray raw = encode(text);
    m_lines.insert(m_lines.begin() + index, parseLine(std::move(raw), eol, text));
    m_changed = true;
}

bool SettingsFile::readsBack(const QString &section, const QString &key, const QString &value) const
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) {
        return false;
    }
    // As the line will read back from the file: a UTF-8 line loses a leading byte-order mark.
    const QString line = key + u'=' + value;
    const bool keepsEncoding = m_encoding == Encoding::ShiftJis && decode(encode(line)) == line;
    const Line entry = parseLine({}, {}, keepsEncoding ? line : QString::fromUtf8(line.toUtf8()));
    const Line header = parseLine({}, {}, u'[' + section + u']');
    return entry.kind == Kind::Key && sameName(entry.name, key) && header.kind == Kind::Section &&
           sameName(header.name, section);
}

bool SettingsFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!readsBack(section, key, value)) {
        // Written as given, it would split the line or land under another key or section.
        qCWarning(lcLink) << "settings entry not written:" << section << key << value;
        return false;
    }
    const int index = findKey(section, key);
    if (index >= 0) {
        if (m_lines[index].value == value) {
            return true;
        }
        makeEncodable(value);
        // Keep the key as written and any blanks after "=".
        Line &current = m_lines[index];
        int valueStart = current.valueStart;
        while (valueStart < current.raw.size() &&
               (current.raw[valueStart] == ' ' || current.raw[valueStart] == '\t')) {
            ++valueStart;
        }
        const QByteArray raw = current.raw.left(valueStart) + encode(value);
        current = parseLine(raw, current.eol, decode(raw));
        m_changed = true;
        return true;
    }

    const int sectionIndex = findSection(section);
    const QString keyLine = key + u'=' + value;
    if (sectionIndex < 0) {
        int end = int(m_lines.size());
        if (end > 0 && !decode(m_lines[end - 1].raw).trimmed().isEmpty()) {
            insertLine(end++, QString());
        }
        insertLine(end, u'[' + section + u']');
        insertLine(end + 1, keyLine);
        return true;
    }
    int insertAt = sectionIndex + 1;
    for (int i = sectionIndex + 1; i < int(m_lines.size()) && m_lines[i].kind != Kind::Section;
         ++i) {
        if (m_lines[i].kind == Kind::Key) {
            insertAt = i + 1;
        }
    }
    insertLine(insertAt, keyLine);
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
        m_lines.erase(m_lines.begin() + index);
        m_changed = true;
    }
}

void SettingsFile::eraseSection(const QString &section)
{
    bool inSection = false;
    const auto before = m_lines.size();
    std::erase_if(m_lines, [&](const Line &line) {
        if (line.kind == Kind::Section) {
            inSection = sameName(line.name, section);
        }
        return inSection;
    });
    m_changed = m_changed || m_lines.size() != before;
}

} // namespace qx7
