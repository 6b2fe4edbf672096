#pragma once

#include "route.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace qx7 {

class StationBox;
class HexKeypadDialog;

/// The route setting panel: the source station, relays R1..R10 and the destination,
/// and the route string every over-the-air command carries.
class RoutePanel : public QWidget
{
    Q_OBJECT
public:
    explicit RoutePanel(HexKeypadDialog &keypadDialog, QWidget *parent = nullptr);

    /// The window the input panel is placed against.
    void setMainWindow(QWidget *window) { m_mainWindow = window; }

    QByteArray routeString() const { return m_route.routeString; }
    int relayCount() const { return m_route.relayCount; }
    void setSourceNumber(int number);

    StationBox *sourceBox() const { return m_source; }
    StationBox *relayBox(int index) const { return m_relays.at(index); }
    StationBox *destinationBox() const { return m_destination; }

public slots:
    /// Edits a relay or the destination box through the input panel.
    void editStation(qx7::StationBox *target);

signals:
    /// The source box was clicked: its number is to be read again.
    void sourceReReadRequested();
    /// A station box is about to be edited; whatever was measured on the old route no
    /// longer holds, whether or not the edit is accepted.
    void stationEditStarting();
    void routeChanged(const QByteArray &routeString, int relayCount);

private:
    void rebuildRoute();

    HexKeypadDialog &m_keypadDialog;
    QPointer<QWidget> m_mainWindow;
    StationBox *m_source = nullptr;
    std::array<StationBox *, kRelayBoxes> m_relays{};
    StationBox *m_destination = nullptr;
    QLineEdit *m_routeInfo = nullptr;
    QLabel *m_relayCount = nullptr;
    RouteInfo m_route;
};

} // namespace qx7
