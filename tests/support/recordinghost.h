#pragma once

#include "link/linkengine.h"
#include "widgets/warningbeep.h"
#include "widgets/windowhost.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace qx7::test {

/// The main window as features see it, for features tested on their own: counts the
/// warning beeps while it lives, keeps the messages and console text it was asked to show,
/// answers "Caution !" as the test chooses, and has an input line whose send action behaves
/// as the console's does in command mode (with an engine to send through).
class RecordingHost : public WindowHost
{
public:
    explicit RecordingHost(LinkEngine *engine = nullptr)
        : m_engine(engine)
        , m_sound(setWarningBeepSound([this] { ++beeps; }))
    {}
    explicit RecordingHost(LinkEngine &engine)
        : RecordingHost(&engine)
    {}
    ~RecordingHost() override { setWarningBeepSound(std::move(m_sound)); }
    RecordingHost(const RecordingHost &) = delete;
    RecordingHost &operator=(const RecordingHost &) = delete;

    void showMessage(const QString &text) override { messages << text; }
    bool confirm(const QString &line1, const QString &line2) override
    {
        confirmations << line1 + QLatin1Char('|') + line2;
        return confirmAnswer;
    }
    void setStatusPanel(int, const QString &) override {}
    QWidget *topPanelSlot() const override { return nullptr; }
    bool selectModelQuietly(int) override { return false; }
    void showAirMonitorPageQuietly(ScreenMode screen) override
    {
        if (m_engine)
            m_engine->setScreenMode(screen);
    }
    QWidget *mainWindow() const override { return const_cast<QWidget *>(&window); }

    void submitConsoleLine(const QString &text) override
    {
        input = text;
        submitted << text;
        if (!m_engine)
            return;
        TSession &s = m_engine->session();
        s.UserCommand = true;
        s.ResponseDone = true;
        s.SourceNumberRefresh = 0;
        m_engine->CommandOut(1, text.toLatin1());
    }
    void setConsoleInput(const QString &text) override { input = text; }
    QString consoleInput() const override { return input; }
    void refreshConsoleInput() override { ++inputRefreshes; }
    void insertConsoleText(const QString &text) override { console += text; }

    int beeps = 0;
    QStringList messages;
    QString input = QStringLiteral("@DT0APPPPPPPPPP");
    QStringList submitted;
    QString console;
    QStringList confirmations;
    bool confirmAnswer = true;
    int inputRefreshes = 0;
    QWidget window;

private:
    LinkEngine *m_engine = nullptr;
    std::function<void()> m_sound;
};

} // namespace qx7::test
