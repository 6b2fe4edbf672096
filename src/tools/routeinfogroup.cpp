/*
 * Builds the four route buttons of the terminal page's group. Set and Disable put a route command
 * in the console input and also ask for it to be sent; Append adds the panel's route to whatever
 * is already typed without sending; Confirm asks for two fixed commands, "@DI" then "@RT".
 */
#include "routeinfogroup.h"

#include "routepanel.h"
#include "texts.h"
#include "widgets/windowhost.h"

#include <QGridLayout>
#include <QPushButton>

namespace qx7 {

RouteInfoGroup::RouteInfoGroup(WindowHost &host, const RoutePanel &route, QWidget *parent)
    : QGroupBox(QString::fromUtf8(toolstexts::kRouteGroupCaption), parent)
    , m_host(host)
    , m_route(route)
{
    setObjectName(QStringLiteral("RouteInfoGroup"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setToolTip(QString::fromUtf8(toolstexts::kRouteGroupHint));

    // Two by two: the group shares the console's width with two others.
    auto *layout = new QGridLayout(this);
    auto add = [this, layout](const char *caption, const char *hint, const char *name,
                              auto &&action) {
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(QString::fromUtf8(hint));
        button->setFocusPolicy(Qt::NoFocus);
        // Placement follows the count of items already in the layout: the first button goes to
        // (0,0), the second to (0,1), the third to (1,0) and the fourth to (1,1).
        const int place = layout->count();
        layout->addWidget(button, place / 2, place % 2);
        connect(button, &QPushButton::clicked, this, action);
    };

    add(toolstexts::kRouteSet, toolstexts::kRouteSetHint, "RouteSetButton", [this] {
        // The route is read when the button is clicked, not at construction.
        const QByteArray text = "@RT" + m_route.routeString();
        m_host.setConsoleInput(QString::fromLatin1(text));
        emit sendRequested({text});
    });
    add(toolstexts::kRouteDisable, toolstexts::kRouteDisableHint, "RouteDisableButton", [this] {
        const QByteArray text = "@RTNA";
        m_host.setConsoleInput(QString::fromLatin1(text));
        emit sendRequested({text});
    });
    add(toolstexts::kRouteAppend, toolstexts::kRouteAppendHint, "RouteAppendButton", [this] {
        m_host.setConsoleInput(m_host.consoleInput() + QString::fromLatin1(m_route.routeString()));
    });
    add(toolstexts::kRouteConfirm, toolstexts::kRouteConfirmHint, "RouteConfirmButton", [this] {
        emit sendRequested({"@DI", "@RT"});
    });
}

} // namespace qx7
