/*
 * Builds the tools set on the form's engine and places its widgets into the main window's
 * containers, then wires the converter button and model changes. The widgets are placed once, in
 * the constructor. Only the modelChosen connection keeps acting afterwards, feeding the current
 * model's data to the tools each time a model is chosen.
 */
#include "toolsintegration.h"

#include "consoleview.h"
#include "tmainform.h"

#include "airmonitor/channelplan.h"
#include "tools/binarycodedialog.h"
#include "tools/commandpanel.h"
#include "tools/composergroup.h"
#include "tools/linktestset.h"
#include "tools/routeinfogroup.h"
#include "tools/routepanel.h"
#include "tools/rssilevelgroup.h"
#include "tools/texts.h"
#include "tools/toolspageset.h"

#include <QLayout>
#include <QPushButton>

namespace qx7 {

ToolsIntegration::ToolsIntegration(TMainForm &form)
    : m_tools(form.engine(), form)
{
    form.setRoutePanel(m_tools.routePanel());
    form.setCommandPanel(m_tools.commandPanel());
    form.toolsContainer()->layout()->addWidget(m_tools.pageSet());
    QLayout *groups = form.terminalGroups()->layout();
    // The three groups go into the terminal page's layout in this order, each pinned to the top so
    // it does not stretch when the page is taller than the groups.
    for (QWidget *group : {static_cast<QWidget *>(m_tools.routeInfoGroup()),
                           static_cast<QWidget *>(m_tools.composerGroup()),
                           static_cast<QWidget *>(m_tools.linkTests()->rssiGroup())}) {
        groups->addWidget(group);
        groups->setAlignment(group, Qt::AlignTop);
    }
    form.setCodeSendWindow(m_tools.binaryCodeDialog());

    // The converter's button sits in the top panel beside the mode buttons.
    auto *convert = new QPushButton(QString::fromUtf8(toolstexts::kConversionButton));
    convert->setObjectName(QStringLiteral("ConversionButton"));
    convert->setToolTip(QString::fromUtf8(toolstexts::kConversionButtonHint));
    form.topPanelSlot()->layout()->addWidget(convert);
    // The button is created without a parent here; adding it to the slot's layout reparents it to
    // the slot widget, which then owns it.
    QObject::connect(convert, &QPushButton::clicked, &m_tools, &ToolsSet::showConverter);

    // Each model choice passes the current model's name, lowest channel and rate to the tools, and
    // its lowest and highest channel to the link tests. The lambda uses `form`, so the form must
    // outlive m_tools, the connection's context.
    QObject::connect(&form, &TMainForm::modelChosen, &m_tools, [this, &form] {
        const auto &model = form.models().CurrentModel();
        m_tools.setModel(model.Name, model.MinCh, model.Rate);
        m_tools.linkTests()->setChannelRange(model.MinCh, model.MaxCh);
    });
}

} // namespace qx7
