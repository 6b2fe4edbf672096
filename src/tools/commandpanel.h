#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>

class QPushButton;

namespace qx7 {

class WindowHost;

/// The command panel: one button per module parameter, which reads the parameter
/// through the console's input line, and three compound commands.
class CommandPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CommandPanel(WindowHost &host, QWidget *parent = nullptr);

    /// The model's list name decides whether its extra mode buttons are offered.
    void setModelName(const QString &modelName);
    /// The lowest channel of the model, which link-parameter initialisation returns to.
    void setLowestChannel(int channel) { m_lowestChannel = channel; }

    QPushButton *parameterButton(const QString &caption) const;
    QPushButton *testDataSwitch() const { return m_testData; }

public slots:
    /// The shared handler of every parameter button: the tag selects the command.
    void sendParameterCommand(int tag);
    void initialiseLinkParameters();

signals:
    /// Commands to be sent in this order at once, without waiting for an earlier
    /// answer.
    void commandsRequested(const QList<QByteArray> &commands);

private:
    WindowHost &m_host;
    QList<QPushButton *> m_parameterButtons;
    QPushButton *m_testData = nullptr;
    int m_lowestChannel = 0;
};

} // namespace qx7
