#pragma once

#include "link/linkengine.h"

#include <QGroupBox>

class QPushButton;

namespace qx7 {

class LinkEngine;
class WindowHost;
class ToolsSet;

/// The RSSI level group of the terminal page: the destination's signal and noise levels
/// over the route, and the source station's own noise level.
class RssiLevelGroup : public QGroupBox
{
    Q_OBJECT
public:
    RssiLevelGroup(LinkEngine &engine, WindowHost &host, ToolsSet &tools,
                   QWidget *parent = nullptr);

    QPushButton *destinationButton() const { return m_destination; }
    QPushButton *sourceButton() const { return m_source; }

    /// Prints the levels of the destination's answer frame on the console; false (and
    /// nothing printed) when the frame does not start with four hex digits.
    void destinationAnswer(QByteArrayView frame);

public slots:
    void destinationLevels();
    void sourceNoise();

private:
    LinkEngine &m_engine;
    WindowHost &m_host;
    ToolsSet &m_tools;
    ClaimId m_claim = 0;

    QPushButton *m_destination = nullptr;
    QPushButton *m_source = nullptr;
};

} // namespace qx7
