#pragma once

#include "datagenerator.h"

#include <QGroupBox>

class QButtonGroup;
class QCheckBox;

namespace qx7 {

class RoutePanel;
class DataGeneratorDialog;
class WindowHost;

/// The transmit-data composer of the terminal page: builds a data command from
/// generated data and leaves it in the input line for the user to send.
class ComposerGroup : public QGroupBox
{
    Q_OBJECT
public:
    ComposerGroup(WindowHost &host, const RoutePanel &route, DataGeneratorDialog &generator,
                  QString &generatedData, QWidget *parent = nullptr);

    DataAddressing addressing() const;
    void setAddressing(DataAddressing addressing);
    QCheckBox *ackBox() const { return m_ack; }

public slots:
    void composeDataCommand();

private:
    WindowHost &m_host;
    const RoutePanel &m_route;
    DataGeneratorDialog &m_generator;
    QString &m_generatedData;
    QButtonGroup *m_choice = nullptr;
    QCheckBox *m_ack = nullptr;
};

} // namespace qx7
