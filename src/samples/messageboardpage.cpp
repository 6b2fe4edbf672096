/*
 * Builds the message board page and keeps it in step with its MessageBoard model. Sending copies
 * the input line into the model and onto the transmit display, then hands the encoded command to
 * the LinkEngine. Received board frames come in through ShowBoardMessage and are drawn on the
 * receive display. Colour and speed changes reach the model first and are mirrored on the transmit
 * display, and the buttons and the F6 to F9 menu entries call the same slots.
 */
#include "messageboardpage.h"

#include "widgets/controls.h"

#include "samples/objectnames.h"

#include "link/uitext.h"

#include "boardframe.h"
#include "sampleslog.h"
#include "texts.h"

#include "link/linkengine.h"
#include "widgets/colorvalue.h"
#include "widgets/dotmatrixdisplay.h"
#include "widgets/onebytevalidator.h"
#include "widgets/warningbeep.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qx7 {

namespace {

namespace t = samplestexts;

// Colours are packed integers passed through colorFromBgr: the lamp colours go to paintIndicator,
// the display colours to setLightColor and setDarkColor.
constexpr int kDarkDots = 8421376;
constexpr int kGreen = 65280;
constexpr int kRed = 255;
// The speed field's range and step. The highest value fits in one byte, so the mask in
// SetBoardSpeed leaves every value the field can give unchanged.
constexpr int kSpeedMinimum = 5;
constexpr int kSpeedMaximum = 255;
constexpr int kSpeedStep = 5;
// Side of the square swatch on each colour button; the button itself is 10 pixels larger, 24 by
// 24.
constexpr int kColourFace = 14;
// Makes one looping display in the given light colour, one font cell tall. It starts at the same
// interval as the speed field, so display and field agree before the first change.
DotMatrixDisplay *display(const char *name, const char *hint, int light)
{
    auto *d = new DotMatrixDisplay;
    d->setObjectName(QString::fromLatin1(name));
    d->setToolTip(uiText(hint));
    d->setLightColor(colorFromBgr(light));
    d->setDarkColor(colorFromBgr(kDarkDots));
    d->setBackColor(Qt::black);
    d->setShowFontH(DotMatrixDisplay::kFontPixels);
    d->setShowInterval(MessageBoard::kStartSpeed);
    d->setShowLoop(true);
    d->setFixedSize(MessageBoardPage::kDisplayWidth,
                    DotMatrixDisplay::kFontPixels * DotMatrixDisplay::kCell);
    return d;
}

} // namespace

MessageBoardPage::MessageBoardPage(LinkEngine &engine, WindowHost &host, RouteSource route,
                                   QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_host(host)
    , m_route(std::move(route))
{
    setObjectName(QStringLiteral("MessageBoard"));
    m_receive = display(samplesnames::kReceiveDisplay, t::kReceiveDisplayHint, kGreen);
    // The transmit display starts in the model's start colour; the dereference relies on
    // kStartColour being a code the board knows.
    m_transmit = display(samplesnames::kTransmitDisplay, t::kTransmitDisplayHint,
                         *boardColourValue(MessageBoard::kStartColour));
    m_rx = indicatorLabel(samplesnames::kBoardRxIndicator, t::kRxIndicator, t::kRxIndicatorHint);
    m_tx = indicatorLabel(samplesnames::kBoardTxIndicator, t::kTxIndicator, t::kTxIndicatorHint);
    indicatorsIdle();

    auto *clearReceive =
        pushButton(samplesnames::kClearReceiveDisplayButton, t::kClearReceiveButton);
    auto *clearTransmit =
        pushButton(samplesnames::kClearTransmitDisplayButton, t::kClearTransmitButton);
    auto *clearInput =
        pushButton(samplesnames::kClearInputButton, t::kClearInputButton, t::kClearInputHint);
    auto *sample1 =
        pushButton(samplesnames::kSampleText1Button, t::kSampleButton1, t::kSampleButtonHint);
    auto *sample2 =
        pushButton(samplesnames::kSampleText2Button, t::kSampleButton2, t::kSampleButtonHint);
    for (QPushButton *b : {sample1, sample2})
        b->setFixedWidth(32);
    m_send = pushButton(samplesnames::kBoardSendButton, t::kSendButton, t::kSendButtonHint);
    // Send stays disabled until a colour button is clicked (SelectBoardColour enables it) or
    // setSendEnabled turns it on.
    m_send->setEnabled(false);

    m_input = new QLineEdit(uiText(t::kSampleLine2));
    m_input->setObjectName(samplesnames::kBoardInput);
    m_input->setToolTip(uiText(t::kInputLineHint));
    m_input->setMaxLength(kBoardTextLimit);
    // The validator refuses characters with no one-byte code, and each refusal beeps through the
    // inputRejected connection below.
    m_input->setValidator(new OneByteValidator(m_input, true));

    m_speed = new QSpinBox;
    m_speed->setObjectName(samplesnames::kBoardSpeedField);
    m_speed->setToolTip(uiText(t::kSpeedHint));
    m_speed->setRange(kSpeedMinimum, kSpeedMaximum);
    m_speed->setSingleStep(kSpeedStep);
    m_speed->setValue(MessageBoard::kStartSpeed);

    auto *layout = new QVBoxLayout(this);
    auto header = [](const char *caption, QLabel *lamp, QPushButton *clear) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(uiText(caption)));
        row->addWidget(lamp);
        row->addStretch();
        row->addWidget(clear);
        return row;
    };
    layout->addLayout(header(t::kReceiveDisplayLabel, m_rx, clearReceive));
    layout->addWidget(m_receive, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addLayout(header(t::kTransmitDisplayLabel, m_tx, clearTransmit));
    layout->addWidget(m_transmit, 0, Qt::AlignHCenter);
    layout->addSpacing(8);

    auto *settings = new QGridLayout;
    settings->addWidget(new QLabel(uiText(t::kColourLabel)), 0, 0);
    auto *colours = new QHBoxLayout;
    // In the order they sit on the page, by colour code.
    static_assert(std::size(samplesnames::kColourButtons) == kBoardColourCount);
    // Codes run from 1 to kBoardColourCount, so the object name for code c sits at index c - 1;
    // the static_assert keeps the table and the count the same length.
    for (int code = 1; code <= kBoardColourCount; ++code) {
        QPushButton *b = colourButton(code);
        b->setObjectName(samplesnames::kColourButtons[code - 1]);
        colours->addWidget(b);
    }
    colours->addStretch();
    settings->addLayout(colours, 0, 1);
    settings->addWidget(new QLabel(uiText(t::kSpeedLabel)), 1, 0);
    auto *speedRow = new QHBoxLayout;
    speedRow->addWidget(m_speed);
    speedRow->addStretch();
    settings->addLayout(speedRow, 1, 1);
    settings->addWidget(new QLabel(uiText(t::kTemplateLabel)), 2, 0);
    auto *templates = new QHBoxLayout;
    templates->addWidget(sample1);
    templates->addWidget(sample2);
    templates->addStretch();
    templates->addWidget(clearInput);
    settings->addLayout(templates, 2, 1);
    layout->addLayout(settings);
    layout->addWidget(m_input);
    layout->addWidget(m_send, 0, Qt::AlignRight);
    layout->addStretch();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("MessageBoardMenu"));
    // Adds a menu entry with a single-key shortcut that calls the given member slot; the slot's
    // type is deduced, so each call can pass a different member.
    auto item = [this](const char *caption, Qt::Key key, auto slot) {
        QAction *a = m_menu->addAction(uiText(caption));
        a->setShortcut(QKeySequence(key));
        connect(a, &QAction::triggered, this, slot);
    };
    item(t::kMenuClearReceive, Qt::Key_F6, &MessageBoardPage::ClearReceiveDisplay);
    item(t::kMenuClearTransmit, Qt::Key_F7, &MessageBoardPage::ClearTransmitDisplay);
    item(t::kMenuClearInput, Qt::Key_F8, &MessageBoardPage::ClearInputLine);
    item(t::kMenuSend, Qt::Key_F9, &MessageBoardPage::SendBoardMessage);

    connect(clearReceive, &QPushButton::clicked, this, &MessageBoardPage::ClearReceiveDisplay);
    connect(clearTransmit, &QPushButton::clicked, this, &MessageBoardPage::ClearTransmitDisplay);
    connect(clearInput, &QPushButton::clicked, this, &MessageBoardPage::ClearInputLine);
    connect(sample1, &QPushButton::clicked, this,
            [this] { m_input->setText(uiText(t::kSampleLine1)); });
    connect(sample2, &QPushButton::clicked, this,
            [this] { m_input->setText(uiText(t::kSampleLine2)); });
    connect(m_send, &QPushButton::clicked, this, &MessageBoardPage::SendBoardMessage);
    // Return sends first and clears afterwards: SendBoardMessage reads the line through
    // RefreshTransmitDisplay, so clearing first would send the "-" that stands in for an empty
    // line.
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        SendBoardMessage();
        m_input->clear();
    });
    connect(m_input, &QLineEdit::inputRejected, this, [this] { warningBeep(); });
    connect(m_speed, &QSpinBox::valueChanged, this, &MessageBoardPage::SetBoardSpeed);
}

// The swatch is filled with the code's colour and the code is also kept in the "tag" property. The
// dereference needs a code the board knows, which the constructor's loop supplies.
QPushButton *MessageBoardPage::colourButton(int code)
{
    QPixmap face(kColourFace, kColourFace);
    face.fill(colorFromBgr(*boardColourValue(code)));
    auto *b = new QPushButton;
    b->setIcon(QIcon(face));
    b->setFixedSize(kColourFace + 10, kColourFace + 10);
    b->setToolTip(uiText(t::kColourHint));
    b->setProperty("tag", code);
    connect(b, &QPushButton::clicked, this, [this, code] { SelectBoardColour(code); });
    return b;
}

// Cancels any bulk transfer, turns the Tx lamp red and starts the indicator timer before encoding,
// so the lamp lights even when the text is then refused.
void MessageBoardPage::SendBoardMessage()
{
    m_engine.abandonBulk();
    paintIndicator(m_tx, kRed);
    m_engine.startIndicatorTimer();
    // Must come before messageCommand: takeText inside it is what puts the input line into the
    // model that messageCommand encodes.
    RefreshTransmitDisplay();
    const std::optional<QByteArray> command =
        m_board.messageCommand(m_route ? m_route() : QByteArray());
    if (!command) {
        // The line's validator keeps such characters out; text put in by other means is refused.
        warningBeep();
        return;
    }
    qCDebug(lcSamples) << "message out:" << command->size() << "characters";
    m_engine.CommandOut({*command});
}

// Stops and empties the display before loading the new text, then starts scrolling again; an empty
// input line shows as "-".
void MessageBoardPage::RefreshTransmitDisplay()
{
    m_transmit->setShowStrings({});
    m_transmit->ShowClear();
    m_transmit->ShowEnd();
    m_transmit->setShowStrings({m_board.takeText(m_input->text())});
    m_transmit->ShowStart();
}

void MessageBoardPage::SelectBoardColour(int code)
{
    // An unknown code changes neither model nor display, and Send keeps its state.
    if (!m_board.SelectBoardColour(code))
        return;
    m_transmit->setLightColor(colorFromBgr(*boardColourValue(code)));
    RefreshTransmitDisplay();
    m_send->setEnabled(true);
}

void MessageBoardPage::SetBoardSpeed(int value)
{
    m_board.SetBoardSpeed(value);
    // Only the low byte reaches the display: 300 would become 300 & 0xFF = 44, while the model
    // keeps 300.
    m_transmit->setShowInterval(value & 0xFF);
}

void MessageBoardPage::ClearReceiveDisplay()
{
    // Only the shown text goes; the light colour and interval stay until the next message sets
    // them.
    m_receive->setShowStrings({});
    m_receive->ShowClear();
    m_receive->ShowEnd();
}

void MessageBoardPage::ClearTransmitDisplay()
{
    // The model's text is emptied too; the next send takes the input line again, so this only
    // affects BoardText in between.
    m_board.clearText();
    m_transmit->setShowStrings({});
    m_transmit->ShowClear();
    m_transmit->ShowEnd();
}

void MessageBoardPage::ClearInputLine()
{
    m_input->clear();
}

void MessageBoardPage::setSendEnabled(bool on)
{
    m_send->setEnabled(on);
}

void MessageBoardPage::indicatorsIdle()
{
    paintIndicator(m_rx, kSilver);
    paintIndicator(m_tx, kSilver);
}

void MessageBoardPage::ShowBoardMessage(QByteArrayView frame)
{
    // Frames that do not decode as board messages are dropped without touching the lamp or the
    // display.
    const std::optional<ReceivedBoardMessage> message = decodeBoardMessage(frame);
    if (!message)
        return;
    paintIndicator(m_rx, kGreen);
    m_engine.startIndicatorTimer();
    // A message without a colour is shown in the colour of the one before it.
    if (message->colour)
        m_receive->setLightColor(colorFromBgr(*message->colour));
    m_receive->ShowEnd();
    m_receive->ShowClear();
    m_receive->setShowStrings(boardLines(message->text));
    // The scrolling interval comes from the message, not from this page's speed field.
    m_receive->setShowInterval(message->interval);
    m_receive->ShowStart();
}

// Sets the label's background (the Window role) to the given packed colour with black text,
// keeping its other palette entries.
void MessageBoardPage::paintIndicator(QLabel *label, int bgr)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colorFromBgr(bgr));
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
}

} // namespace qx7
