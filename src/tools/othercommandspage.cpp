/*
 * Builds the page of remote commands for the destination station: an emission-time field in
 * seconds and buttons for test data and reset. Each button releases the engine's wait and then
 * submits a command, built with the tools set's current route, through the console's input line.
 */
#include "othercommandspage.h"

#include "link/uitext.h"

#include "link/linkengine.h"
#include "remotecommands.h"
#include "texts.h"
#include "toolsset.h"
#include "widgets/windowhost.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace qx7 {

OtherCommandsPage::OtherCommandsPage(LinkEngine &engine, WindowHost &host, ToolsSet &tools,
                                     QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_host(host)
    , m_tools(tools)
{
    setObjectName(QStringLiteral("OtherCommandsPage"));

    m_emission = new QSpinBox(this);
    m_emission->setObjectName(QStringLiteral("EmissionTimeField"));
    m_emission->setToolTip(uiText(toolstexts::kEmissionHint));
    // The command carries the time in 10-s units as two hex digits: 2550 s at most.
    m_emission->setRange(0, kMaxEmissionSeconds);
    // Steps of 10 s match the command's 10-s unit; a typed value between steps is rounded down by
    // emissionUnits, so 125 s goes out as 12 units.
    m_emission->setSingleStep(kEmissionStep);

    m_testData = new QPushButton(uiText(toolstexts::kDestinationTestData), this);
    m_testData->setObjectName(QStringLiteral("DestinationTestDataButton"));
    m_testData->setToolTip(uiText(toolstexts::kDestinationTestDataHint));
    m_reset = new QPushButton(uiText(toolstexts::kDestinationReset), this);
    m_reset->setObjectName(QStringLiteral("DestinationResetButton"));
    m_reset->setToolTip(uiText(toolstexts::kDestinationResetHint));

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(uiText(toolstexts::kEmissionLabel), this), 0, 0);
    layout->addWidget(m_emission, 0, 1);
    layout->addWidget(new QLabel(uiText(toolstexts::kEmissionUnit), this), 0, 2);
    // The buttons span the three columns, and the stretch in row 3 and column 3 keeps the grid at
    // the top-left.
    layout->addWidget(m_testData, 1, 0, 1, 3);
    layout->addWidget(m_reset, 2, 0, 1, 3);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(3, 1);

    connect(m_testData, &QPushButton::clicked, this, &OtherCommandsPage::destinationTestData);
    connect(m_reset, &QPushButton::clicked, this, &OtherCommandsPage::destinationReset);
}

void OtherCommandsPage::destinationTestData()
{
    // The route and the emission time are read at click time, so the command uses whatever the
    // fields hold now.
    m_engine.releaseWait();
    m_host.submitConsoleLine(QString::fromLatin1(
        destinationTestDataCommand(m_emission->value(), m_tools.RouteString())));
}

void OtherCommandsPage::destinationReset()
{
    m_engine.releaseWait();
    m_host.submitConsoleLine(QString::fromLatin1(destinationResetCommand(m_tools.RouteString())));
}

} // namespace qx7
