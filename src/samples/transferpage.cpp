/*
 * A Qt page with two halves: one sends a JPEG picture or a text file over the link, the other
 * receives one. Opening a file or clicking a sample thumbnail fills m_txBuffer and shows it.
 * SendFile cuts the buffer into packets with transfer::buildPackets and hands them to m_run, whose
 * signals update the progress line and emit transferEnded. Incoming frames go through
 * ReceiveFilePacket into m_receiver; once it reports a complete file, the page writes it to a
 * working file, shows it and emits fileReceived. Each screen shows its buffer as hex or as text,
 * following its own mode group.
 */
#include "transferpage.h"

#include "widgets/controls.h"

#include "samples/objectnames.h"

#include "link/uitext.h"

#include "boardframe.h"
#include "jpegdecoder.h"
#include "sampleslog.h"
#include "texts.h"

#include "link/linkengine.h"
#include "widgets/colorvalue.h"
#include "widgets/led.h"
#include "widgets/warningbeep.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qx7 {

namespace {

namespace t = samplestexts;

// Indicator colours as integers in BGR order; paintIndicator turns them into a QColor through
// colorFromBgr.
constexpr int kGreen = 65280;
constexpr int kRed = 255;
constexpr int kSilver = 12632256;
// Fixed size of the send and receive picture labels. showPicture scales into this size less 4
// pixels, so a 120x90 label gets a box of at most 116x86.
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 90;
// Thumbnail label size. The constructor scales each sample into 2 pixels less, that is 38x28.
constexpr int kThumbWidth = 40;
constexpr int kThumbHeight = 30;
constexpr int kScreenLimit = 20000000;
// One hint per sample, in the same order as kSampleNames. The array is sized by kSamplePictures,
// so listing more hints than pictures does not compile.
constexpr const char *kSampleHints[TransferPage::kSamplePictures] = {
    t::kSamplePictureHint1, t::kSamplePictureHint2, t::kSamplePictureHint3};
constexpr const auto &kSampleNames = samplesnames::kSamplePictures;

// Names of working files inside transfer::workingFolder(). writeWorkingFile truncates, so each
// write replaces the previous contents.
constexpr char kSampleFile[] = "img0.jpg";
constexpr char kSendScreenFile[] = "temp.txt";
constexpr char kPictureFile[] = "test.jpg";
constexpr char kTextFile[] = "RXtemp.txt";

// The label gets a fixed size, and showPicture takes that size as the space to scale a picture
// into.
QLabel *picture(const char *name, const char *hint, int width, int height)
{
    auto *label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(uiText(hint));
    label->setFixedSize(width, height);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

QPlainTextEdit *memo(const char *name, const char *hint)
{
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(QString::fromLatin1(name));
    memo->setToolTip(uiText(hint));
    memo->setReadOnly(true);
    // A block count of 0 means no limit in Qt, so a long file is never cut at the top. Wrapping
    // anywhere breaks hex runs that have no spaces.
    memo->setMaximumBlockCount(0);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAnywhere);
    memo->setUndoRedoEnabled(false);
    // Two memos share the page with the pictures: at the window's default height each keeps
    // a few lines, and the window's extra height goes to them.
    constexpr int kLeastLines = 2;
    // The minimum height is two lines plus the frame and 4 pixels of padding on each side. For
    // example, a line spacing of 16 and a frame of 1 give 32 + 10 = 42 pixels.
    memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * kLeastLines +
                           2 * (memo->frameWidth() + 4));
    return memo;
}

/// The " ｽｸﾘｰﾝﾓｰﾄﾞ " group with its "Hex" and "Text" items ("Hex" chosen).
QGroupBox *modeGroup(const char *name, QButtonGroup *&group, QObject *owner)
{
    auto *box = new QGroupBox(uiText(t::kScreenMode));
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(uiText(t::kScreenModeHint));
    // The button group is not a widget, so the page owns it. The radios belong to the box through
    // its layout.
    group = new QButtonGroup(owner);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    // Ids follow the list: 0 is Hex and 1 is Text. sendHex and receiveHex test for id 0, so this
    // order must not change.
    int id = 0;
    for (const char *item : {t::kScreenHex, t::kScreenText}) {
        auto *radio = new QRadioButton(uiText(item));
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    group->button(0)->setChecked(true);
    return box;
}

QLabel *sizeLabel(const char *name, const char *hint)
{
    // Starts at "0", the same text the clear functions write back.
    auto *label = new QLabel(QStringLiteral("0"));
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(uiText(hint));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(48);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

/// The text a screen shows for a file: the hexadecimal digits, or each byte as the character
/// it was typed as, with its line breaks.
QString displayText(QByteArrayView file, bool hex)
{
    // The hex form comes from transfer::screenBytes, the same bytes render writes to the working
    // file.
    if (hex)
        return QString::fromLatin1(transfer::screenBytes(file, true));
    QString text = boardText(file);
    // CRLF is replaced before lone CR. In the other order, "\r\n" would become two line breaks.
    // For example, "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TransferPage::TransferPage(LinkEngine &engine, WindowHost &host, Route route, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_host(host)
    , m_route(std::move(route))
    , m_run(engine)
{
    setObjectName(QStringLiteral("Transfer"));
    // The TX indicator turns red for each bulk item the engine sends. indicatorsIdle turns it back
    // to silver.
    connect(&engine, &LinkEngine::bulkItemSent, this, [this] { paintIndicator(m_tx, kRed); });
    connect(&m_run, &TransferRun::packetSent, this, &TransferPage::packetSent);
    // On success, the line shows the packet count and the byte size, and then transferEnded(true)
    // follows.
    connect(&m_run, &TransferRun::finished, this, [this] {
        m_progress->setText(
            uiText(t::kTransferDone).arg(m_run.packetCount()).arg(m_txBuffer.size()));
        emit transferEnded(true);
    });
    connect(&m_run, &TransferRun::failed, this, &TransferPage::transferFailed);
    // An abandoned run only updates the progress line. It gives no beep or message box, unlike
    // transferFailed.
    connect(&m_run, &TransferRun::abandoned, this,
            [this] { stopSending(uiText(t::kTransferAbandoned)); });

    // The send half: every control of it sits on one panel.
    m_sendPanel = new QWidget;
    m_sendPanel->setObjectName(QStringLiteral("SendPanel"));
    auto *openPicture = pushButton(samplesnames::kJpegButton, t::kJpegButton, t::kJpegButtonHint);
    auto *openText = pushButton(samplesnames::kFileButton, t::kFileButton, t::kFileButtonHint);
    m_send =
        pushButton(samplesnames::kTransferSendButton, t::kTransferSendButton, t::kTransferSendHint);
    // Send stays off until a file or sample has been loaded.
    m_send->setEnabled(false);
    auto *clearSend = pushButton(samplesnames::kClearSendButton, t::kClearSendButton);
    m_ackLed = new Led(uiText(t::kAckLed));
    m_ackLed->setObjectName(samplesnames::kAckLamp);
    m_ackLed->setToolTip(uiText(t::kAckLedHint));
    m_tx = indicatorLabel(samplesnames::kTransferTxIndicator, t::kTxIndicator, t::kTransferTxHint);
    m_sendSize = sizeLabel(samplesnames::kSendSize, t::kSendSizeHint);
    m_sendPicture =
        picture(samplesnames::kSendPicture, t::kSendPictureHint, kPictureWidth, kPictureHeight);
    m_sendScreen = memo(samplesnames::kSendScreen, t::kSendScreenHint);
    m_progress = new QLabel;
    m_progress->setObjectName(QStringLiteral("SendProgress"));
    auto *note = new QLabel(uiText(t::kSizeNote));
    note->setObjectName(QStringLiteral("SizeNote"));

    auto *sendLayout = new QVBoxLayout(m_sendPanel);
    sendLayout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(openPicture);
    buttons->addWidget(openText);
    buttons->addWidget(m_send);
    buttons->addWidget(clearSend);
    buttons->addStretch();
    buttons->addWidget(m_ackLed);
    buttons->addWidget(m_tx);
    sendLayout->addLayout(buttons);

    auto *sendRow = new QHBoxLayout;
    auto *sendGroup = new QGroupBox(uiText(t::kSendPictureGroup));
    auto *sendGroupLayout = new QVBoxLayout(sendGroup);
    sendGroupLayout->setContentsMargins(4, 2, 4, 4);
    sendGroupLayout->addWidget(m_sendPicture);
    sendRow->addWidget(sendGroup);
    auto *samples = new QGridLayout;
    // The caption spans every sample column of row 0, and the thumbnails sit on row 1.
    samples->addWidget(new QLabel(uiText(t::kSampleSelect)), 0, 0, 1, kSamplePictures);
    for (int i = 0; i < kSamplePictures; ++i) {
        QLabel *thumb = picture(kSampleNames[i], kSampleHints[i], kThumbWidth, kThumbHeight);
        thumb->setCursor(Qt::PointingHandCursor);
        // A sample that fails to decode leaves its thumbnail blank, but the thumbnail is still
        // filtered and can still be clicked.
        if (const auto decoded = decodeJpeg(samplePictureBytes(i))) {
            // This QImage wraps decoded->rgb without copying it, with 3 bytes per pixel per row.
            // scaled() builds an independent image before decoded goes out of scope.
            const QImage image(reinterpret_cast<const uchar *>(decoded->rgb.constData()),
                               decoded->width, decoded->height, decoded->width * 3,
                               QImage::Format_RGB888);
            thumb->setPixmap(QPixmap::fromImage(image.scaled(
                kThumbWidth - 2, kThumbHeight - 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
        // The page filters thumbnail events, so eventFilter sees clicks on the label.
        thumb->installEventFilter(this);
        m_samples << thumb;
        samples->addWidget(thumb, 1, i);
    }
    // The empty row 2 takes the spare height, which keeps the thumbnails at the top.
    samples->setRowStretch(2, 1);
    sendRow->addLayout(samples);
    auto *sendSide = new QVBoxLayout;
    sendSide->addWidget(modeGroup(samplesnames::kSendModeGroup, m_sendMode, this));
    auto *sendSizeRow = new QHBoxLayout;
    sendSizeRow->addWidget(new QLabel(uiText(t::kFileSize)));
    sendSizeRow->addWidget(m_sendSize);
    sendSide->addLayout(sendSizeRow);
    sendSide->addStretch();
    sendRow->addLayout(sendSide);
    sendRow->addStretch();
    sendLayout->addLayout(sendRow);
    sendLayout->addWidget(m_sendScreen, 1);
    auto *sendFoot = new QHBoxLayout;
    sendFoot->addWidget(m_progress, 1);
    sendFoot->addWidget(note);
    sendLayout->addLayout(sendFoot);

    // The receive half.
    auto *clearReceive =
        pushButton(samplesnames::kClearReceiveBufferButton, t::kClearReceiveBufferButton);
    m_rx = indicatorLabel(samplesnames::kTransferRxIndicator, t::kRxIndicator, t::kTransferRxHint);
    m_receiveSize = sizeLabel(samplesnames::kReceiveSize, t::kReceiveSizeHint);
    m_receivedPicture = picture(samplesnames::kReceivedPicture, t::kReceivePictureHint,
                                kPictureWidth, kPictureHeight);
    m_receiveScreen = memo(samplesnames::kReceiveScreen, t::kReceiveScreenHint);
    m_receiveStatus = new QLabel;
    m_receiveStatus->setObjectName(QStringLiteral("ReceiveStatus"));
    m_receiveStatus->setWordWrap(true);

    auto *receiveRow = new QHBoxLayout;
    auto *receiveGroup = new QGroupBox(uiText(t::kReceivePictureGroup));
    auto *receiveGroupLayout = new QVBoxLayout(receiveGroup);
    receiveGroupLayout->setContentsMargins(4, 2, 4, 4);
    receiveGroupLayout->addWidget(m_receivedPicture);
    receiveRow->addWidget(receiveGroup);
    auto *receiveSide = new QVBoxLayout;
    auto *receiveButtons = new QHBoxLayout;
    receiveButtons->addWidget(clearReceive);
    receiveButtons->addStretch();
    receiveButtons->addWidget(m_rx);
    receiveSide->addLayout(receiveButtons);
    receiveSide->addWidget(modeGroup(samplesnames::kReceiveModeGroup, m_receiveMode, this));
    auto *receiveSizeRow = new QHBoxLayout;
    receiveSizeRow->addWidget(new QLabel(uiText(t::kFileSize)));
    receiveSizeRow->addWidget(m_receiveSize);
    receiveSizeRow->addStretch();
    receiveSide->addLayout(receiveSizeRow);
    receiveSide->addWidget(m_receiveStatus);
    receiveSide->addStretch();
    receiveRow->addLayout(receiveSide, 1);

    auto *layout = new QVBoxLayout(this);
    // The send panel and the receive screen each get stretch 1, so they share the window's extra
    // height.
    layout->addWidget(m_sendPanel, 1);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addLayout(receiveRow);
    layout->addWidget(m_receiveScreen, 1);

    // Mouse events of a QPlainTextEdit reach its viewport, not the edit itself, so the filter goes
    // on the viewports.
    for (QWidget *w : {static_cast<QWidget *>(m_sendPicture), m_sendScreen->viewport(),
                       static_cast<QWidget *>(m_receivedPicture), m_receiveScreen->viewport()})
        w->installEventFilter(this);
    indicatorsIdle();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("TransferMenu"));
    // Each menu action carries a function-key shortcut and calls a page slot. The function returns
    // the action so a caller can keep it.
    auto item = [this](const char *caption, Qt::Key key, auto slot) {
        QAction *a = m_menu->addAction(uiText(caption));
        a->setShortcut(QKeySequence(key));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item(t::kMenuClearReceiveBuffer, Qt::Key_F7, &TransferPage::ClearReceiveBuffer);
    item(t::kMenuClearSendBuffer, Qt::Key_F8, &TransferPage::ClearSendBuffer);
    // The F9 action is kept so that setSendEnabled can switch it off together with the panel.
    m_sendAction = item(t::kMenuSend, Qt::Key_F9, &TransferPage::SendFile);

    connect(openPicture, &QPushButton::clicked, this, &TransferPage::OpenPictureFile);
    connect(openText, &QPushButton::clicked, this, &TransferPage::OpenTextFile);
    connect(m_send, &QPushButton::clicked, this, &TransferPage::SendFile);
    connect(clearSend, &QPushButton::clicked, this, &TransferPage::ClearSendBuffer);
    connect(clearReceive, &QPushButton::clicked, this, &TransferPage::ClearReceiveBuffer);
    // Clicking a mode re-renders that screen in the chosen mode.
    connect(m_sendMode, &QButtonGroup::idClicked, this, &TransferPage::RenderSendScreen);
    connect(m_receiveMode, &QButtonGroup::idClicked, this, &TransferPage::RenderReceiveScreen);
}

TransferPage::~TransferPage() = default;

QByteArray TransferPage::samplePictureBytes(int index)
{
    // An out-of-range index returns an empty array, and PickSamplePicture then does nothing.
    if (index < 0 || index >= kSamplePictures)
        return {};
    // Resource files are numbered from 1: index 0 loads sample1.jpg.
    QFile f(QStringLiteral(":/samples/pictures/sample%1.jpg").arg(index + 1));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int TransferPage::relayCount() const
{
    // A route without this callback counts as 0 relays; airRate below likewise falls back to 0
    // bit/s.
    return m_route.relayCount ? m_route.relayCount() : 0;
}

int TransferPage::airRate() const
{
    return m_route.airRate ? m_route.airRate() : 0;
}

int TransferPage::ackTimeoutMs() const
{
    // Computed by TransferRun from the current relay count, air rate and speed-up factor, so the
    // result changes with the route.
    return TransferRun::ackTimeoutMs(relayCount(), airRate(), m_run.airSpeedUp());
}

// ---- Opening

void TransferPage::OpenPictureFile()
{
    // The dialog returns an empty path on cancel, which leaves the page untouched.
    const QString path = QFileDialog::getOpenFileName(this, {}, {}, uiText(t::kJpegFilter));
    if (!path.isEmpty())
        openPicture(path);
}

void TransferPage::OpenTextFile()
{
    const QString path = QFileDialog::getOpenFileName(this, {}, {}, uiText(t::kTextFilter));
    if (!path.isEmpty())
        openText(path);
}

void TransferPage::openPicture(const QString &path)
{
    // The old buffer, screen and picture are cleared before any check, so a failed open leaves
    // nothing to send. openFailed disables Send again. A too-large file leaves Send on with an
    // empty buffer, which SendFile ignores.
    m_pictureKind = true;
    m_send->setEnabled(true);
    m_sendScreen->clear();
    m_txBuffer.clear();
    m_sendPicture->clear();

    transfer::FileToSend file = transfer::readFileToSend(path);
    if (file.problem == transfer::FileToSend::Unreadable) {
        openFailed();
        return;
    }
    if (file.problem == transfer::FileToSend::TooLarge) {
        warningBeep();
        m_host.showMessage(uiText(t::kFileTooLarge));
        return;
    }
    // Decoding doubles as the test that the file is a JPEG. A file that does not decode gets the
    // not-a-JPEG message.
    if (!showPicture(m_sendPicture, file.bytes)) {
        openFailed();
        return;
    }
    m_txBuffer = std::move(file.bytes);
    // The current mode is kept, and render is not called, so no screen working file is written
    // here.
    setScreen(m_sendScreen, m_txBuffer, sendHex());
    m_sendSize->setText(QString::number(m_txBuffer.size()));
}

void TransferPage::openText(const QString &path)
{
    m_pictureKind = false;
    m_send->setEnabled(true);
    m_sendPicture->clear();
    m_sendScreen->clear();
    m_txBuffer.clear();

    // A file that cannot be read leaves the buffer empty: there is nothing to send.
    transfer::FileToSend file = transfer::readFileToSend(path);
    if (file.problem == transfer::FileToSend::TooLarge) {
        warningBeep();
        m_host.showMessage(uiText(t::kFileTooLarge));
        return;
    }
    m_txBuffer = std::move(file.bytes);
    // A text file always starts in Hex. RenderSendScreen then sets the size and writes the screen
    // file.
    m_sendMode->button(0)->setChecked(true);
    RenderSendScreen();
}

void TransferPage::openFailed()
{
    // Clearing first disables Send and empties the buffer before the message appears.
    ClearSendBuffer();
    warningBeep();
    m_host.showMessage(uiText(t::kNotAJpeg));
}

void TransferPage::PickSamplePicture(int index)
{
    const QByteArray sample = samplePictureBytes(index);
    if (sample.isEmpty())
        return;
    m_pictureKind = true;
    m_send->setEnabled(true);
    // The sample goes through img0.jpg. Reading back at most kMaxFileBytes + 1 bytes is enough to
    // notice a file longer than the limit.
    const QString path = writeWorkingFile(kSampleFile, sample);
    QByteArray bytes;
    if (QFile file(path); !path.isEmpty() && file.open(QIODevice::ReadOnly))
        bytes = file.read(transfer::kMaxFileBytes + 1);
    // Should the working file not be readable back, the picture itself is sent.
    if (bytes != sample)
        bytes = sample;
    // The result is not checked: a sample whose thumbnail did not decode would leave the picture
    // blank but still fill the buffer.
    showPicture(m_sendPicture, bytes);
    m_txBuffer = bytes;
    m_sendMode->button(0)->setChecked(true);
    RenderSendScreen();
}

bool TransferPage::showPicture(QLabel *label, QByteArrayView bytes)
{
    const auto decoded = decodeJpeg(bytes);
    if (!decoded) {
        label->clear();
        return false;
    }
    // As in the constructor, the image borrows decoded's pixels until scaled() makes its own copy.
    const QImage image(reinterpret_cast<const uchar *>(decoded->rgb.constData()), decoded->width,
                       decoded->height, decoded->width * 3, QImage::Format_RGB888);
    label->setPixmap(QPixmap::fromImage(
        image.scaled(label->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

// ---- Screens

bool TransferPage::sendHex() const
{
    return m_sendMode->checkedId() == 0;
}

bool TransferPage::receiveHex() const
{
    return m_receiveMode->checkedId() == 0;
}

void TransferPage::setScreen(QPlainTextEdit *screen, QByteArrayView file, bool hex)
{
    // The whole text is laid out once: a screen of 40000 characters is set in one go.
    screen->setPlainText(displayText(file, hex));
}

QString TransferPage::writeWorkingFile(const char *name, QByteArrayView bytes)
{
    // transfer::workingFolder() supplies the folder for every working file the page writes.
    const QString path = QDir(transfer::workingFolder()).filePath(QString::fromLatin1(name));
    QFile file(path);
    // Truncate drops the tail of a longer earlier file. Only a full write followed by a successful
    // flush counts as success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        qCWarning(lcSamples) << "working file" << path << "not written:" << file.errorString();
        // An empty path tells callers the file was not written. ReceiveFilePacket builds a
        // different status from it.
        return {};
    }
    return path;
}

void TransferPage::render(bool send)
{
    // One function serves both screens: send picks the tx side, otherwise the rx side.
    QPlainTextEdit *screen = send ? m_sendScreen : m_receiveScreen;
    const QByteArray &buffer = send ? m_txBuffer : m_rxBuffer;
    const bool hex = send ? sendHex() : receiveHex();
    screen->clear();
    // The screen's text form is saved next to the buffer on every render, including every mode
    // change.
    writeWorkingFile(send ? kSendScreenFile : kTextFile, transfer::screenBytes(buffer, hex));
    (send ? m_sendSize : m_receiveSize)->setText(QString::number(buffer.size()));
    setScreen(screen, buffer, hex);
}

void TransferPage::RenderSendScreen()
{
    render(true);
}

void TransferPage::RenderReceiveScreen()
{
    render(false);
}

// ---- Clearing

void TransferPage::ClearSendBuffer()
{
    // Returns the send half to its state before any file was loaded. Only the button is disabled;
    // the F9 action stays on, and SendFile returns on the empty buffer.
    m_sendScreen->clear();
    m_txBuffer.clear();
    m_sendPicture->clear();
    m_sendSize->setText(QStringLiteral("0"));
    m_send->setEnabled(false);
}

void TransferPage::ClearReceiveBuffer()
{
    // Only the shown file is cleared. m_receiver is not touched, so a reception under way goes on.
    m_receiveScreen->clear();
    m_rxBuffer.clear();
    m_receivedPicture->clear();
    m_receiveSize->setText(QStringLiteral("0"));
    m_receiveStatus->clear();
}

void TransferPage::setSendEnabled(bool on)
{
    // eventFilter also checks this panel's state before clearing or picking a sample.
    m_sendPanel->setEnabled(on);
    m_sendAction->setEnabled(on);
}

// ---- Sending

void TransferPage::SendFile()
{
    // A transfer of our own still sending gives way to this one without a word.
    m_run.cancel();
    // An empty buffer stops here, after the cancel, so F9 with nothing loaded still stops a
    // running transfer.
    if (m_txBuffer.isEmpty())
        return;
    // Every transfer carries "/A" followed by the route string, or "/A" alone when there is no
    // route callback.
    const QByteArray suffix = "/A" + (m_route.routeString ? m_route.routeString() : QByteArray());
    // The packet type follows the kind of the last load: a picture, a sample or a text file.
    const int type = m_pictureKind ? sampleframe::Picture : sampleframe::TextFile;
    const auto packets = transfer::buildPackets(m_txBuffer, type, suffix);
    // If building the packets fails, nothing is sent, and the run cancelled above stays stopped.
    if (!packets)
        return;
    qCDebug(lcSamples) << "transfer out:" << m_txBuffer.size() << "bytes";
    // The progress line starts at packet 1 of the total before the first packetSent arrives.
    m_progress->setText(uiText(t::kSendingPacket).arg(1).arg(packets->size()));
    m_run.start(*packets, relayCount(), airRate());
}

void TransferPage::packetSent(int index, int resends)
{
    // The run's index is 0-based and shown 1-based. A non-zero resends count switches to the
    // resend text with that count.
    if (resends == 0)
        m_progress->setText(uiText(t::kSendingPacket).arg(index + 1).arg(m_run.packetCount()));
    else
        m_progress->setText(
            uiText(t::kResendingPacket).arg(index + 1).arg(m_run.packetCount()).arg(resends));
}

void TransferPage::AcknowledgePacket()
{
    // The LED lights only when m_run accepts the frame as the answer to the packet in flight.
    if (m_run.dataFrameArrived())
        setAckIndicator(true);
}

void TransferPage::transferFailed(int index)
{
    // The user has usually looked away during a long transfer: the line alone is missed.
    const QString message = uiText(t::kTransferFailed).arg(index + 1).arg(m_run.packetCount());
    // stopSending emits transferEnded(false) before the beep and message box.
    stopSending(message);
    warningBeep();
    m_host.showMessage(message);
}

void TransferPage::stopSending(const QString &message)
{
    m_progress->setText(message);
    emit transferEnded(false);
}

void TransferPage::setAckIndicator(bool on)
{
    m_ackLed->setOn(on);
}

// ---- Receiving

void TransferPage::ReceiveFilePacket(QByteArrayView frame)
{
    // RX turns green for every frame, even one that is later discarded. It goes back to silver
    // when the indicator timer runs out.
    paintIndicator(m_rx, kGreen);
    m_engine.startIndicatorTimer();
    using Result = TransferReceiver::Result;
    const Result result = m_receiver.accept(frame);
    // The total is read after accept, so a header frame's count is already included.
    const int total = m_receiver.total();
    switch (result) {
    case Result::Discarded:
    case Result::Repeat:
        return;
    case Result::Header:
    case Result::Stored:
        // Shows the next packet expected: with 3 of 10 stored, the line reads 4 of 10.
        m_receiveStatus->setText(
            uiText(t::kReceivingPacket).arg(m_receiver.stored() + 1).arg(total));
        return;
    case Result::Abandoned:
        m_receiveStatus->setText(
            uiText(t::kReceptionAbandoned).arg(m_receiver.missing() + 1).arg(total));
        return;
    case Result::Complete:
        break;
    }

    const QByteArray &file = m_receiver.file();
    const bool isPicture = m_receiver.type() == sampleframe::Picture;
    // A picture goes to test.jpg and anything else to RXtemp.txt, whatever the sender's file was
    // called.
    const char *name = isPicture ? kPictureFile : kTextFile;
    const QString path = writeWorkingFile(name, file);
    m_receiveSize->setText(QString::number(file.size()));
    m_rxBuffer = file;
    // If the write failed, the status gives only the bare name, because there is no path to show.
    QString status =
        path.isEmpty()
            ? uiText(t::kReceivedNotWritten).arg(file.size()).arg(QString::fromLatin1(name))
            : uiText(t::kReceivedFile).arg(file.size()).arg(QDir::toNativeSeparators(path));
    if (isPicture) {
        // A "picture" that does not decode keeps its bytes and its file, but the status says it is
        // not a picture.
        if (!showPicture(m_receivedPicture, m_rxBuffer))
            status = uiText(t::kReceivedNotAPicture)
                         .arg(file.size())
                         .arg(QDir::toNativeSeparators(path));
    } else {
        // A text file clears any picture left from an earlier reception.
        m_receivedPicture->clear();
    }
    // A completed file always starts in Hex. The status is set after rendering so it shows this
    // reception's outcome.
    m_receiveMode->button(0)->setChecked(true);
    RenderReceiveScreen();
    m_receiveStatus->setText(status);
    qCDebug(lcSamples) << "transfer in:" << file.size() << "bytes," << status;
    // Emitted even when writing failed, then with an empty path.
    emit fileReceived(path);
}

// ---- Indicators and mouse

void TransferPage::indicatorsIdle()
{
    paintIndicator(m_rx, kSilver);
    paintIndicator(m_tx, kSilver);
}

void TransferPage::paintIndicator(QLabel *label, int bgr)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colorFromBgr(bgr));
    // The text is always black, whatever the background colour.
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
}

bool TransferPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on the send picture or screen is swallowed even while the panel is off,
        // and clears only when the panel is on. The receive side always clears.
        if (watched == m_sendPicture || watched == m_sendScreen->viewport()) {
            if (m_sendPanel->isEnabled())
                ClearSendBuffer();
            return true;
        }
        if (watched == m_receivedPicture || watched == m_receiveScreen->viewport()) {
            ClearReceiveBuffer();
            return true;
        }
    }
    // A left-button release on a thumbnail picks that sample. Returning true stops the label's own
    // handling of the click.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // qobject_cast gives null for anything that is not a label. m_samples holds no nulls, so
        // indexOf then returns -1.
        const auto index = m_samples.indexOf(qobject_cast<QLabel *>(watched));
        if (index >= 0 && m_sendPanel->isEnabled()) {
            PickSamplePicture(int(index));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qx7
