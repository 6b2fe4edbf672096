#pragma once

#include <QWidget>

class QPushButton;
class QSpinBox;

namespace qx7 {

class LinkEngine;
class WindowHost;
class ToolsSet;

/// Remote operations on the destination station: continuous test data for a while, and
/// a reset. Both go out through the console's input line.
class OtherCommandsPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEmissionStep = 10;

    OtherCommandsPage(LinkEngine &engine, WindowHost &host, ToolsSet &tools,
                      QWidget *parent = nullptr);

    QSpinBox *emissionField() const { return m_emission; }
    QPushButton *testDataButton() const { return m_testData; }
    QPushButton *resetButton() const { return m_reset; }

public slots:
    void destinationTestData();
    void destinationReset();

private:
    LinkEngine &m_engine;
    WindowHost &m_host;
    ToolsSet &m_tools;

    QSpinBox *m_emission = nullptr;
    QPushButton *m_testData = nullptr;
    QPushButton *m_reset = nullptr;
};

} // namespace qx7
