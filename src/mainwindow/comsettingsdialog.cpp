/*
 * Edits serial-port parameters in combo boxes and keeps two copies of them. settings() reads what
 * the widgets show now, and m_applied holds what OK or Save last took. setSettings() loads the
 * widgets and m_applied together, and Cancel reloads m_applied so unapplied edits are dropped. The
 * port list comes from a replaceable source, sorted by name, with the port in use put first. A
 * timer reads the list again every second while the dialog is visible and rebuilds the combo only
 * when the list changed.
 */
#include "comsettingsdialog.h"

#include "widgets/warningbeep.h"

#include "texts.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qx7 {

namespace {

QComboBox *list(const QString &name, const QStringList &items)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

// An unknown text selects the first item instead of leaving the box with no selection, so every
// list always shows one of its own entries.
void select(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

// Each available port becomes an entry of name, description and manufacturer, in the order
// QSerialPortInfo gives; readPorts() sorts them afterwards.
QList<ComSettingsDialog::PortEntry> systemPorts()
{
    QList<ComSettingsDialog::PortEntry> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.description(), info.manufacturer()});
    return ports;
}

} // namespace

ComSettingsDialog::ComSettingsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ComSettingsDialog"));
    setWindowTitle(QString::fromUtf8(mainwindowtexts::kComDialogCaption));

    m_port = new QComboBox;
    m_port->setObjectName(QStringLiteral("PortList"));
    // A pseudo-terminal or any other device path can be typed in.
    m_port->setEditable(true);
    // NoInsert keeps a typed path out of the item list; portName() reads it back from the edit
    // text instead.
    m_port->setInsertPolicy(QComboBox::NoInsert);
    // The custom entry is appended after the standard rates, so it is the last item of the baud
    // list.
    m_baud = list(QStringLiteral("BaudrateList"), PortSettings::baudRates()
                                                      << PortSettings::customBaudEntry());
    m_customBaud = new QSpinBox;
    m_customBaud->setObjectName(QStringLiteral("CustomBaudrate"));
    // The custom rate accepts 1 to 4,000,000; the spin box is enabled only while the baud list
    // shows the custom entry.
    m_customBaud->setRange(1, 4000000);
    m_dataBits = list(QStringLiteral("DataBitsList"), PortSettings::dataBitsList());
    m_stopBits = list(QStringLiteral("StopBitsList"), PortSettings::stopBitsList());
    m_parity = list(QStringLiteral("ParityList"), PortSettings::parityList());
    m_flow = list(QStringLiteral("FlowControlList"), PortSettings::flowControlList());
    m_editEnable = new QCheckBox(QString::fromUtf8(mainwindowtexts::kComEditEnable));
    m_editEnable->setObjectName(QStringLiteral("EditEnableCheck"));

    auto *baudRow = new QHBoxLayout;
    baudRow->addWidget(m_baud, 1);
    baudRow->addWidget(m_customBaud);
    auto *form = new QFormLayout;
    form->addRow(QString::fromUtf8(mainwindowtexts::kComPort), m_port);
    form->addRow(QString::fromUtf8(mainwindowtexts::kComBaudrate), baudRow);
    form->addRow(QString::fromUtf8(mainwindowtexts::kComDataBits), m_dataBits);
    form->addRow(QString::fromUtf8(mainwindowtexts::kComStopBits), m_stopBits);
    form->addRow(QString::fromUtf8(mainwindowtexts::kComParity), m_parity);
    form->addRow(QString::fromUtf8(mainwindowtexts::kComFlowControl), m_flow);

    auto *ok = new QPushButton(QString::fromUtf8(mainwindowtexts::kComOk));
    ok->setObjectName(QStringLiteral("ComOkButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QString::fromUtf8(mainwindowtexts::kComCancel));
    cancel->setObjectName(QStringLiteral("ComCancelButton"));
    auto *save = new QPushButton(QString::fromUtf8(mainwindowtexts::kComSave));
    save->setObjectName(QStringLiteral("ComSaveButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(save);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_editEnable);
    layout->addLayout(buttons);

    connect(m_editEnable, &QCheckBox::toggled, this, &ComSettingsDialog::setEditable);
    connect(m_baud, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        m_customBaud->setEnabled(text == PortSettings::customBaudEntry());
    });
    // OK applies before accept(), so applied() already holds the new values when the dialog's
    // accepted and finished signals reach their receivers.
    connect(ok, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &ComSettingsDialog::cancel);
    connect(save, &QPushButton::clicked, this, &ComSettingsDialog::saveParameters);

    m_refresh.setInterval(kPortRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &ComSettingsDialog::refreshPorts);

    // The last four lists start locked, matching the unticked Edit enable box.
    setEditable(false);
    // Loads the widgets from the default-constructed m_applied, which also fills the port list for
    // the first time.
    setSettings(m_applied);
}

void ComSettingsDialog::setPortSource(PortSource source)
{
    m_source = std::move(source);
    // Rebuilds the list from the new source and keeps the port currently chosen.
    fillPortList(portName());
}

// Example: name "ttyUSB0", description "USB serial", maker "Foo" gives "ttyUSB0 — USB serial
// (Foo)". If the description were "Foo USB serial", the maker would be left out, because the check
// ignores case.
QString ComSettingsDialog::entryText(const PortEntry &entry)
{
    QString text = entry.name;
    if (!entry.description.isEmpty())
        text += QStringLiteral(" — ") + entry.description;
    if (!entry.maker.isEmpty() && !entry.description.contains(entry.maker, Qt::CaseInsensitive))
        text += QStringLiteral(" (") + entry.maker + QLatin1Char(')');
    return text;
}

void ComSettingsDialog::fillPortList(const QString &current)
{
    // m_ports keeps the sorted list exactly as read, before the reordering below, so
    // refreshPorts() compares like with like.
    m_ports = readPorts();
    QList<PortEntry> shown = m_ports;
    // The port in use comes first, also when the system does not list it (a typed path).
    const auto it = std::find_if(shown.begin(), shown.end(),
                                 [&](const PortEntry &p) { return p.name == current; });
    // A current port that the source does not report gets an entry with only its name, so it is
    // shown as the bare name.
    PortEntry first = it != shown.end() ? *it : PortEntry{current, {}, {}};
    if (it != shown.end())
        shown.erase(it);
    if (!current.isEmpty())
        shown.prepend(first);

    // The combo's signals are blocked while it is cleared and refilled, so the intermediate index
    // changes reach no receiver.
    const QSignalBlocker blocker(m_port);
    m_port->clear();
    for (const PortEntry &p : shown)
        m_port->addItem(entryText(p), p.name);
    // Each item carries the bare port name as its data, so the lookup goes by name and not by the
    // longer shown text; an unlisted typed path is put into the edit text.
    const int index = m_port->findData(current);
    if (index >= 0)
        m_port->setCurrentIndex(index);
    else
        m_port->setCurrentText(current);
}

void ComSettingsDialog::refreshPorts()
{
    // When nothing changed, the combo is not cleared and refilled every second, so the user's
    // current choice or typing is left alone.
    if (readPorts() != m_ports)
        fillPortList(portName());
}

QList<ComSettingsDialog::PortEntry> ComSettingsDialog::readPorts() const
{
    // Sorting by name makes the comparison in refreshPorts() independent of the order in which the
    // source reports ports.
    QList<PortEntry> ports = m_source ? m_source() : systemPorts();
    std::sort(ports.begin(), ports.end(),
              [](const PortEntry &a, const PortEntry &b) { return a.name < b.name; });
    return ports;
}

QString ComSettingsDialog::portName() const
{
    // An entry shows its description; a typed text is the port itself.
    const QString text = m_port->currentText().trimmed();
    // If "ttyUSB0 — USB serial" is shown, findText finds that item and its data "ttyUSB0" is
    // returned; a typed "/dev/pts/3" matches no item and comes back trimmed as it is.
    const int index = m_port->findText(text);
    if (index >= 0)
        return m_port->itemData(index).toString();
    return text;
}

void ComSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The ports are read at once rather than at the first tick; the timer runs only while the
    // dialog is shown, because hideEvent stops it.
    refreshPorts();
    m_refresh.start();
}

void ComSettingsDialog::hideEvent(QHideEvent *event)
{
    m_refresh.stop();
    QDialog::hideEvent(event);
}

void ComSettingsDialog::setSettings(const PortSettings &settings)
{
    // The loaded values become the applied ones, so a later Cancel returns to them.
    m_applied = settings;
    fillPortList(settings.port);
    if (settings.usesCustomBaudRate())
        m_baud->setCurrentText(PortSettings::customBaudEntry());
    else
        select(m_baud, settings.baudRate);
    // The spin box keeps the custom rate even while a listed rate is chosen, so picking the custom
    // entry again brings the rate back.
    m_customBaud->setValue(settings.customBaudRate);
    m_customBaud->setEnabled(settings.usesCustomBaudRate());
    select(m_dataBits, settings.dataBits);
    select(m_stopBits, settings.stopBits);
    select(m_parity, settings.parity);
    select(m_flow, settings.flowControl);
}

PortSettings ComSettingsDialog::settings() const
{
    // baudRate is the combo's text, which is the custom entry itself when that is selected; the
    // spin value is stored next to it in every case.
    PortSettings s;
    s.port = portName();
    s.baudRate = m_baud->currentText();
    s.customBaudRate = m_customBaud->value();
    s.dataBits = m_dataBits->currentText();
    s.stopBits = m_stopBits->currentText();
    s.parity = m_parity->currentText();
    s.flowControl = m_flow->currentText();
    return s;
}

void ComSettingsDialog::setEditable(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(m_dataBits), static_cast<QWidget *>(m_stopBits),
                       static_cast<QWidget *>(m_parity), static_cast<QWidget *>(m_flow)})
        w->setEnabled(on);
}

void ComSettingsDialog::apply()
{
    m_applied = settings();
}

void ComSettingsDialog::saveParameters()
{
    // Save applies first, so even a failed save leaves these values as the ones Cancel returns to.
    apply();
    // With no saver set, the failure text is empty and the saved message is shown.
    const QString failure = m_save ? m_save(m_applied) : QString();
    if (!failure.isEmpty()) {
        warningBeep();
        QMessageBox::warning(this, windowTitle(), failure);
        return;
    }
    QMessageBox::information(this, windowTitle(), QString::fromUtf8(mainwindowtexts::kComSaved));
}

void ComSettingsDialog::cancel()
{
    // Reloads the widgets from the last applied values and rebuilds the port list, so the next
    // opening starts from them.
    setSettings(m_applied);
    reject();
}

} // namespace qx7
