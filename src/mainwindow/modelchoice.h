#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qx7 {

/// What picking an entry of the model list decides besides the model itself.
struct ModelChoice
{
    QString linkKind;         ///< "Normal" or "TCP/IP"
    QString caption;          ///< main window caption
    bool extraCommandButtons; ///< "SI" and "RR" command buttons shown

    static ModelChoice forEntry(const QString &formCaption, const QString &entryText);
};

} // namespace qx7

namespace qx7 {

/// The lines the port opening queues, in CommandOut order (the last goes out first): the
/// module goes to command mode and tells its channel and equipment ID; models that need
/// them get the two "@SG" set-up lines before everything else.
QList<QByteArray> portOpenCommands(bool sgCommands);

} // namespace qx7
