#pragma once

#include "link/linkengine.h"
#include "tools/toolshost.h"

#include <QStringList>
#include <QWidget>

namespace qx7::test {

/// The main window as the tools see it: an input line whose send action behaves as
/// the console's does in command mode, a console screen, and a confirmation whose
/// answer the test chooses.
class TestHost : public ToolsHost
{
public:
    explicit TestHost(LinkEngine &engine)
        : m_engine(engine)
    {}

    void submitConsoleLine(const QString &text) override
    {
        input = text;
        submitted << text;
        TSession &s = m_engine.session();
        s.UserCommand = true;
        s.ResponseDone = true;
        s.SourceNumberRefresh = 0;
        m_engine.CommandOut(1, text.toLatin1());
    }
    void setConsoleInput(const QString &text) override { input = text; }
    QString consoleInput() const override { return input; }
    void refreshConsoleInput() override { ++inputRefreshes; }
    void insertConsoleText(const QString &text) override { console += text; }
    bool confirm(const QString &line1, const QString &line2) override
    {
        confirmations << line1 + QLatin1Char('|') + line2;
        return confirmAnswer;
    }
    QWidget *mainWindow() const override { return const_cast<QWidget *>(&window); }

    QString input = QStringLiteral("@DT0APPPPPPPPPP");
    QStringList submitted;
    QString console;
    QStringList confirmations;
    bool confirmAnswer = true;
    int inputRefreshes = 0;
    QWidget window;

private:
    LinkEngine &m_engine;
};

} // namespace qx7::test
