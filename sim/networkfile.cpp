/*
 * Reads a network description in either an ini or a JSON form into a NetworkConfig. Both forms are
 * first turned into sections of key/text entries, each tagged with its location, so one set of
 * validators serves both. build then checks the sections in three passes: network keys, then
 * stations, then links, channels and the device server, which need the station IDs and band
 * already known. Any error throws Failure with "location: message", which parseIni and parseJson
 * turn into nullopt and an error text.
 */
#include "networkfile.h"

#include "hex.h"
#include "network.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace qx7::sim {

namespace {

// Keys are lower-cased by both readers; where is the location used in error messages.
struct Entry
{
    QString key;
    QString value;
    QString where;
};

// One [kind args...] block of the ini form, or one object of the JSON form.
struct Section
{
    QString kind;
    QStringList args;
    QString where;
    QList<Entry> entries;
};

// Thrown only by fail and caught only in parseIni and parseJson.
class Failure
{
public:
    QString message;
};

[[noreturn]] void fail(const QString &where, const QString &message)
{
    throw Failure{where + QStringLiteral(": ") + message};
}

// Exactly two hex digits; 00 and FF are rejected.
quint8 stationId(const QString &text, const QString &where)
{
    const auto id = parseHex(text.toLatin1(), 2);
    if (!id || *id == 0 || *id == 0xFF)
        fail(where,
             QStringLiteral("\"%1\" is not a station number (two hex digits, 01..FE)").arg(text));
    return quint8(*id);
}

// The range is inclusive: "jitter = 25" fails with "jitter must be a whole number from 0 to 20,
// not "25"".
int integer(const Entry &e, int min, int max)
{
    bool ok = false;
    const int v = e.value.trimmed().toInt(&ok);
    if (!ok || v < min || v > max)
        fail(e.where, QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                          .arg(e.key)
                          .arg(min)
                          .arg(max)
                          .arg(e.value));
    return v;
}

unsigned hexValue(const Entry &e, int digits)
{
    const auto v = parseHex(e.value.trimmed().toLatin1(), digits);
    if (!v)
        fail(e.where, QStringLiteral("%1 must be %2 hexadecimal digits, not \"%3\"")
                          .arg(e.key)
                          .arg(digits)
                          .arg(e.value));
    return *v;
}

// Case-insensitive, so "Yes", "ON" and "1" are all true.
bool boolean(const Entry &e)
{
    const QString v = e.value.trimmed().toLower();
    if (v == u"yes" || v == u"true" || v == u"on" || v == u"1")
        return true;
    if (v == u"no" || v == u"false" || v == u"off" || v == u"0")
        return false;
    fail(e.where, QStringLiteral("%1 must be yes or no, not \"%2\"").arg(e.key, e.value));
}

// Matches case-insensitively but returns the allowed spelling, so "tx" yields "TX" and callers can
// compare it exactly.
QString choice(const Entry &e, const QStringList &allowed)
{
    const QString v = e.value.trimmed().toUpper();
    for (const QString &a : allowed) {
        if (a.toUpper() == v)
            return a;
    }
    fail(e.where, QStringLiteral("%1 must be one of %2, not \"%3\"")
                      .arg(e.key, allowed.join(u", "), e.value));
}

void unknownKey(const Entry &e, const QString &kind)
{
    fail(e.where, QStringLiteral("unknown key \"%1\" in a %2 section").arg(e.key, kind));
}

// Entries apply in file order, so a repeated key wins with its last value, except noise, whose
// pairs accumulate per channel. Channel limits come from the band, which build settles before
// calling this.
void applyStation(StationConfig &st, const Section &sec, const Band &band)
{
    for (const Entry &e : sec.entries) {
        StationSettings &s = st.settings;
        if (e.key == u"pc") {
            static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_-]+$"));
            if (!name.match(e.value.trimmed()).hasMatch())
                fail(e.where, QStringLiteral("pc must be a name of letters and digits"));
            st.pc = e.value.trimmed();
        } else if (e.key == u"channel") {
            s.channel = integer(e, band.minChannel, band.maxChannel);
        } else if (e.key == u"group") {
            s.groupId = quint8(hexValue(e, 2));
        } else if (e.key == u"user") {
            s.userId = quint16(hexValue(e, 4));
        } else if (e.key == u"destination") {
            s.destinationId = stationId(e.value.trimmed(), e.where);
        } else if (e.key == u"route") {
            const QString v = e.value.trimmed();
            // "NA" in any case, or an empty value, clears the route register.
            if (v.compare(u"NA", Qt::CaseInsensitive) == 0 || v.isEmpty()) {
                s.routeRegister.reset();
            } else {
                const auto route = parseRoute(v.toLatin1());
                if (!route)
                    fail(e.where, QStringLiteral("\"%1\" is not a route").arg(v));
                s.routeRegister = *route;
            }
        } else if (e.key == u"mode") {
            const QString m =
                choice(e, {QStringLiteral("CD"), QStringLiteral("TX"), QStringLiteral("BI")});
            s.mode = m == u"CD" ? Mode::Command : m == u"TX" ? Mode::Text : Mode::Binary;
        } else if (e.key == u"response") {
            s.responseText = choice(e, {QStringLiteral("CD"), QStringLiteral("TX")}) == u"TX";
        } else if (e.key == u"baud") {
            const QByteArray code = e.value.trimmed().toLatin1();
            // Only validated here; the rate code itself is stored, not the rate.
            if (!baudRateForCode(code))
                fail(e.where, QStringLiteral("baud must be a rate code (12, 24, 48, 96, 19, 38, "
                                             "57), not \"%1\"")
                                  .arg(e.value));
            s.baudCode = code;
        } else if (e.key == u"kind") {
            st.identity.receiveOnly =
                choice(e, {QStringLiteral("TxRx"), QStringLiteral("Rx")}) == u"Rx";
        } else if (e.key == u"board") {
            st.identity.board = integer(e, 1, 2);
        } else if (e.key == u"noise") {
            // Example: "3:-110, 5:-100" adds channel 3 at -110 dBm and channel 5 at -100 dBm; a
            // pair outside the band or outside -140..0 fails.
            for (const QString &item : e.value.split(u',', Qt::SkipEmptyParts)) {
                const QStringList pair = item.split(u':');
                bool chOk = false;
                bool levelOk = false;
                const int ch = pair.value(0).trimmed().toInt(&chOk);
                const int level = pair.value(1).trimmed().toInt(&levelOk);
                if (pair.size() != 2 || !chOk || !levelOk || !band.hasChannel(ch) || level < -140 ||
                    level > 0)
                    fail(e.where, QStringLiteral("noise takes channel:dBm pairs of the band "
                                                 "(%1..%2, -140..0), not \"%3\"")
                                      .arg(band.minChannel)
                                      .arg(band.maxChannel)
                                      .arg(item.trimmed()));
                st.noise.insert(ch, level);
            }
        } else if (e.key == u"jitter") {
            st.jitterDb = integer(e, 0, Network::kMaxJitterDb);
        } else if (e.key == u"firmware") {
            const QByteArray v = e.value.trimmed().toLatin1();
            if (v.size() != 2)
                fail(e.where, QStringLiteral("firmware must be two characters"));
            st.identity.firmware = v;
        } else if (e.key == u"serial") {
            const QByteArray v = e.value.trimmed().toLatin1();
            // Seven characters: the first may be anything, and the last six must parse as hex.
            if (v.size() != 7 || !parseHex(v.mid(1), 6))
                fail(e.where, QStringLiteral("serial must be one character followed by six "
                                             "hexadecimal digits"));
            st.identity.serial = v;
        } else {
            unknownKey(e, QStringLiteral("station"));
        }
    }
}

// The band defaults to 429 MHz. Network keys are read in a pass of their own first, so station
// channel ranges and factory settings use the final band wherever the network section sits.
NetworkConfig build(const QList<Section> &sections, const QString &name)
{
    NetworkConfig net;
    net.band = *bandByMhz(429);
    QString deviceServerWhere;
    QString deviceServerText;
    int jitterDb = 0;

    for (const Section &sec : sections) {
        if (sec.kind != u"network")
            continue;
        for (const Entry &e : sec.entries) {
            if (e.key == u"band") {
                const auto band = bandByMhz(e.value.trimmed().toInt());
                if (!band)
                    fail(e.where, QStringLiteral("band must be 429, 434, 1216 or 1252"));
                net.band = *band;
            } else if (e.key == u"jitter") {
                jitterDb = integer(e, 0, Network::kMaxJitterDb);
            } else if (e.key == u"deviceserver") {
                deviceServerText = e.value.trimmed();
                deviceServerWhere = e.where;
            } else {
                unknownKey(e, QStringLiteral("network"));
            }
        }
    }

    // Second pass: stations, rejecting duplicate station numbers and duplicate PC names.
    QSet<quint8> ids;
    QSet<QString> pcs;
    for (const Section &sec : sections) {
        if (sec.kind == u"network") {
            if (!sec.args.isEmpty())
                fail(sec.where, QStringLiteral("[network] takes no arguments"));
        } else if (sec.kind == u"station") {
            if (sec.args.size() != 1)
                fail(sec.where, QStringLiteral("a station section names one station number"));
            StationConfig st;
            st.id = stationId(sec.args.at(0), sec.where);
            if (ids.contains(st.id))
                fail(sec.where,
                     QStringLiteral("station %1 is described twice").arg(sec.args.at(0)));
            ids.insert(st.id);
            // Factory settings for the band come first, then the equipment ID, then the network's
            // jitter, so the station's own keys can override each of them.
            st.settings = StationSettings::factory(net.band);
            st.settings.equipmentId = st.id;
            st.jitterDb = jitterDb;
            applyStation(st, sec, net.band);
            if (!st.pc.isEmpty()) {
                if (pcs.contains(st.pc))
                    fail(sec.where, QStringLiteral("PC port %1 is used twice").arg(st.pc));
                pcs.insert(st.pc);
            }
            net.stations.append(st);
        } else if (sec.kind == u"link" || sec.kind == u"channel") {
            continue;
        } else {
            fail(sec.where, QStringLiteral("unknown section \"%1\"").arg(sec.kind));
        }
    }
    if (net.stations.isEmpty())
        fail(name, QStringLiteral("the network has no station"));

    QSet<QPair<quint8, quint8>> pairs;
    QSet<int> channels;
    for (const Section &sec : sections) {
        if (sec.kind == u"link") {
            if (sec.args.size() != 2)
                fail(sec.where, QStringLiteral("a link section names two station numbers"));
            LinkConfig link;
            link.a = stationId(sec.args.at(0), sec.where);
            link.b = stationId(sec.args.at(1), sec.where);
            for (quint8 id : {link.a, link.b}) {
                if (!ids.contains(id))
                    fail(sec.where, QStringLiteral("station %1 is not described").arg(toHex(id)));
            }
            if (link.a == link.b)
                fail(sec.where, QStringLiteral("a link joins two different stations"));
            // The pair is stored in order, so "link 01 02" and "link 02 01" count as the same
            // link.
            const auto key = qMakePair(qMin(link.a, link.b), qMax(link.a, link.b));
            if (pairs.contains(key))
                fail(sec.where, QStringLiteral("this link is described twice"));
            pairs.insert(key);
            for (const Entry &e : sec.entries) {
                if (e.key == u"level") {
                    link.level = integer(e, -140, 0);
                } else if (e.key == u"loss") {
                    bool ok = false;
                    const double v = e.value.trimmed().toDouble(&ok);
                    if (!ok || !std::isfinite(v) || v < 0 || v > 100)
                        fail(e.where, QStringLiteral("loss must be a percentage from 0 to 100"));
                    link.lossPercent = v;
                } else {
                    unknownKey(e, QStringLiteral("link"));
                }
            }
            net.links.append(link);
        } else if (sec.kind == u"channel") {
            bool ok = false;
            ChannelConfig ch;
            // With other than one argument, ok stays false and the section is rejected.
            ch.channel = sec.args.size() == 1 ? sec.args.at(0).toInt(&ok) : 0;
            if (!ok || !net.band.hasChannel(ch.channel))
                fail(sec.where, QStringLiteral("a channel section names one channel of the band "
                                               "(%1..%2)")
                                    .arg(net.band.minChannel)
                                    .arg(net.band.maxChannel));
            if (channels.contains(ch.channel))
                fail(sec.where, QStringLiteral("channel %1 is described twice").arg(ch.channel));
            channels.insert(ch.channel);
            // burst-on and burst-off may come before or after the interferer level; ch.interferer
            // is copied again at the end so it carries all three.
            Interferer interferer;
            bool burstGiven = false;
            for (const Entry &e : sec.entries) {
                if (e.key == u"noise") {
                    ch.noise = integer(e, -140, 0);
                } else if (e.key == u"jammed") {
                    ch.jammed = boolean(e);
                } else if (e.key == u"interferer") {
                    interferer.level = integer(e, -140, 0);
                    ch.interferer = interferer;
                } else if (e.key == u"burst-on" || e.key == u"burst-off") {
                    (e.key == u"burst-on" ? interferer.onMs : interferer.offMs) =
                        integer(e, 0, Interferer::kLongestMs);
                    burstGiven = true;
                } else {
                    unknownKey(e, QStringLiteral("channel"));
                }
            }
            if (burstGiven && !ch.interferer)
                fail(sec.where, QStringLiteral("burst-on and burst-off need an interferer level"));
            // An interferer with both times zero is rejected: on 0 and off 0 give a period of 0.
            if (ch.interferer && interferer.onMs + interferer.offMs <= 0)
                fail(sec.where, QStringLiteral("an interferer needs a burst or a pause"));
            if (ch.interferer)
                ch.interferer = interferer;
            net.channels.append(ch);
        }
    }

    // compare is nonzero when the text differs from "none", so "none" in any case, like an empty
    // value, means no device server.
    if (!deviceServerText.isEmpty() && deviceServerText.compare(u"none", Qt::CaseInsensitive)) {
        const quint8 id = stationId(deviceServerText, deviceServerWhere);
        if (!ids.contains(id))
            fail(deviceServerWhere, QStringLiteral("station %1 is not described").arg(toHex(id)));
        net.deviceServerStation = id;
    }
    return net;
}

// Lines split on LF and are trimmed, so a CR ending is dropped. A header's first word,
// lower-cased, is the kind; the rest stay as arguments with their case. Locations read "name:line"
// from 1.
QList<Section> iniSections(QByteArrayView text, const QString &name)
{
    QList<Section> sections;
    const QList<QByteArray> lines = text.toByteArray().split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral("%1:%2").arg(name).arg(i + 1);
        QString line = QString::fromUtf8(lines.at(i)).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                fail(where, QStringLiteral("a section header ends with ]"));
            const QStringList words = line.mid(1, line.size() - 2).split(u' ', Qt::SkipEmptyParts);
            if (words.isEmpty())
                fail(where, QStringLiteral("empty section header"));
            sections.append(Section{words.at(0).toLower(), words.mid(1), where, {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Rejects a line without "=" and one whose key is empty.
        if (eq <= 0)
            fail(where, QStringLiteral("expected key = value"));
        if (sections.isEmpty())
            fail(where, QStringLiteral("a key outside of any section"));
        QString value = line.mid(eq + 1).trimmed();
        // Everything from the first ";" in the value on is a comment, so a value cannot contain
        // ";".
        const qsizetype comment = value.indexOf(u';');
        if (comment >= 0)
            value = value.left(comment).trimmed();
        sections.last().entries.append(Entry{line.left(eq).trimmed().toLower(), value, where});
    }
    return sections;
}

// Strings pass through; booleans become "yes" or "no" for boolean(); whole numbers below 1e9 in
// size lose their decimals, so 5.0 becomes "5" and integer() accepts it. Null, arrays and objects
// fail.
QString jsonText(const QJsonValue &v, const QString &where)
{
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::abs(d) < 1e9)
            return QString::number(qint64(d));
        return QString::number(d);
    }
    fail(where, QStringLiteral("expected a string, number or true/false"));
}

// The argument keys are required and become the section's arguments, not entries; for stations and
// links they must be strings, like "01". Every other key becomes a lower-cased entry located as
// "where.key".
Section jsonSection(const QJsonObject &obj, const QString &kind, const QStringList &argKeys,
                    const QString &where)
{
    Section sec{kind, {}, where, {}};
    for (const QString &k : argKeys) {
        if (!obj.contains(k))
            fail(where, QStringLiteral("\"%1\" is missing").arg(k));
        const QJsonValue v = obj.value(k);
        if ((kind == u"station" || kind == u"link") && !v.isString())
            fail(where + u'.' + k,
                 QStringLiteral("station numbers are written as two hex digits in a string"));
        sec.args.append(jsonText(v, where + u'.' + k));
    }
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (argKeys.contains(it.key()))
            continue;
        const QString w = where + u'.' + it.key();
        sec.entries.append(Entry{it.key().toLower(), jsonText(it.value(), w), w});
    }
    return sec;
}

// The root must be one object. "stations", "links" and "channels", matched case-sensitively, must
// be arrays of objects; any other root key becomes an entry of a single network section. Example:
// {"band": 434, "stations": [{"id": "01", "channel": 5}]} yields a network section with band=434
// and a station section 01 with channel=5.
QList<Section> jsonSections(QByteArrayView text, const QString &name)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toByteArray(), &err);
    if (err.error != QJsonParseError::NoError)
        fail(name, QStringLiteral("offset %1: %2").arg(err.offset).arg(err.errorString()));
    if (!doc.isObject())
        fail(name, QStringLiteral("expected one JSON object"));
    const QJsonObject root = doc.object();
    QList<Section> sections;
    Section network{QStringLiteral("network"), {}, name, {}};
    struct List
    {
        const char *key;
        const char *kind;
        QStringList args;
    };
    const QList<List> lists{{"stations", "station", {QStringLiteral("id")}},
                            {"links", "link", {QStringLiteral("a"), QStringLiteral("b")}},
                            {"channels", "channel", {QStringLiteral("channel")}}};
    for (auto it = root.begin(); it != root.end(); ++it) {
        const auto list = std::find_if(lists.begin(), lists.end(), [&](const List &l) {
            return it.key() == QLatin1StringView(l.key);
        });
        if (list == lists.end()) {
            const QString w = name + u':' + it.key();
            network.entries.append(Entry{it.key().toLower(), jsonText(it.value(), w), w});
            continue;
        }
        if (!it.value().isArray())
            fail(name + u':' + it.key(), QStringLiteral("expected an array"));
        const QJsonArray array = it.value().toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString w = QStringLiteral("%1:%2[%3]").arg(name, it.key()).arg(i);
            if (!array.at(i).isObject())
                fail(w, QStringLiteral("expected an object"));
            sections.append(jsonSection(array.at(i).toObject(), QString::fromLatin1(list->kind),
                                        list->args, w));
        }
    }
    sections.prepend(network);
    return sections;
}

} // namespace

// JSON is chosen by a ".json" ending in any case or by text starting with "{" after whitespace;
// anything else is read as ini.
std::optional<NetworkConfig> NetworkFile::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    const bool json =
        path.endsWith(u".json", Qt::CaseInsensitive) || text.trimmed().startsWith('{');
    return json ? parseJson(text, path, error) : parseIni(text, path, error);
}

// error may be null; the message is then dropped and only nullopt tells of the failure.
std::optional<NetworkConfig> NetworkFile::parseIni(QByteArrayView text, const QString &name,
                                                   QString *error)
{
    try {
        return build(iniSections(text, name), name);
    } catch (const Failure &f) {
        if (error)
            *error = f.message;
        return std::nullopt;
    }
}

std::optional<NetworkConfig> NetworkFile::parseJson(QByteArrayView text, const QString &name,
                                                    QString *error)
{
    try {
        return build(jsonSections(text, name), name);
    } catch (const Failure &f) {
        if (error)
            *error = f.message;
        return std::nullopt;
    }
}

} // namespace qx7::sim
