#pragma once

#include "channelchange.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qx7 {

class HexSpinBox;
class LinkEngine;
class WindowHost;
class ToolsSet;

/// Channel change of the source station, of the destination or of every station of the
/// route. The two over-the-air changes are offered only for a short window after a route
/// test has shown that data reaches the destination and comes back unchanged.
class ChannelChangePage : public QWidget
{
    Q_OBJECT
public:
    /// How long the over-the-air change buttons stay enabled after a good route test.
    static constexpr int kChangeWindow = 3000;

    ChannelChangePage(LinkEngine &engine, WindowHost &host, ToolsSet &tools,
                      QWidget *parent = nullptr);

    /// The chosen model's channels: both channel fields keep within them.
    void setChannelRange(int lowest, int highest);
    int channel() const;

    HexSpinBox *hexField() const { return m_hex; }
    QSpinBox *decimalField() const { return m_decimal; }
    QCheckBox *eepromBox() const { return m_eeprom; }
    QPushButton *routeTestButton() const { return m_routeTest; }
    QLineEdit *resultBox() const { return m_result; }
    QPushButton *changeAllButton() const { return m_changeAll; }
    QPushButton *changeDestinationButton() const { return m_changeDestination; }
    QPushButton *changeSourceButton() const { return m_changeSource; }
    const QTimer &ChangeWindowTimer() const { return m_changeWindowTimer; }

    /// Judges a received-data frame against the route-test data; always keeps the frame.
    void routeTestResult(QByteArrayView frame);

public slots:
    void routeTest();
    void changeSource();
    void changeAllStations();
    void changeDestination();

private:
    void changeWindowEnds();
    void change(ChannelTarget target);

    LinkEngine &m_engine;
    WindowHost &m_host;
    ToolsSet &m_tools;

    HexSpinBox *m_hex = nullptr;
    QSpinBox *m_decimal = nullptr;
    QCheckBox *m_eeprom = nullptr;
    QPushButton *m_routeTest = nullptr;
    QLineEdit *m_result = nullptr;
    QPushButton *m_changeAll = nullptr;
    QPushButton *m_changeDestination = nullptr;
    QPushButton *m_changeSource = nullptr;
    QTimer m_changeWindowTimer;
};

} // namespace qx7
