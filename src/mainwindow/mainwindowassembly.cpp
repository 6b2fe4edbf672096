/*
 * Builds the main form and each feature integration around it, and tears them down in reverse. The
 * initializers run in member declaration order. That is why the tools exist before the samples and
 * air monitor that take tools(), and why the presentation exists before the air monitor is given
 * it. The set accessors forward to the integrations.
 */
#include "mainwindowassembly.h"

#include "airmonitorintegration.h"
#include "cautiondialog.h"
#include "presentationintegration.h"
#include "samplesintegration.h"
#include "tmainform.h"
#include "toolsintegration.h"
#include "trafficlogintegration.h"

#include "link/moduleport.h"

namespace qx7 {

MainWindowAssembly::MainWindowAssembly(const QString &executablePath,
                                       std::unique_ptr<ModulePort> port,
                                       const QString &settingsPath)
    : m_form(std::make_unique<TMainForm>(executablePath, std::move(port), nullptr, settingsPath))
    , m_tools(std::make_unique<ToolsIntegration>(*m_form))
    , m_presentation(std::make_unique<PresentationIntegration>(*m_form))
    , m_samples(std::make_unique<SamplesIntegration>(*m_form, m_tools->tools()))
    , m_airMonitor(std::make_unique<AirMonitorIntegration>(*m_form, m_tools->tools()))
    , m_trafficLog(std::make_unique<TrafficLogIntegration>(*m_form))
{
    // The presentation must already exist at this point, which the member order guarantees.
    m_airMonitor->usePresentation(*m_presentation);
}

MainWindowAssembly::~MainWindowAssembly()
{
    // Each feature leaves before what it was put into.
    m_trafficLog.reset();
    m_airMonitor.reset();
    m_samples.reset();
    m_presentation.reset();
    m_tools.reset();
    m_form.reset();
}

ToolsSet &MainWindowAssembly::tools()
{
    return m_tools->tools();
}

SamplesSet &MainWindowAssembly::samples()
{
    return m_samples->samples();
}

AirMonitorSet &MainWindowAssembly::airMonitor()
{
    return m_airMonitor->airMonitor();
}

void MainWindowAssembly::show()
{
    // The main window stays disabled until the caution window is acknowledged.
    m_form->show();
    // Shown after the form so the caution window comes up above it.
    m_form->cautionDialog()->show();
}

} // namespace qx7
