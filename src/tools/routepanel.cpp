/*
 * Builds the route panel: a source box, ten relay boxes and a destination box in one row, with the
 * route string and relay count above them. Clicking a relay or the destination opens the shared
 * keypad dialog; an accepted number is stored in that box, the route is rebuilt through
 * BuildRouteString and routeChanged is emitted. Clicking the source box only emits
 * sourceReReadRequested, and its number is set from outside through setSourceNumber.
 */
#include "routepanel.h"

#include "hexkeypaddialog.h"
#include "stationbox.h"
#include "texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qx7 {

namespace {

const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

// Where the input panel opens, measured from the main window's top-left corner.
constexpr QPoint kKeyFormOffset(90, 360);

} // namespace

RoutePanel::RoutePanel(HexKeypadDialog &keypadDialog, QWidget *parent)
    : QWidget(parent)
    , m_keypadDialog(keypadDialog)
{
    setObjectName(QStringLiteral("RoutePanel"));
    setWindowTitle(QString::fromUtf8(toolstexts::kRoutePanelTitle));

    auto *title = new QLabel(QString::fromUtf8(toolstexts::kRoutePanelInnerTitle), this);
    title->setObjectName(QStringLiteral("RoutePanelTitle"));

    m_routeInfo = new QLineEdit(this);
    m_routeInfo->setObjectName(QStringLiteral("RouteInfo"));
    m_routeInfo->setReadOnly(true);
    m_routeInfo->setToolTip(QString::fromUtf8(toolstexts::kRouteInfoHint));
    auto *routeLabel = new QLabel(QString::fromUtf8(toolstexts::kRouteInfoLabel), this);
    routeLabel->setToolTip(m_routeInfo->toolTip());

    m_relayCount = new QLabel(QStringLiteral("0"), this);
    m_relayCount->setObjectName(QStringLiteral("RelayCount"));
    m_relayCount->setToolTip(QString::fromUtf8(toolstexts::kRelayCountHint));

    auto *header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    header->addWidget(routeLabel);
    header->addWidget(m_routeInfo, 1);
    header->addWidget(m_relayCount);

    auto *boxes = new QGridLayout;
    // Each call takes the next column after those already used, with the caption in row 0 and the
    // box under it in row 1, so boxes appear in call order.
    auto addBox = [this, boxes](StationBox *box, const QString &label, const char *name,
                                const char *hint) {
        const int column = boxes->columnCount();
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(QString::fromUtf8(hint));
        auto *caption = new QLabel(label, this);
        caption->setAlignment(Qt::AlignCenter);
        boxes->addWidget(caption, 0, column);
        boxes->addWidget(box, 1, column);
    };

    m_source = new StationBox(kMoneyGreen, this);
    addBox(m_source, QString::fromUtf8(toolstexts::kSourceLabel), "SourceBox",
           toolstexts::kSourceHint);
    connect(m_source, &StationBox::clicked, this, &RoutePanel::sourceReReadRequested);

    // Relay boxes start in the default button colour, unlike the source and destination, which use
    // kMoneyGreen.
    const QColor buttonFace = QPalette().color(QPalette::Button);
    for (int i = 0; i < kRelayBoxes; ++i) {
        auto *box = new StationBox(buttonFace, this);
        m_relays[i] = box;
        // Captions read R1 to R10 and object names RelayBox1 to RelayBox10, one-based while the
        // array index is zero-based.
        addBox(box, QStringLiteral("R%1").arg(i + 1),
               QStringLiteral("RelayBox%1").arg(i + 1).toLatin1().constData(),
               toolstexts::kRelayHint);
        connect(box, &StationBox::clicked, this, [this, box] { editStation(box); });
    }

    m_destination = new StationBox(kMoneyGreen, this);
    addBox(m_destination, QString::fromUtf8(toolstexts::kDestinationLabel), "DestinationBox",
           toolstexts::kDestinationHint);
    connect(m_destination, &StationBox::clicked, this, [this] { editStation(m_destination); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(boxes);
}

void RoutePanel::setSourceNumber(int number)
{
    m_source->setValue(number);
}

void RoutePanel::editStation(StationBox *target)
{
    // Emitted before the modal dialog opens, so listeners can act before the route may change.
    emit stationEditStarting();

    m_keypadDialog.clearEntry();
    // Without a main window the dialog keeps its current position.
    if (m_mainWindow)
        m_keypadDialog.move(m_mainWindow->pos() + kKeyFormOffset);
    // A cancelled dialog leaves the box, the route and the displays untouched.
    if (m_keypadDialog.exec() != QDialog::Accepted)
        return;

    target->setValue(m_keypadDialog.value());
    // Entering 0 empties the position, which BuildRouteString then skips.
    target->colourByValue();
    m_routeInfo->clear();
    rebuildRoute();
}

void RoutePanel::rebuildRoute()
{
    RouteStations stations;
    // Every relay is read, empty ones included; BuildRouteString drops the zeros, so relays 5, 0
    // and 26 give two route entries and a relay count of 2.
    for (int i = 0; i < kRelayBoxes; ++i)
        stations.relays[i] = m_relays[i]->value();
    stations.destination = m_destination->value();
    m_route = BuildRouteString(stations);

    m_relayCount->setText(QString::number(m_route.relayCount));
    m_routeInfo->setText(QString::fromLatin1(m_route.routeString));
    emit routeChanged(m_route.routeString, m_route.relayCount);
}

} // namespace qx7
