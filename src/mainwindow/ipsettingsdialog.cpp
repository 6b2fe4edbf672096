/*
 * Collects a remote address and port for a network connection and hands them back through
 * remoteAddress() and remotePort(). The port field is read-only, so its value comes only from
 * setAddress() or kDefaultPort. OK and Save both copy the fields into the stored values first. OK
 * then shows the optional notice and closes after kSettleMs. Save runs the optional saver and
 * stays open with a warning when the saver reports a failure. Cancel rejects without touching the
 * stored values, so they keep what setAddress() or the last accepted edit left.
 */
#include "ipsettingsdialog.h"

#include "widgets/warningbeep.h"

#include "networknotice.h"
#include "texts.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace qx7 {

IpSettingsDialog::IpSettingsDialog(NetworkNotice *notice, QWidget *parent)
    : QDialog(parent)
    , m_notice(notice)
{
    setObjectName(QStringLiteral("IpSettingsDialog"));
    setWindowTitle(QString::fromUtf8(mainwindowtexts::kIpDialogCaption));

    m_address = new QLineEdit;
    m_address->setObjectName(QStringLiteral("RemoteAddressEdit"));
    m_address->setToolTip(QString::fromUtf8(mainwindowtexts::kIpAddressHint));
    m_port = new QSpinBox;
    m_port->setObjectName(QStringLiteral("PortNumberEdit"));
    // Port numbers fit 0 to 65535, and setAddress() checks the same range before setting a value.
    m_port->setRange(0, 65535);
    // Read-only with no step buttons: the user sees the port but cannot change it in this dialog.
    m_port->setReadOnly(true);
    m_port->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_port->setValue(kDefaultPort);

    auto *ok = new QPushButton(QString::fromUtf8(mainwindowtexts::kIpOk));
    ok->setObjectName(QStringLiteral("IpOkButton"));
    // As the default button, Enter in the address field takes the OK path with its notice and
    // delay.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QString::fromUtf8(mainwindowtexts::kIpCancel));
    cancel->setObjectName(QStringLiteral("IpCancelButton"));
    auto *save = new QPushButton(QString::fromUtf8(mainwindowtexts::kIpSave));
    save->setObjectName(QStringLiteral("IpSaveButton"));
    save->setToolTip(QString::fromUtf8(mainwindowtexts::kIpSaveHint));

    auto *form = new QFormLayout;
    form->addRow(QString::fromUtf8(mainwindowtexts::kIpAddressLabel), m_address);
    form->addRow(QString(), new QLabel(QString::fromUtf8(mainwindowtexts::kIpAddressExample)));
    form->addRow(QString::fromUtf8(mainwindowtexts::kIpPortLabel), m_port);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &IpSettingsDialog::acceptWithNotice);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &IpSettingsDialog::saveAndAccept);
}

// The stored values keep the caller's text as given, untrimmed, and only the spin box falls back.
void IpSettingsDialog::setAddress(const QString &address, const QString &port)
{
    m_remoteAddress = address;
    m_remotePort = port;
    m_address->setText(address);
    bool ok = false;
    const int number = port.toInt(&ok);
    // For example "8080" shows 8080, while "abc" or "70000" shows kDefaultPort. remotePort() still
    // returns the original text until a button copies the fields.
    m_port->setValue(ok && number >= 0 && number <= 65535 ? number : kDefaultPort);
}

void IpSettingsDialog::takeFields()
{
    // The address is stored trimmed. The port is re-formatted from the spin box, so after OK or
    // Save it is always a decimal number in range.
    m_remoteAddress = m_address->text().trimmed();
    m_remotePort = QString::number(m_port->value());
}

void IpSettingsDialog::acceptWithNotice()
{
    takeFields();
    // Without a notice the dialog still closes after the same delay.
    if (m_notice) {
        m_notice->setLines(QString::fromUtf8(mainwindowtexts::kNoticeJustMoment),
                           QString::fromUtf8(mainwindowtexts::kNoticeTryConnect));
        m_notice->show();
    }
    // The notice gets a moment on screen before the connection attempt blocks.
    QTimer::singleShot(kSettleMs, this, &QDialog::accept);
}

void IpSettingsDialog::saveAndAccept()
{
    takeFields();
    // With no saver set, the failure text is empty, so Save acts as a plain accept that stores
    // nothing.
    const QString failure = m_save ? m_save(m_remoteAddress, m_remotePort) : QString();
    // Any non-empty text counts as a failure. The user hears a beep and sees the text, and the
    // dialog stays open with the fields as edited.
    if (!failure.isEmpty()) {
        warningBeep();
        QMessageBox::warning(this, windowTitle(), failure);
        return;
    }
    accept();
}

} // namespace qx7
