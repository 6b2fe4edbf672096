#include "samplesintegration.h"

#include "tmainform.h"

#include "samples/boardframe.h"
#include "samples/designkitpage.h"
#include "samples/messageboardpage.h"
#include "samples/transferpage.h"
#include "tools/commandpanel.h"
#include "tools/toolsset.h"

#include <QLayout>
#include <QVBoxLayout>

namespace qx7 {

namespace {

void place(QWidget *slot, QWidget *page)
{
    auto *layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

SamplesIntegration::SamplesIntegration(TMainForm &form, ToolsSet &tools)
    : m_form(form)
    , m_tools(tools)
    , m_host(form)
    , m_samples(form.engine(), m_host, [&tools] { return tools.RouteString(); })
{
    MessageBoardPage *board = m_samples.messageBoard();
    DesignKitPage *kit = m_samples.designKit();
    TransferPage *transfer = m_samples.transfer();
    place(form.samplesPage(TMainForm::MessageBoardPage), board);
    place(form.samplesPage(TMainForm::TransferPage), transfer);
    place(form.samplesPage(TMainForm::DesignKitPage), kit);
    form.setPageMenu(TMainForm::SamplesPage, board->menu(), TMainForm::MessageBoardPage);
    form.setPageMenu(TMainForm::SamplesPage, transfer->menu(), TMainForm::TransferPage);
    transfer->setRoute({[&tools] { return tools.RouteString(); },
                        [&tools] { return tools.RelayCount(); },
                        [&tools] {
                            return tools.AirRate();
                        }});

    QObject::connect(kit, &DesignKitPage::linkInitialiseRequested, tools.commandPanel(),
                     &CommandPanel::initialiseLinkParameters);

    MainFormHooks &hooks = form.hooks();
    hooks.clearReceiveDisplay = [board] {
        board->ClearReceiveDisplay();
    };
    hooks.clearTransmitDisplay = [board] {
        board->ClearTransmitDisplay();
    };
    hooks.boardSendEnabled = [board](bool on) {
        board->setSendEnabled(on);
    };
    hooks.transferSendEnabled = [transfer](bool on) {
        transfer->setSendEnabled(on);
    };
    hooks.ackIndicator = [transfer](bool on) {
        transfer->setAckIndicator(on);
    };
    hooks.txRxIndicatorsIdle = [this] {
        m_samples.indicatorsIdle();
    };
    hooks.samplesModelChosen = [this, &form](const QString &name) {
        form.setSamplesTabVisible(TMainForm::DesignKitPage, m_samples.modelChosen(name));
    };
}

SamplesIntegration::~SamplesIntegration()
{
    MainFormHooks &hooks = m_form.hooks();
    hooks.clearReceiveDisplay = {};
    hooks.clearTransmitDisplay = {};
    hooks.boardSendEnabled = {};
    hooks.transferSendEnabled = {};
    hooks.ackIndicator = {};
    hooks.txRxIndicatorsIdle = {};
    hooks.samplesModelChosen = {};
    m_form.setPageMenu(TMainForm::SamplesPage, nullptr, TMainForm::MessageBoardPage);
    m_form.setPageMenu(TMainForm::SamplesPage, nullptr, TMainForm::TransferPage);
}

} // namespace qx7
