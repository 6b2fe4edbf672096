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
