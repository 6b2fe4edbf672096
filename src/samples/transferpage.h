#pragma once

#include "filetransfer.h"
#include "transferrun.h"

#include "link/linkengine.h"

#include <QByteArrayView>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qx7 {

class LinkEngine;
class Led;
class WindowHost;

/// Picture and file transfer: a JPEG picture or a text file of up to 20000 bytes goes to
/// the destination in numbered packets, one per acknowledgement, and is put together,
/// saved and shown there. A packet whose acknowledgement does not come is sent again a
/// few times before the transfer stops with a message.
class TransferPage : public QWidget
{
    Q_OBJECT
public:
    /// What the page needs of the route panel and the chosen model.
    struct Route
    {
        std::function<QByteArray()> routeString;
        std::function<int()> relayCount;
        std::function<int()> airRate; ///< bit/s on the air
    };

    static constexpr int kSamplePictures = 3;

    TransferPage(LinkEngine &engine, WindowHost &host, Route route, QWidget *parent = nullptr);
    ~TransferPage() override;

    void setRoute(Route route) { m_route = std::move(route); }

    /// The popup menu with the page's keys (F7..F9), for the main window to install.
    QMenu *menu() const { return m_menu; }
    QWidget *sendPanel() const { return m_sendPanel; }
    QPushButton *sendButton() const { return m_send; }
    QPlainTextEdit *sendScreen() const { return m_sendScreen; }
    QPlainTextEdit *receiveScreen() const { return m_receiveScreen; }
    QLabel *sendSize() const { return m_sendSize; }
    QLabel *receiveSize() const { return m_receiveSize; }
    QLabel *sendPicture() const { return m_sendPicture; }
    QLabel *receivedPicture() const { return m_receivedPicture; }
    QLabel *samplePicture(int index) const { return m_samples.at(index); }
    QLabel *sendProgress() const { return m_progress; }
    QLabel *receiveStatus() const { return m_receiveStatus; }
    Led *ackLed() const { return m_ackLed; }
    const QByteArray &sendBuffer() const { return m_txBuffer; }
    const QByteArray &receiveBuffer() const { return m_rxBuffer; }
    bool pictureKind() const { return m_pictureKind; }
    const TransferSender &sender() const { return m_run.sender(); }
    const TransferReceiver &receiver() const { return m_receiver; }

    /// The bytes of built-in sample picture `index` (0..2).
    static QByteArray samplePictureBytes(int index);
    /// Divides the times that follow from the air (the least and the longest an
    /// acknowledgement takes), for a simulated air that runs that many times faster than a
    /// real one.
    void setAirSpeedUp(int factor) { m_run.setAirSpeedUp(factor); }
    /// The longest a packet's acknowledgement is waited for.
    int ackTimeoutMs() const;

    /// The steps of the "Jpeg" and "File" buttons after the file was chosen.
    void openPicture(const QString &path);
    void openText(const QString &path);

public slots:
    void OpenPictureFile();
    void OpenTextFile();
    void PickSamplePicture(int index);
    void SendFile();
    void ClearSendBuffer();
    void ClearReceiveBuffer();
    void RenderSendScreen();
    void RenderReceiveScreen();
    /// The send panel (off for a receive-only model).
    void setSendEnabled(bool on);
    void setAckIndicator(bool on);
    /// A data frame arrived while a transfer waits for its acknowledgement: it counts as one
    /// when it can be the answer to the packet in flight.
    void AcknowledgePacket();
    /// The indicator timer ran out.
    void indicatorsIdle();

public:
    /// A received frame whose first byte is the picture or the text-file type.
    void ReceiveFilePacket(QByteArrayView frame);

signals:
    /// The transfer ended: every packet acknowledged, or it stopped.
    void transferEnded(bool delivered);
    /// A reception completed and its file was written (empty path: it could not be).
    void fileReceived(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int relayCount() const;
    int airRate() const;
    void packetSent(int index, int resends);
    void transferFailed(int index);
    void stopSending(const QString &message);
    void openFailed();
    bool showPicture(QLabel *label, QByteArrayView bytes);
    void setScreen(QPlainTextEdit *screen, QByteArrayView file, bool hex);
    void render(bool send);
    QString writeWorkingFile(const char *name, QByteArrayView bytes);
    void paintIndicator(QLabel *label, int bgr);
    bool sendHex() const;
    bool receiveHex() const;

    LinkEngine &m_engine;
    WindowHost &m_host;
    Route m_route;
    QByteArray m_txBuffer;
    QByteArray m_rxBuffer;
    bool m_pictureKind = false;
    TransferRun m_run;
    TransferReceiver m_receiver;

    QWidget *m_sendPanel = nullptr;
    QPushButton *m_send = nullptr;
    QPlainTextEdit *m_sendScreen = nullptr;
    QPlainTextEdit *m_receiveScreen = nullptr;
    QLabel *m_sendSize = nullptr;
    QLabel *m_receiveSize = nullptr;
    QLabel *m_sendPicture = nullptr;
    QLabel *m_receivedPicture = nullptr;
    QList<QLabel *> m_samples;
    QLabel *m_tx = nullptr;
    QLabel *m_rx = nullptr;
    QLabel *m_progress = nullptr;
    QLabel *m_receiveStatus = nullptr;
    Led *m_ackLed = nullptr;
    QButtonGroup *m_sendMode = nullptr;
    QButtonGroup *m_receiveMode = nullptr;
    QAction *m_sendAction = nullptr;
    QMenu *m_menu = nullptr;
};

} // namespace qx7
