#pragma once

#include "link/portsettings.h"

#include <QDialog>
#include <QList>
#include <QTimer>

#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace qx7 {

/// "COM port setup dialog": the six port parameters, the last four locked until
/// "Edit enable" is ticked.
class ComSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ComSettingsDialog(QWidget *parent = nullptr);

    /// Loads the lists from the port's current parameters.
    void setSettings(const PortSettings &settings);
    /// The parameters as the lists show them now.
    PortSettings settings() const;
    /// What "OK" or "Save parameter" last applied.
    PortSettings applied() const { return m_applied; }

    /// A port as the system reports it.
    struct PortEntry
    {
        QString name;
        QString description;
        QString maker;
        bool operator==(const PortEntry &) const = default;
    };
    using PortSource = std::function<QList<PortEntry>()>;
    /// Where the port list comes from (the system's serial ports unless a test says).
    void setPortSource(PortSource source);
    /// How often the list is read again while the dialog is shown (adapters come and go).
    static constexpr int kPortRefreshMs = 1000;
    /// Reads the list again; entries change only when the ports did.
    void refreshPorts();
    /// "ttyUSB0 — USB serial adapter (Maker)"
    static QString entryText(const PortEntry &entry);

    /// How "Save parameter" stores the parameters in the settings file: it returns what
    /// to tell the user when nothing was saved, empty when saved.
    using Saver = std::function<QString(const PortSettings &)>;
    void setSaver(Saver save) { m_save = std::move(save); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void fillPortList(const QString &current);
    QString portName() const;
    QList<PortEntry> readPorts() const;
    void setEditable(bool on);
    void apply();
    void saveParameters();
    void cancel();

    QComboBox *m_port = nullptr;
    QComboBox *m_baud = nullptr;
    QSpinBox *m_customBaud = nullptr;
    QComboBox *m_dataBits = nullptr;
    QComboBox *m_stopBits = nullptr;
    QComboBox *m_parity = nullptr;
    QComboBox *m_flow = nullptr;
    QCheckBox *m_editEnable = nullptr;
    PortSettings m_applied;
    Saver m_save;
    PortSource m_source;
    QList<PortEntry> m_ports;
    QTimer m_refresh;
};

} // namespace qx7
