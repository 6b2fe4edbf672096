#pragma once

#include "modalanswer.h"
#include "toolsrig.h"

#include "tools/hexkeypaddialog.h"
#include "tools/linktestset.h"
#include "tools/stationbox.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

namespace qx7::test {

/// "*DR=" + two hex digits of length + the bytes: a received-data frame as the module
/// delivers it.
inline QByteArray dataFrame(const QByteArray &bytes)
{
    return "*DR=" + QByteArray::number(bytes.size(), 16).toUpper().rightJustified(2, '0') + bytes +
           "\r\n";
}

/// Runs the event loop until `done` holds or the time is up; returns `done`'s last answer.
/// The parser takes one character per idle pass, and the test library's own waits sleep
/// between passes, so waits on received data run a real event loop instead.
template <typename Predicate>
bool runUntil(Predicate done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(1);
    if (!done())
        loop.exec();
    return done();
}

/// Writes one response or frame from the module and returns once the tool has parsed all
/// of it (and handled it), so that what follows meets the state it left.
inline bool deliver(ToolsRig &rig, const QByteArray &bytes, int timeoutMs = 5000)
{
    QSignalSpy values(&rig.engine, &LinkEngine::statusPanelChanged);
    rig.pty.write(bytes);
    return runUntil(
        [&] {
            for (const auto &call : values) {
                if (call.at(0).toInt() == 2)
                    return rig.engine.parser().state() == ParserState::Idle &&
                           rig.engine.ringBuf().isEmpty();
            }
            return false;
        },
        timeoutMs);
}

/// Enters a station number through the input panel, as a click on the box does.
inline void setStation(ToolsSet &tools, StationBox *box, const QString &hexDigits)
{
    QTimer::singleShot(0, &tools, [&tools, hexDigits] {
        HexKeypadDialog *form = tools.keypadDialog();
        for (const QChar key : hexDigits)
            form->pressKey(key);
        form->accept();
    });
    QTest::mouseClick(box, Qt::LeftButton);
}

} // namespace qx7::test
