#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The parameters qx7ctl reads and writes: those of the command panel's buttons.
namespace qx7::ctlcodes {

/// The codes `get` reads when none are named: the command panel's link parameters.
QList<QByteArray> defaultReadCodes();
/// A code the command panel reads with "@" + code (upper case).
bool isReadable(QByteArrayView code);
/// A code a station's settings image holds.
bool isInSettingsImage(QByteArrayView code);

/// A parameter write, checked before anything is sent.
struct Write
{
    QByteArray code;  ///< "CH"
    QByteArray value; ///< as given, upper case: "0A", "ON", "0A,0B,05"
    QByteArray line;  ///< what goes out: "@CH0A", "@UI1234," + the write code
};

/// Reads "CODE=VALUE" (either case). On a mistake nothing, with `error` saying why.
std::optional<Write> parseWrite(const QString &assignment, QString *error);

/// The value of an answer line ("*CH=07" gives "07"); nothing when the line does not
/// answer `code`.
std::optional<QByteArray> answerValue(QByteArrayView line, QByteArrayView code);
/// An answer that refuses a command: "*ER=..." or "*IR=...".
bool isRefusal(QByteArrayView line);

/// Whether the value read back shows that `write` took: numbers compare by value, options
/// and routes by text; test data written as a time reads "ON" while it runs.
bool tookEffect(const Write &write, QByteArrayView readBack);

} // namespace qx7::ctlcodes
