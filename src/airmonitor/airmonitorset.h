#pragma once

#include <QObject>
#include <QPointer>

#include "airmonitormenu.h"
#include "flashbutton.h"
#include "frequencypage.h"
#include "timepage.h"

#include <functional>

namespace qx7 {

class AirChart;
class ChannelPlan;
class LinkEngine;
class PageHost;

/// Both air-monitor pages, the reload button of the top panel and the air monitor's popup
/// menu. The main window places them; pages it never took over are deleted here.
class AirMonitorSet : public QObject
{
    Q_OBJECT
public:
    AirMonitorSet(LinkEngine &engine, PageHost &host, ChannelPlan &models,
                  QObject *parent = nullptr);
    ~AirMonitorSet() override;

    FrequencyPage *frequencyPage() const { return m_frequency; }
    TimePage *timePage() const { return m_time; }
    FlashButton *reloadButton() const { return m_reload; }
    AirMonitorMenu *popupMenu() const { return m_menu; }
    /// The chart of the page the receive side serves (screen mode 4 or 5); none otherwise.
    AirChart *activeChart() const;

    /// Where the default name of saved pictures and files comes from.
    void setFileNameSource(std::function<QString()> source) { m_fileName = std::move(source); }
    QString fileName() const { return m_fileName ? m_fileName() : QString(); }

    /// Both graphs for the current model.
    void initGraphs();
    void stopMeasurements();
    /// A graph from a file is shown: measuring waits until the reload button is pressed.
    void armReload();
    /// The page the receive side now serves (frequency or time domain).
    void pageEntered(int screenMode);

private:
    void reload();
    void connectMenu();

    LinkEngine &m_engine;
    PageHost &m_host;
    QPointer<FrequencyPage> m_frequency;
    QPointer<TimePage> m_time;
    QPointer<FlashButton> m_reload;
    QPointer<AirMonitorMenu> m_menu;
    std::function<QString()> m_fileName;
};

} // namespace qx7
