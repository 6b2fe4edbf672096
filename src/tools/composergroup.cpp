/*
 * Builds the composer group with three exclusive addressing choices, an ACK box and a create
 * button. Clicking create clears the shared generated-data text and runs the generator dialog
 * modally. Once the dialog closes, the group builds a "@DT" command from whatever text the dialog
 * left, plus the checked choice, the ACK box and the route panel's string. It puts that command
 * into the console input through the host. The QString reference is the same one the dialog writes
 * into on OK.
 */
#include "composergroup.h"

#include "datageneratordialog.h"
#include "routepanel.h"
#include "texts.h"
#include "widgets/windowhost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qx7 {

ComposerGroup::ComposerGroup(WindowHost &host, const RoutePanel &route,
                             DataGeneratorDialog &generator, QString &generatedData,
                             QWidget *parent)
    : QGroupBox(QString::fromUtf8(toolstexts::kComposerCaption), parent)
    , m_host(host)
    , m_route(route)
    , m_generator(generator)
    , m_generatedData(generatedData)
{
    setObjectName(QStringLiteral("ComposerGroup"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setToolTip(QString::fromUtf8(toolstexts::kComposerHint));

    auto *layout = new QVBoxLayout(this);
    // Close together, as a choice's items are: the console above keeps the height.
    layout->setSpacing(2);
    // Button ids 0 to 2 equal the DataAddressing values, which addressing() and setAddressing()
    // cast to and from directly. Reordering the items would change their meaning.
    m_choice = new QButtonGroup(this);
    const char *items[] = {toolstexts::kComposerByDestinationId,
                           toolstexts::kComposerByRouteRegister, toolstexts::kComposerByRouteText};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QString::fromUtf8(items[i]), this);
        radio->setObjectName(QStringLiteral("ComposerChoice%1").arg(i));
        m_choice->addButton(radio, i);
        layout->addWidget(radio);
    }
    // The toggle connection below is made after this check, so the ACK box's disabled state for
    // the first choice is set by hand.
    m_choice->button(0)->setChecked(true);

    m_ack = new QCheckBox(QString::fromUtf8(toolstexts::kUseAck), this);
    m_ack->setObjectName(QStringLiteral("UseAckBox"));
    m_ack->setEnabled(false);
    layout->addWidget(m_ack);
    // idToggled fires for both the button being unchecked and the one being checked. Acting only
    // on "on" uses the new id. ACK is disabled for the destination-ID choice because
    // composeDataCommand ignores it there.
    connect(m_choice, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            m_ack->setEnabled(id != static_cast<int>(DataAddressing::DestinationId));
    });

    auto *create = new QPushButton(QString::fromUtf8(toolstexts::kCreateData), this);
    create->setObjectName(QStringLiteral("CreateDataButton"));
    create->setToolTip(QString::fromUtf8(toolstexts::kCreateDataHint));
    create->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(create);
    connect(create, &QPushButton::clicked, this, &ComposerGroup::composeDataCommand);
}

DataAddressing ComposerGroup::addressing() const
{
    return static_cast<DataAddressing>(m_choice->checkedId());
}

void ComposerGroup::setAddressing(DataAddressing addressing)
{
    // button() returns null for any id outside 0 to 2, so only the three enum values may be
    // passed.
    m_choice->button(static_cast<int>(addressing))->setChecked(true);
}

void ComposerGroup::composeDataCommand()
{
    // Cancelling the dialog leaves the text empty, giving for example "@DT/A". If the dialog
    // confirms "05PPPPP" with route register and ACK, the command is "@DT05PPPPP/A".
    m_generatedData.clear();
    // Whatever the dialog ends with, the command is built from what it left behind.
    m_generator.exec();
    m_host.setConsoleInput(qx7::composeDataCommand(m_generatedData, addressing(),
                                                   m_ack->isChecked(), m_route.routeString()));
}

} // namespace qx7
