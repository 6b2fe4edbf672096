#pragma once

#include <QByteArray>
#include <QGroupBox>
#include <QList>

namespace qx7 {

class RoutePanel;
class WindowHost;

/// The route-information group of the terminal page: writes the panel's route into the
/// module's route register or behind the command in the input line.
class RouteInfoGroup : public QGroupBox
{
    Q_OBJECT
public:
    RouteInfoGroup(WindowHost &host, const RoutePanel &route, QWidget *parent = nullptr);

signals:
    /// Commands to be queued in this order, straight to the module (not through the
    /// input line's history).
    void sendRequested(const QList<QByteArray> &commands);

private:
    WindowHost &m_host;
    const RoutePanel &m_route;
};

} // namespace qx7
