#include "routepanel.h"

#include "stationbox.h"
#include "texts.h"
#include "tkeyform1.h"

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

RoutePanel::RoutePanel(TKeyForm1 &keyForm, QWidget *parent)
    : QWidget(parent)
    , m_keyForm(keyForm)
{
    setObjectName(QStringLiteral("RoutePanel"));
    setWindowTitle(QString::fromUtf8(texts::kRoutePanelTitle));

    auto *title = new QLabel(QString::fromUtf8(texts::kRoutePanelInnerTitle), this);
    title->setObjectName(QStringLiteral("RoutePanelTitle"));

    m_routeInfo = new QLineEdit(this);
    m_routeInfo->setObjectName(QStringLiteral("RouteInfo"));
    m_routeInfo->setReadOnly(true);
    m_routeInfo->setToolTip(QString::fromUtf8(texts::kRouteInfoHint));
    auto *routeLabel = new QLabel(QString::fromUtf8(texts::kRouteInfoLabel), this);
    routeLabel->setToolTip(m_routeInfo->toolTip());

    m_relayCount = new QLabel(QStringLiteral("0"), this);
    m_relayCount->setObjectName(QStringLiteral("RelayCount"));
    m_relayCount->setToolTip(QString::fromUtf8(texts::kRelayCountHint));

    auto *header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    header->addWidget(routeLabel);
    header->addWidget(m_routeInfo, 1);
    header->addWidget(m_relayCount);

    auto *boxes = new QGridLayout;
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
    addBox(m_source, QString::fromUtf8(texts::kSourceLabel), "SourceBox", texts::kSourceHint);
    connect(m_source, &StationBox::clicked, this, &RoutePanel::sourceReReadRequested);

    const QColor buttonFace = QPalette().color(QPalette::Button);
    for (int i = 0; i < kRelayBoxes; ++i) {
        auto *box = new StationBox(buttonFace, this);
        m_relays[i] = box;
        addBox(box, QStringLiteral("R%1").arg(i + 1),
               QStringLiteral("RelayBox%1").arg(i + 1).toLatin1().constData(), texts::kRelayHint);
        connect(box, &StationBox::clicked, this, [this, box] { StaticText51Click(box); });
    }

    m_destination = new StationBox(kMoneyGreen, this);
    addBox(m_destination, QString::fromUtf8(texts::kDestinationLabel), "DestinationBox",
           texts::kDestinationHint);
    connect(m_destination, &StationBox::clicked, this,
            [this] { StaticText51Click(m_destination); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(boxes);
}

void RoutePanel::setSourceNumber(int number)
{
    m_source->setValue(number);
}

void RoutePanel::StaticText51Click(StationBox *target)
{
    emit stationEditStarting();

    m_keyForm.clearEntry();
    if (m_mainWindow)
        m_keyForm.move(m_mainWindow->pos() + kKeyFormOffset);
    if (m_keyForm.exec() != QDialog::Accepted)
        return;

    target->setValue(m_keyForm.value());
    target->colourByValue();
    m_routeInfo->clear();
    rebuildRoute();
}

void RoutePanel::rebuildRoute()
{
    RouteStations stations;
    for (int i = 0; i < kRelayBoxes; ++i)
        stations.relays[i] = m_relays[i]->value();
    stations.destination = m_destination->value();
    m_route = BuildRouteString(stations);

    m_relayCount->setText(QString::number(m_route.relayCount));
    m_routeInfo->setText(QString::fromLatin1(m_route.routeString));
    emit routeChanged(m_route.routeString, m_route.relayCount);
}

} // namespace qx7
