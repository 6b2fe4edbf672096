#pragma once

#include "messageboard.h"

#include <QByteArrayView>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace qx7 {

class LinkEngine;
class WindowHost;
class DotMatrixDisplay;

/// The message board: a line of text sent in a colour and at a scrolling speed, shown on
/// the transmit display here and on the receive display at the far end.
class MessageBoardPage : public QWidget
{
    Q_OBJECT
public:
    using RouteSource = std::function<QByteArray()>;

    static constexpr int kDisplayWidth = 450;
    static constexpr int kSilver = 12632256;

    MessageBoardPage(LinkEngine &engine, WindowHost &host, RouteSource route,
                     QWidget *parent = nullptr);

    /// The popup menu with the page's keys (F6..F9), for the main window to install.
    QMenu *menu() const { return m_menu; }
    const MessageBoard &board() const { return m_board; }
    DotMatrixDisplay *receiveDisplay() const { return m_receive; }
    DotMatrixDisplay *transmitDisplay() const { return m_transmit; }
    QLineEdit *inputLine() const { return m_input; }
    QPushButton *sendButton() const { return m_send; }

public slots:
    void SendBoardMessage();
    void RefreshTransmitDisplay();
    void SelectBoardColour(int code);
    void SetBoardSpeed(int value);
    void ClearReceiveDisplay();
    void ClearTransmitDisplay();
    void ClearInputLine();
    void setSendEnabled(bool on);
    /// The indicator timer ran out.
    void indicatorsIdle();

public:
    /// A received message frame (its first byte is the message-board type).
    void ShowBoardMessage(QByteArrayView frame);

private:
    QPushButton *colourButton(int code);
    void paintIndicator(QLabel *label, int bgr);

    LinkEngine &m_engine;
    WindowHost &m_host;
    RouteSource m_route;
    MessageBoard m_board;
    DotMatrixDisplay *m_receive = nullptr;
    DotMatrixDisplay *m_transmit = nullptr;
    QLineEdit *m_input = nullptr;
    QPushButton *m_send = nullptr;
    QSpinBox *m_speed = nullptr;
    QLabel *m_rx = nullptr;
    QLabel *m_tx = nullptr;
    QMenu *m_menu = nullptr;
};

} // namespace qx7
