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
///
/// The file's bytes are kept as read, with a small record per line, so memory stays close to
/// the file's size; files beyond kMaxFileSize or kMaxLines are neither read nor overwritten.
class SettingsFile
{
public:
    enum class Encoding { Utf8, Utf8WithBom, ShiftJis };
    /// Why the file was not read, a value was not taken, or the file was not written.
    enum class Status {
        Ok,
        TooLarge,     ///< more than kMaxFileSize bytes: not read, never overwritten
        TooManyLines, ///< more than kMaxLines lines: not read, never overwritten
        NotReadable,  ///< exists but cannot be opened: never overwritten
        Unencodable,  ///< a value the file's encoding cannot hold: nothing is written
        NotWritable,  ///< writing the file failed (folder or file not writable, disk full)
    };

    // Far beyond any real settings file.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
    static constexpr qsizetype kMaxLines = 100'000;

    explicit SettingsFile(QString path = {});

    /// The settings file of this program: the executable's path with its extension
    /// replaced by ".ini".
    static QString programSettingsPath();

    /// A decimal, "0x"-prefixed hexadecimal or "$"-prefixed hexadecimal integer; hexadecimal
    /// values of up to eight digits wrap to the 32-bit signed range (as "$FFFFFFFF" is -1).
    static std::optional<int> parseInteger(QStringView text);

    /// For files whose own encoding is Shift_JIS, with UTF-8 the exception that a byte-order
    /// mark announces: a file both encodings read alike (ASCII only, no mark) or none at all
    /// counts as Shift_JIS, and a value Shift_JIS cannot hold moves the file to UTF-8 with the
    /// mark. Takes effect at the next load().
    void setShiftJisFirst(bool on) { m_shiftJisFirst = on; }

    QString path() const { return m_path; }
    /// Reads the file; a missing file reads as empty. False when an existing file cannot be
    /// read (it then also reads as empty and status() says why).
    bool load();
    /// Reads settings from bytes, as load() does from the file.
    void loadFromData(const QByteArray &data);
    /// Writes the file back: creates it (empty if nothing was written) when it did not exist,
    /// rewrites it when something changed, and leaves it alone otherwise. Refuses (false) a
    /// file that was not read and one a write refused a value for; status() says why.
    bool save();
    /// The first reason since load() that the file was not read or a value not taken, or
    /// why the last save() failed.
    Status status() const { return m_status; }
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

    /// Changes the key's value in place, or adds the key (and its section). False, with
    /// nothing changed, when the file's encoding cannot hold the text (a Shift_JIS file moves
    /// to UTF-8 only when every line of it converts without loss) or when the entry would not
    /// read back as given: a line break anywhere, a key that would read as a comment, a
    /// section or another key, a section name with "]".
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
    enum class Kind : quint8 { Other, Section, Key };
    struct Line
    {
        qsizetype start = 0; ///< offset of the line's bytes in m_data, or in m_written
        int length = 0;      ///< bytes without the line end
        int equals = 0;      ///< offset of a key line's "=" in the line
        quint8 eol = 0;      ///< line end: 0 none (last line), 1 "\n", 2 "\r\n"
        Kind kind = Kind::Other;
        bool written = false; ///< the bytes are in m_written
    };

    void split(qsizetype from);
    Line parseLine(QByteArrayView raw) const;
    bool readsBack(const QString &section, const QString &key, const QString &value) const;
    QByteArrayView bytes(const Line &line) const;
    QString name(const Line &line) const;
    QString value(const Line &line) const;
    /// A line's text. Where the bytes start a line, a U+FEFF in front (a byte-order mark an
    /// editor left there) is passed over; inside a line, as after a key's "=", it is text.
    QString decode(QByteArrayView bytes, bool insideLine = false) const;
    QByteArray encode(const QString &text) const;
    /// True when the file can hold `text`, moving a Shift_JIS file to UTF-8 if needed and
    /// possible without changing what any line says.
    bool makeEncodable(const QString &text);
    bool convertsToUtf8() const;
    void reencodeAll();
    /// Replaces or inserts the line at `index` with these bytes.
    void setLine(int index, const QByteArray &raw, bool insert);
    /// Index of the line holding the key, or -1.
    int findKey(const QString &section, const QString &key) const;
    /// Index of the first line of the first section of that name, or -1.
    int findSection(const QString &section) const;
    quint8 newLineEnd() const;
    void refuse(Status why);

    QString m_path;
    bool m_existed = false;
    bool m_changed = false;
    bool m_shiftJisFirst = false;
    Status m_status = Status::Ok;
    Encoding m_encoding = Encoding::Utf8;
    QByteArray m_data;    ///< the bytes as read
    QByteArray m_written; ///< the bytes of lines changed or added since
    std::vector<Line> m_lines;
};

} // namespace qx7
