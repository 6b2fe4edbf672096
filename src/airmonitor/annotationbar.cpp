/*
 * Builds the air monitor's top-panel strip: memo, date and file-name line edits that report
 * clicks, tool buttons that clear or refill them, a write button passed on as writeRequested, and
 * a label counting time since start-up or its last click. ClickEdit turns mouse events into
 * clicked and doubleClicked signals, and drops the click that a double-click's closing release
 * would send, so a double-click that clears the date is not undone by a refresh. OpHourCounter
 * restarts a QElapsedTimer on reset and redraws from it on each tick of a one-second QTimer. now()
 * builds the date text from the system locale's formats.
 */
#include "annotationbar.h"

#include "airmonitor/objectnames.h"

#include "link/uitext.h"

#include "texts.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <utility>

namespace qx7 {

namespace {
// Redraw period of the counter; showCount shows whole seconds, so a faster tick would only repeat
// the same text.
constexpr int kTickMs = 1000;

/// The width a line edit needs to show `text` whole.
int fieldWidth(const QLineEdit *edit, const QString &text)
{
    // Asks the current style for the size, so the frame width it draws is counted along with the
    // text and margins.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    // QLineEdit keeps a small horizontal margin of its own on each side of the text.
    constexpr int kInnerMargin = 2;
    // Width is the text's advance plus text and contents margins on both sides plus the inner
    // margin; height is one line of the font.
    const QSize contents(edit->fontMetrics().horizontalAdvance(text) + margins.left() +
                             margins.right() + 2 * kInnerMargin,
                         edit->fontMetrics().height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
}
} // namespace

void ClickEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // A fresh press starts a new click, so no flag left from an earlier double-click can swallow
    // this press's release.
    m_doubleClicking = false;
}

void ClickEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // Only the left button counts as a click.
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double-click is no click of its own: it would undo what the
    // double-click did.
    if (std::exchange(m_doubleClicking, false))
        return;
    emit clicked();
}

void ClickEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Qt sends the double-click event in place of the second press, so the release that
        // follows is the one this flag marks.
        m_doubleClicking = true;
        emit doubleClicked();
    }
}

OpHourCounter::OpHourCounter(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(airmonitornames::kAnnotationBar);
    setToolTip(uiText(airmonitortexts::kCounterHint));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    // Wide enough for the longest two-digit-hour text, "99h 59m 59s", plus 8 pixels; longer counts
    // may not fit.
    setMinimumWidth(fontMetrics().horizontalAdvance(format(99 * 3600 + 59 * 60 + 59)) + 8);
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &OpHourCounter::showCount);
    // Starts the clock and the timer and shows "0h 0m 0s" at once.
    reset();
}

qint64 OpHourCounter::seconds() const
{
    // Integer division drops the fraction, e.g. 3725400 ms gives 3725 s.
    return m_running.elapsed() / 1000;
}

QString OpHourCounter::format(qint64 seconds)
{
    // Fields are not zero-padded, e.g. 3725 seconds gives "1h 2m 5s".
    return QStringLiteral("%1h %2m %3s")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60)
        .arg(seconds % 60);
}

void OpHourCounter::reset()
{
    // Stopping first makes the next tick come a full second after the reset.
    m_tick.stop();
    m_running.start();
    showCount();
    m_tick.start();
}

void OpHourCounter::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        reset();
}

void OpHourCounter::showCount()
{
    setText(format(seconds()));
}

AnnotationBar::AnnotationBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnnotationBar"));
    // The edits are created without a parent; adding them to the grid layout gives them this bar
    // as parent.
    auto edit = [](const char *name, const char *placeholder, const char *hint) {
        auto *e = new ClickEdit;
        e->setObjectName(QString::fromLatin1(name));
        e->setPlaceholderText(uiText(placeholder));
        e->setToolTip(uiText(hint));
        return e;
    };
    m_memo = edit(airmonitornames::kMemoField, airmonitortexts::kMemo, airmonitortexts::kMemoHint);
    m_date = edit(airmonitornames::kDateField, airmonitortexts::kDate, airmonitortexts::kDateHint);
    m_fileName = edit(airmonitornames::kFileNameField, airmonitortexts::kFileName,
                      airmonitortexts::kFileNameHint);
    // The memo and file-name fields start with their captions; a double-click clears them.
    m_memo->setText(uiText(airmonitortexts::kMemo));
    m_fileName->setText(uiText(airmonitortexts::kFileName));
    m_date->setText(now());
    // Room for the date and time as the system writes them (one digit more for a two-digit
    // hour), with the field's frame and margins as the style draws them.
    m_date->setMinimumWidth(fieldWidth(m_date, m_date->text() + u'0'));

    auto button = [](const char *name, const char *caption, const char *hint) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(name));
        b->setText(uiText(caption));
        b->setToolTip(uiText(hint));
        b->setAutoRaise(true);
        return b;
    };
    QToolButton *clearMemo = button(airmonitornames::kClearMemoButton, airmonitortexts::kClearMemo,
                                    airmonitortexts::kClearMemoHint);
    QToolButton *getDate = button(airmonitornames::kGetDateButton, airmonitortexts::kGetDate,
                                  airmonitortexts::kDateHint);
    QToolButton *clearFileName =
        button(airmonitornames::kClearFileNameButton, airmonitortexts::kClearFileName,
               airmonitortexts::kFileNameHint);
    auto *write = new QPushButton(uiText(airmonitortexts::kWrite));
    write->setObjectName(airmonitornames::kWriteMemoButton);
    write->setToolTip(uiText(airmonitortexts::kWriteHint));
    write->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The button may grow to fill both rows but no wider than its caption plus 24 pixels.
    write->setMaximumWidth(write->fontMetrics().horizontalAdvance(write->text()) + 24);
    m_counter = new OpHourCounter;

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    grid->addWidget(m_memo, 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(m_fileName, 0, 2);
    grid->addWidget(clearMemo, 1, 0);
    grid->addWidget(getDate, 1, 1);
    grid->addWidget(clearFileName, 1, 2);
    // The write button and the counter each span both rows, in columns 3 and 4.
    grid->addWidget(write, 0, 3, 2, 1);
    grid->addWidget(m_counter, 0, 4, 2, 1);
    // The date keeps the width of its text; the room left goes to the memo first, which
    // holds the longest texts.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(2, 1);

    connect(m_memo, &ClickEdit::doubleClicked, m_memo, &QLineEdit::clear);
    // A click puts the current time in; a double-click clears the field, and ClickEdit's flag
    // keeps its closing release from filling it again.
    connect(m_date, &ClickEdit::clicked, this, [this] { m_date->setText(now()); });
    connect(m_date, &ClickEdit::doubleClicked, m_date, &QLineEdit::clear);
    connect(m_fileName, &ClickEdit::doubleClicked, m_fileName, &QLineEdit::clear);
    connect(clearMemo, &QToolButton::clicked, this, [this] {
        m_memo->clear();
        m_memo->setFocus();
    });
    connect(getDate, &QToolButton::clicked, this, [this] { m_date->setText(now()); });
    connect(clearFileName, &QToolButton::clicked, this, [this] {
        m_fileName->clear();
        m_fileName->setFocus();
    });
    // Signal-to-signal: the bar writes nothing itself, its owner reacts to writeRequested.
    connect(write, &QPushButton::clicked, this, &AnnotationBar::writeRequested);
}

QString AnnotationBar::now()
{
    const QLocale locale = QLocale::system();
    // The long time format without a time-zone name.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(zone);
    const QDateTime now = QDateTime::currentDateTime();
    // The trimmed call covers a zone that stood first and left a leading space.
    return locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(now.time(), timeFormat.trimmed());
}

} // namespace qx7
