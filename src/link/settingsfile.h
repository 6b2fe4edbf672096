#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qx7 {

/// A sectioned key=value settings file, edited in place: lines the program does not change
/// keep their exact bytes (comments, blank lines, order, line ends, unknown keys), so a file
/// read and saved unchanged stays byte-for-byte the same, and writing one key touches only
/// that key's line.
///
/// Section and key names match regardless of ASCII letter case; where a key appears twice
/// the first one counts. Values are trimmed, and a value enclosed in matching quotes loses
/// them. The file is read as UTF-8 (with or without a byte-order mark) or, when it is not
/// valid UTF-8, as Shift_JIS, and changed lines are written in the encoding it was read in.
class SettingsFile
{
public:
    enum class Encoding { Utf8, Utf8WithBom, ShiftJis };

    explicit SettingsFile(QString path = {});

    /// The settings file of this program: the executable's path with its extension
    /// replaced by ".ini".
    static QString programSettingsPath();

    /// A decimal, "0x"-prefixed hexadecimal or "$"-prefixed hexadecimal integer; hexadecimal
    /// values of up to eight digits wrap to the 32-bit signed range (as "$FFFFFFFF" is -1).
    static std::optional<int> parseInteger(QStringView text);

    QString path() const { return m_path; }
    /// Reads the file; a missing file reads as empty. False when an existing file cannot be
    /// read (it then also reads as empty).
    bool load();
    /// Reads settings from bytes, as load() does from the file.
    void loadFromData(const QByteArray &data);
    /// Writes the file back: creates it (empty if nothing was written) when it did not exist,
    /// rewrites it when something changed, and leaves it alone otherwise.
    bool save();
    /// The bytes save() would write.
    QByteArray data() const;
    bool existed() const { return m_existed; }
    Encoding encoding() const { return m_encoding; }

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    /// Section names in file order, each once.
    QStringList sections() const;
    /// Key names of a section in file order, each once.
    QStringList keys(const QString &section) const;

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    /// An integer in any form parseInteger() accepts; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    /// A colour (0x00BBGGRR): an integer from 0 to 0xFFFFFF; anything else gives the default.
    int readColor(const QString &section, const QString &key, int defaultValue) const;

    /// Changes the key's value in place, or adds the key (and its section). Refused (false,
    /// nothing changed) when the entry would not read back as given: a line break anywhere,
    /// a key that would read as a comment, a section or another key, a section name with "]".
    bool writeString(const QString &section, const QString &key, const QString &value);
    /// Integers and colours are written in decimal.
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeColor(const QString &section, const QString &key, int color)
    {
        return writeInteger(section, key, color);
    }
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

private:
    enum class Kind { Other, Section, Key };
    struct Line
    {
        QByteArray raw; ///< the line's bytes without its line end
        QByteArray eol; ///< "\r\n", "\n" or nothing (last line)
        Kind kind = Kind::Other;
        QString name;       ///< section or key name
        QString value;      ///< key value, trimmed and unquoted
        int valueStart = 0; ///< byte offset of the text after "=" in raw
    };

    static Line parseLine(QByteArray raw, QByteArray eol, const QString &text);
    bool readsBack(const QString &section, const QString &key, const QString &value) const;
    QString decode(const QByteArray &bytes) const;
    QByteArray encode(const QString &text) const;
    /// Moves a Shift_JIS file to UTF-8 when `text` has characters Shift_JIS cannot hold.
    void makeEncodable(const QString &text);
    /// Index of the line holding the key, or -1.
    int findKey(const QString &section, const QString &key) const;
    /// Index of the first line of the first section of that name, or -1.
    int findSection(const QString &section) const;
    QByteArray newLineEnd() const;
    void insertLine(int index, const QString &text);
    void reencodeAll();

    QString m_path;
    bool m_existed = false;
    bool m_changed = false;
    bool m_unreadable = false;
    Encoding m_encoding = Encoding::Utf8;
    std::vector<Line> m_lines;
};

} // namespace qx7
