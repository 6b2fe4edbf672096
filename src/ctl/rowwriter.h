#pragma once

#include <QIODevice>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

namespace qx7 {

enum class OutputFormat { Table, Csv, Json };

/// Writes what a command reports, row by row, each row whole and flushed at once, so that
/// whatever ends the program leaves complete rows behind:
/// - a table: a header line, then columns padded to their widths;
/// - CSV: a header row, then one row per line (CR LF, fields quoted as needed; a list as
///   its items separated by blanks);
/// - JSON: one object per line.
/// A document (info, get) is a name/value table, CSV rows "name,value", or one JSON object.
class RowWriter
{
public:
    struct Column
    {
        QString name;
        int width = 0; ///< of the table column; a longer value widens only its own row
    };

    /// `device` stays the caller's and is open for writing.
    RowWriter(OutputFormat format, QIODevice *device);

    /// The columns of the rows to come; the header goes out at once (not for JSON).
    bool setColumns(const QList<Column> &columns);
    /// Values in column order: strings, numbers, null (empty), arrays.
    bool writeRow(const QList<QJsonValue> &values);
    bool writeDocument(const QList<std::pair<QString, QJsonValue>> &fields);

    OutputFormat format() const { return m_format; }
    /// The system's words for the last write that failed.
    QString errorString() const { return m_error; }

    /// A time stamp as the rows carry it: ISO 8601 with milliseconds and the offset.
    static QString now();

private:
    bool put(const QByteArray &bytes);
    static QString text(const QJsonValue &value);

    OutputFormat m_format;
    QIODevice *m_device;
    QList<Column> m_columns;
    QString m_error;
};

} // namespace qx7
