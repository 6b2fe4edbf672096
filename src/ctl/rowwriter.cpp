/*
 * Renders a command's rows in one of three formats and writes each through put(). put() writes the
 * whole byte array and flushes file devices, so every row reaches the device complete.
 * setColumns() stores the columns that writeRow() later uses for JSON member names and table
 * widths, so it must come before the rows; writeDocument() needs no columns. The message of the
 * last failed write is kept for errorString().
 */
#include "rowwriter.h"

#include "airmonitor/graphfile.h"
#include "link/trafficlog.h"

#include <QDateTime>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>

namespace qx7 {

namespace {

constexpr int kSignificantDigits = 15;
constexpr char kColumnGap[] = "  ";

QString padded(const QString &text, int width, bool right)
{
    return right ? text.rightJustified(width) : text.leftJustified(width);
}

// One JSON value in its compact text form.
QByteArray json(const QJsonValue &value)
{
    // Wrapping the value in an array lets QJsonDocument serialise a scalar. Dropping the first and
    // last bytes, the brackets, leaves forms such as "\"a\"" or "2.5".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// An object whose members keep the order given (QJsonObject sorts them by name).
QByteArray orderedObject(const QList<std::pair<QString, QJsonValue>> &members)
{
    QByteArray out = "{";
    for (const auto &[name, value] : members) {
        // Any member already written makes the size exceed one, the lone opening brace, so commas
        // go only between members.
        if (out.size() > 1)
            out += ',';
        out += json(name) + ':' + json(value);
    }
    return out + '}';
}

} // namespace

RowWriter::RowWriter(OutputFormat format, QIODevice *device)
    : m_format(format)
    , m_device(device)
{}

QString RowWriter::now()
{
    return TrafficLog::timeStamp(QDateTime::currentDateTime());
}

QString RowWriter::text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        // Fifteen significant digits in 'g' form, so 2.0 prints as "2" and 0.1 as "0.1".
        return QString::number(value.toDouble(), 'g', kSignificantDigits);
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Array: {
        QStringList items;
        for (const QJsonValue &item : value.toArray())
            items << text(item);
        return items.join(QLatin1Char(' '));
    }
    // Null, undefined and object values give an empty cell.
    default:
        return {};
    }
}

bool RowWriter::put(const QByteArray &bytes)
{
    // A short write counts as a failure, just as an error return does.
    if (m_device->write(bytes) != bytes.size()) {
        m_error = m_device->errorString();
        return false;
    }
    // Flushing each write to a file keeps a finished row from sitting in a buffer when the program
    // ends.
    if (auto *file = qobject_cast<QFileDevice *>(m_device); file && !file->flush()) {
        m_error = file->errorString();
        return false;
    }
    return true;
}

bool RowWriter::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    QStringList header;
    switch (m_format) {
    case OutputFormat::Json:
        return true;
    case OutputFormat::Csv:
        for (const Column &c : columns)
            header << c.name;
        return put(graphfile::csvRow(header).toUtf8());
    case OutputFormat::Table:
        for (const Column &c : columns)
            header << padded(c.name, c.width, false);
        // trimmed() removes the padding after the last column, so lines end without trailing
        // blanks.
        return put((header.join(QLatin1String(kColumnGap)).trimmed() + QLatin1Char('\n')).toUtf8());
    }
    return false;
}

bool RowWriter::writeRow(const QList<QJsonValue> &values)
{
    QStringList fields;
    switch (m_format) {
    case OutputFormat::Json: {
        QList<std::pair<QString, QJsonValue>> members;
        // Values are paired with column names only up to the shorter list; extra values are
        // dropped.
        for (qsizetype i = 0; i < m_columns.size() && i < values.size(); ++i)
            members.append({m_columns.at(i).name, values.at(i)});
        return put(orderedObject(members) + '\n');
    }
    case OutputFormat::Csv:
        for (const QJsonValue &v : values)
            fields << text(v);
        return put(graphfile::csvRow(fields).toUtf8());
    case OutputFormat::Table:
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Numbers are right-justified and other values left-justified. A value beyond the
            // known columns gets width 0, so it is not padded.
            const int width = i < m_columns.size() ? m_columns.at(i).width : 0;
            fields << padded(text(values.at(i)), width, values.at(i).isDouble());
        }
        return put((fields.join(QLatin1String(kColumnGap)).trimmed() + QLatin1Char('\n')).toUtf8());
    }
    return false;
}

bool RowWriter::writeDocument(const QList<std::pair<QString, QJsonValue>> &fields)
{
    switch (m_format) {
    case OutputFormat::Json:
        return put(orderedObject(fields) + '\n');
    case OutputFormat::Csv: {
        QString out = QStringLiteral("name,value\r\n");
        for (const auto &[name, value] : fields)
            out += graphfile::csvField(name) + QLatin1Char(',') + graphfile::csvField(text(value)) +
                   QStringLiteral("\r\n");
        return put(out.toUtf8());
    }
    case OutputFormat::Table: {
        int width = 0;
        // Names are padded to the longest name so the values line up.
        for (const auto &field : fields)
            width = std::max(width, int(field.first.size()));
        QString out;
        for (const auto &[name, value] : fields)
            out +=
                (padded(name, width, false) + QLatin1String(kColumnGap) + text(value)).trimmed() +
                QLatin1Char('\n');
        return put(out.toUtf8());
    }
    }
    return false;
}

} // namespace qx7
