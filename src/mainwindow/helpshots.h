#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

namespace qx7 {

class AirMonitorSet;
class MainWindowAssembly;
class PresentationIntegration;
class TMainForm;

/// Walks the running window through its pages the way a user does (caution window, port,
/// every page and sub-page, a short sweep on each air-monitor chart, the options window, the
/// version box and the image viewer), writes a picture of each into a folder and ends the
/// program: the pictures of the user guide in the Help folder. The program runs it when the
/// environment variable QX7EVAL_HELP_SHOTS names the folder (scripts/help-screenshots does
/// that against the module simulator); the model comes from --model and must have every page.
/// Ends the program with 0 when every picture is written, 1 when a step does not come about.
class HelpShots : public QObject
{
    Q_OBJECT
public:
    static constexpr char kEnvironmentVariable[] = "QX7EVAL_HELP_SHOTS";
    /// Pictures wider than this are scaled down.
    static constexpr int kMaxWidth = 1100;
    static constexpr int kStepTimeoutMs = 30000;

    HelpShots(MainWindowAssembly &window, QString folder, QObject *parent = nullptr);
    ~HelpShots() override;

    void start();

private:
    struct Step
    {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void buildSteps();
    void step(const QString &what, std::function<bool()> ready, std::function<void()> act = {});
    void act(const QString &what, std::function<void()> act);
    void pause(int ms);
    void shoot(const std::function<QWidget *()> &widget, const QString &fileName);
    void poll();
    void fail(const QString &why);

    bool linkIdle() const;
    void showPage(const char *tabsName, int index);
    void click(const char *buttonName);
    void trigger(const char *actionName);

    TMainForm &m_form;
    const PresentationIntegration &m_presentation;
    AirMonitorSet &m_air;
    QString m_folder;
    QTemporaryDir m_scratch;
    std::vector<Step> m_steps;
    std::size_t m_current = 0;
    QTimer m_poll;
    QElapsedTimer m_since;
    int m_sweeps = 0;
    bool m_failed = false;
};

} // namespace qx7
