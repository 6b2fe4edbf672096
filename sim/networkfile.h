#pragma once

#include "networkconfig.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace qx7::sim {

/// Reads a network description from an ini or a JSON file (docs/module-protocol.md
/// lists the keys). Errors name the file and the line or entry at fault.
class NetworkFile
{
public:
    static std::optional<NetworkConfig> load(const QString &path, QString *error);
    static std::optional<NetworkConfig> parseIni(QByteArrayView text, const QString &name,
                                                 QString *error);
    static std::optional<NetworkConfig> parseJson(QByteArrayView text, const QString &name,
                                                  QString *error);
};

} // namespace qx7::sim
