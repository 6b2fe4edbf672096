#pragma once

#include "link/session.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace qx7 {

class LatchButton;
class Led;

/// The rows above the pages: the model list, the port's button, settings button and lamp,
/// the mode buttons with the DSR, CTS and DTR lamps, and a slot for the features' own
/// controls. It keeps the compact layout's width unless told to take the window's.
class TopPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TopPanel(int compactWidth, QWidget *parent = nullptr);

    QComboBox *modelList() const { return m_modelList; }
    QWidget *portPanel() const { return m_portPanel; }
    QPushButton *portButton() const { return m_portButton; }
    QPushButton *portSetButton() const { return m_portSetButton; }
    Led *portLed() const { return m_portLed; }
    QWidget *modePanel() const { return m_modePanel; }
    LatchButton *commandButton() const { return m_commandButton; }
    LatchButton *textButton() const { return m_textButton; }
    LatchButton *binaryButton() const { return m_binaryButton; }
    Led *dsrLed() const { return m_dsrLed; }
    Led *ctsLed() const { return m_ctsLed; }
    Led *dtrLed() const { return m_dtrLed; }
    /// A row the features put their own controls into.
    QWidget *slotRow() const { return m_slot; }

    /// Lights the button of the module's mode.
    void showMode(LinkMode mode);
    /// The three mode buttons usable or not.
    void setModeButtonsEnabled(bool on);
    /// The panel takes the window's width (for the air monitor's fields) or the compact one.
    void setWide(bool wide);

signals:
    void modelActivated(int item);
    /// A right click on the model list, at `global`.
    void modelMenuRequested(const QPoint &global);
    void portClicked();
    void portSettingsClicked();
    void commandModeClicked();
    void textModeClicked();
    void binaryModeClicked();

private:
    int m_compactWidth;
    QComboBox *m_modelList = nullptr;
    QWidget *m_portPanel = nullptr;
    QPushButton *m_portButton = nullptr;
    QPushButton *m_portSetButton = nullptr;
    Led *m_portLed = nullptr;
    QWidget *m_modePanel = nullptr;
    LatchButton *m_commandButton = nullptr;
    LatchButton *m_textButton = nullptr;
    LatchButton *m_binaryButton = nullptr;
    Led *m_dsrLed = nullptr;
    Led *m_ctsLed = nullptr;
    Led *m_dtrLed = nullptr;
    QWidget *m_slot = nullptr;
};

} // namespace qx7
