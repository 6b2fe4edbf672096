#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QSpinBox;

namespace qx7 {

class NetworkNotice;

/// Asks for the device server's address before a LAN model's port is opened.
class IpSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDefaultPort = 30704;
    static constexpr int kSettleMs = 250;

    IpSettingsDialog(NetworkNotice *notice, QWidget *parent = nullptr);

    void setNotice(NetworkNotice *notice) { m_notice = notice; }

    void setAddress(const QString &address, const QString &port);
    QString remoteAddress() const { return m_remoteAddress; }
    QString remotePort() const { return m_remotePort; }

    /// How "設定値保存" stores the two values: it returns what to tell the user when
    /// nothing was saved (the dialog then stays open), empty when saved.
    using Saver = std::function<QString(const QString &address, const QString &port)>;
    void setSaver(Saver save) { m_save = std::move(save); }

private:
    void takeFields();
    void acceptWithNotice();
    void saveAndAccept();

    NetworkNotice *m_notice = nullptr;
    QLineEdit *m_address = nullptr;
    QSpinBox *m_port = nullptr;
    QString m_remoteAddress;
    QString m_remotePort = QString::number(kDefaultPort);
    Saver m_save;
};

} // namespace qx7
