#pragma once

#include "link/linkengine.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QString>

namespace qx7 {

class CommandPanel;
class ComposerGroup;
class LinkEngine;
class LinkTestSet;
class RouteInfoGroup;
class RoutePanel;
class DataGeneratorDialog;
class ConverterDialog;
class BinaryCodeDialog;
class HexKeypadDialog;
class WindowHost;
class ToolsPageSet;

/// Every panel, page and dialog of the route and command tools, wired to the link and
/// to the main window. The main window creates one, places its panels and groups, and
/// tells it the chosen model.
///
/// It owns the settings images and the link tests' answers among the link's data frames.
class ToolsSet : public QObject
{
    Q_OBJECT
public:
    /// The remote-measurement period before the route has ever been built.
    static constexpr int kInitialRemoteMeasurePeriod = 1000;

    ToolsSet(LinkEngine &engine, WindowHost &host, QObject *parent = nullptr);
    ~ToolsSet() override;

    RoutePanel *routePanel() const;
    CommandPanel *commandPanel() const;
    ToolsPageSet *pageSet() const;
    RouteInfoGroup *routeInfoGroup() const;
    ComposerGroup *composerGroup() const;
    HexKeypadDialog *keypadDialog() const;
    DataGeneratorDialog *generatorDialog() const;
    BinaryCodeDialog *binaryCodeDialog() const;
    ConverterDialog *converterDialog() const;
    /// The arrival-rate, channel-change and other-commands pages and the RSSI group.
    LinkTestSet *linkTests() const;

    QByteArray RouteString() const;
    int RelayCount() const;
    /// The chosen model's air rate in bit/s (0 before a model is chosen).
    int AirRate() const { return m_airRate; }
    int RemoteMeasurePeriod() const { return m_remoteMeasurePeriod; }
    /// Generated transmit data: two hex digits of length and the characters, or the
    /// request to set data. Shared with the link tests that send it.
    QString &GeneratedData() { return m_generatedData; }
    QRandomGenerator &random() { return m_random; }

public slots:
    /// The model chosen in the main window: its list name, lowest channel and air rate.
    void setModel(const QString &name, int lowestChannel, int airRate);
    /// "ｺｰﾄﾞ送信": the binary-code form, without blocking the main window.
    void showBinaryForm();
    /// "Hex変換": the converter, modally.
    void showConverter();

signals:
    /// A station box is being edited: the arrival-rate test's interval and start
    /// controls no longer apply.
    void routeEditStarting();
    void routeChanged(const QByteArray &routeString);
    /// The route was rebuilt: the air monitor's remote-measurement timer stops and is
    /// restarted with the new period by whoever runs it.
    void remoteMeasureStopRequested();
    void remoteMeasurePeriodChanged(int milliseconds);

private:
    void sendInOrder(const QList<QByteArray> &commands);
    void showSettings(int column, QByteArrayView image);
    void routeRebuilt(int relayCount);

    LinkEngine &m_engine;
    // The engine may go first when both die with the main window.
    QPointer<LinkEngine> m_engineAlive;
    WindowHost &m_host;
    QRandomGenerator m_random;
    QString m_generatedData;
    int m_airRate = 0;
    int m_remoteMeasurePeriod = kInitialRemoteMeasurePeriod;

    QPointer<HexKeypadDialog> m_keypadDialog;
    QPointer<DataGeneratorDialog> m_generatorDialog;
    QPointer<BinaryCodeDialog> m_binaryCodeDialog;
    QPointer<ConverterDialog> m_converterDialog;
    QPointer<RoutePanel> m_routePanel;
    QPointer<CommandPanel> m_commandPanel;
    QPointer<ToolsPageSet> m_pageSet;
    QPointer<RouteInfoGroup> m_routeInfo;
    QPointer<ComposerGroup> m_composer;
    QPointer<LinkTestSet> m_linkTests;
};

} // namespace qx7
