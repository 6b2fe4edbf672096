#include "installersettings.h"

#include "installlog.h"
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

namespace qx7::install {

namespace {

constexpr QStringView kSection = u"InstInfo";
// The file holds nine short lines; anything beyond this is not a settings file.
constexpr qint64 kMaxFileBytes = 1024 * 1024;
constexpr const char *kShiftJis = "Shift_JIS";

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// Files written on Japanese systems are often Shift_JIS; a file that is valid UTF-8 is taken as
// UTF-8, anything else as Shift_JIS, so the same file reads the same wherever it was saved.
QString decoded(const QByteArray &bytes)
{
    // Stateless, so that a sequence cut off at the end counts as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    QStringDecoder shiftJis(kShiftJis);
    if (!shiftJis.isValid()) {
        qCWarning(lcInstall) << "no Shift_JIS decoder; reading as UTF-8";
        return text;
    }
    return shiftJis(bytes);
}

// Read the way the platform's own profile functions read: names of sections and keys are
// case-blind, blanks around names and values do not count, a value may be quoted, lines
// starting with ';' are comments and the first occurrence of a key wins.
QHash<QString, QString> readSection(const QString &path, QStringView section)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcInstall) << "cannot read" << path << file.errorString();
        return values;
    }
    QString text = decoded(file.read(kMaxFileBytes));
    if (text.startsWith(QChar::ByteOrderMark)) {
        text.remove(0, 1);
    }
    bool inSection = false;
    for (const QStringView rawLine : QStringView(text).split(u'\n')) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) {
            continue;
        }
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            const QStringView name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals <= 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed().toString().toLower();
        if (!values.contains(key)) {
            values.insert(key, unquoted(line.mid(equals + 1).trimmed().toString()));
        }
    }
    return values;
}

} // namespace

InstallerSettings InstallerSettings::load(const QString &iniPath)
{
    const QHash<QString, QString> values = readSection(iniPath, kSection);
    const auto value = [&values](const char *key) {
        return values.value(QString::fromLatin1(key).toLower(),
                            installtexts::kMissingValue.toString());
    };
    InstallerSettings settings;
    settings.place = values.value(QStringLiteral("place"), QStringLiteral("Japan"));
    settings.destinationFolder = value("DestinationFolder");
    settings.sourceFolder = value("SourceFolder");
    settings.iniFile = value("IniFile");
    settings.image = value("Image");
    settings.title1 = value("Title1");
    settings.title4 = value("Title4");
    settings.title5 = value("Title5");
    settings.title6 = value("Title6");
    return settings;
}

Place InstallerSettings::placeKind() const
{
    if (place == u"Japan") {
        return Place::Japan;
    }
    if (place == u"Europe") {
        return Place::Europe;
    }
    return Place::Unknown;
}

QString settingsPathFor(const QString &executablePath)
{
    const QFileInfo program(executablePath);
    const QString name = program.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    return program.dir().filePath(base + QStringLiteral(".ini"));
}

} // namespace qx7::install
