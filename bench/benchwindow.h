#pragma once

#include "mainwindow/mainwindowassembly.h"
#include "mainwindow/tmainform.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <memory>

namespace qx7::bench {

/// The real window with every feature, its settings in `dir`, set for the module on `port` at
/// `bitsPerSecond` and one idle pass of spare CPU; null, with the reason on stderr, when it
/// does not start.
inline std::unique_ptr<MainWindowAssembly> startWindow(const QTemporaryDir &dir,
                                                       const QString &port, int bitsPerSecond)
{
    QFile::copy(QStringLiteral(QX7_SOURCE_DIR "/dist/QX7Eval/qx7eval.png"),
                dir.filePath(QStringLiteral("qx7eval.png")));
    QFile ini(dir.filePath(QStringLiteral("qx7eval.ini")));
    if (!ini.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ini.fileName()));
        return nullptr;
    }
    ini.write("[Application]\nFormCaption=QX-7\nAppTitle=QX-7\nAppIcon=qx7eval.png\nCPUpower=1\n"
              "[Information]\ndestination=All\n[ComPort1]\nPort=" +
              port.toUtf8() + "\nBaudRate=" + QByteArray::number(bitsPerSecond) +
              "\nStopBits=1\nDataBits=8\nParity=None\nFlowControl=None\n");
    ini.close();
    try {
        return std::make_unique<MainWindowAssembly>(dir.filePath(QStringLiteral("qx7eval")));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "the window did not start: %s\n", e.what());
        return nullptr;
    }
}

} // namespace qx7::bench
