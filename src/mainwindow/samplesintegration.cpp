/*
 * Places the message board, transfer and design kit pages into the form's samples slots and
 * connects them to the form and the tools. The route text, relay count and air rate are read from
 * tools through lambdas at each use, so tools must outlive these pages. The form's page-change
 * signals drive the board's send state and display clearing. Model changes decide whether the
 * design kit tab shows. The destructor sets both registered page menus back to null.
 */
#include "samplesintegration.h"

#include "tmainform.h"

#include "airmonitor/channelplan.h"
#include "samples/designkitpage.h"
#include "samples/messageboardpage.h"
#include "samples/transferpage.h"
#include "tools/commandpanel.h"
#include "tools/toolsset.h"

#include <QVBoxLayout>

namespace qx7 {

namespace {

// The new layout fills the empty slot with the page, and the slot becomes the page's parent.
void place(QWidget *slot, QWidget *page)
{
    auto *layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

SamplesIntegration::SamplesIntegration(TMainForm &form, ToolsSet &tools)
    : m_form(form)
    , m_samples(form.engine(), form, [&tools] { return tools.RouteString(); })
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
    // The design kit's request goes straight to the command panel's link-parameter set-up.
    QObject::connect(kit, &DesignKitPage::linkInitialiseRequested, tools.commandPanel(),
                     &CommandPanel::initialiseLinkParameters);

    // The board's displays start empty on every page but its own.
    auto clearBoard = [board] {
        board->ClearReceiveDisplay();
        board->ClearTransmitDisplay();
    };
    // Entering the control or air-monitor page clears the board's displays. Entering the samples
    // page while the board tab is current turns sending back on.
    QObject::connect(&form, &TMainForm::mainPageEntered, board,
                     [&form, board, clearBoard](int page) {
                         if (page == TMainForm::ControlPage || page == TMainForm::AirMonitorPage)
                             clearBoard();
                         else if (page == TMainForm::SamplesPage &&
                                  form.currentSamplesPage() == TMainForm::MessageBoardPage)
                             board->setSendEnabled(true);
                     });
    QObject::connect(&form, &TMainForm::samplesPageLeaving, board,
                     [board] { board->setSendEnabled(false); });
    // sendAllowed comes from the form. Entering the transfer tab sets its send state and clears
    // the board, and entering the design kit tab changes nothing here.
    QObject::connect(&form, &TMainForm::samplesPageEntered, board,
                     [board, transfer, clearBoard](int page, bool sendAllowed) {
                         if (page == TMainForm::MessageBoardPage) {
                             board->setSendEnabled(sendAllowed);
                         } else if (page == TMainForm::TransferPage) {
                             transfer->setSendEnabled(sendAllowed);
                             clearBoard();
                         }
                     });
    // m_samples.modelChosen decides from the current model's name whether the design kit tab is
    // shown.
    QObject::connect(&form, &TMainForm::modelChosen, &m_samples, [this, &form] {
        form.setSamplesTabVisible(TMainForm::DesignKitPage,
                                  m_samples.modelChosen(form.models().CurrentModel().Name));
    });
}

SamplesIntegration::~SamplesIntegration()
{
    // Clears the menus registered in the constructor, one for each sub-page index.
    m_form.setPageMenu(TMainForm::SamplesPage, nullptr, TMainForm::MessageBoardPage);
    m_form.setPageMenu(TMainForm::SamplesPage, nullptr, TMainForm::TransferPage);
}

} // namespace qx7
