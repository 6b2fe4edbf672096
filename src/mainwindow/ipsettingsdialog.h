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

    /// How to wait while the notice is up (keeps the window alive).
    /// How "設定値保存" stores the two values.
    void setSaver(std::function<void(const QString &address, const QString &port)> save)
    {
        m_save = std::move(save);
    }

private:
    void takeFields();
    void acceptWithNotice();
    void saveAndAccept();

    NetworkNotice *m_notice = nullptr;
    QLineEdit *m_address = nullptr;
    QSpinBox *m_port = nullptr;
    QString m_remoteAddress;
    QString m_remotePort = QString::number(kDefaultPort);
    std::function<void(const QString &, const QString &)> m_save;
};

} // namespace qx7
