#pragma once

#include <QObject>
#include <QPointer>

#include "flashbutton.h"
#include "frequencypage.h"
#include "timepage.h"

#include <QMenu>

namespace qx7 {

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
    QMenu *popupMenu() const { return m_menu; }

    /// Both graphs for the current model.
    void initGraphs();
    void stopMeasurements();
    /// A graph from a file is shown: measuring waits until the reload button is pressed.
    void armReload();
    /// The page the receive side now serves (frequency or time domain).
    void pageEntered(int screenMode);

private:
    void reload();

    LinkEngine &m_engine;
    PageHost &m_host;
    QPointer<FrequencyPage> m_frequency;
    QPointer<TimePage> m_time;
    QPointer<FlashButton> m_reload;
    QPointer<QMenu> m_menu;
};

} // namespace qx7
