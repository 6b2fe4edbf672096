/*
 * Builds the command panel: a grid of parameter buttons taken from parameterButtons(), a test-data
 * switch, and link-parameter init and read buttons. Each parameter button stores its tag as a
 * property. The tag selects the command the button sends and decides whether the button is shown.
 * High-band-only buttons start hidden, and setModelName shows them for models that offer them.
 * Single commands go to the host as console lines, while compound ones are emitted through
 * commandsRequested.
 */
#include "commandpanel.h"

#include "commandtable.h"
#include "texts.h"
#include "widgets/windowhost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx7 {

namespace {

constexpr char kTagProperty[] = "tag";

// Uses the switch state as the caption and paints it red while on. When off, it goes back to the
// default palette's button-text colour.
void showTestDataState(QPushButton *button)
{
    const bool on = button->isChecked();
    button->setText(QString::fromUtf8(on ? toolstexts::kTestDataOn : toolstexts::kTestDataOff));
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, on ? QColor(Qt::red) : QPalette().color(QPalette::ButtonText));
    button->setPalette(p);
}

} // namespace

CommandPanel::CommandPanel(WindowHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("CommandPanel"));
    setWindowTitle(QString::fromUtf8(toolstexts::kCommandPanelTitle));

    auto *rows = new QGridLayout;
    QString currentRow;
    int row = -1;
    int column = 0;
    for (const ParameterButton &b : parameterButtons()) {
        const QString rowLabel = QString::fromUtf8(b.rowLabel);
        // A new row starts only when the label differs from the previous button's. Buttons of one
        // row must therefore come consecutively; a label that reappears later opens a second row.
        if (rowLabel != currentRow) {
            currentRow = rowLabel;
            ++row;
            // Column 0 holds the row label, so the buttons fill from column 1.
            column = 1;
            rows->addWidget(new QLabel(rowLabel, this), row, 0);
        }
        auto *button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QStringLiteral("Command") + QString::fromLatin1(b.caption));
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setProperty(kTagProperty, b.tag);
        // NoFocus means clicking a button leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        if (isHighBandOnly(b.tag))
            button->setVisible(false);
        rows->addWidget(button, row, column++);
        connect(button, &QPushButton::clicked, this,
                [this, tag = b.tag] { sendParameterCommand(tag); });
        m_parameterButtons << button;
    }

    auto *compound = new QGroupBox(QString::fromUtf8(toolstexts::kCompoundCaption), this);
    compound->setObjectName(QStringLiteral("CompoundGroup"));
    m_testData = new QPushButton(compound);
    m_testData->setObjectName(QStringLiteral("TestDataSwitch"));
    m_testData->setCheckable(true);
    m_testData->setToolTip(QString::fromUtf8(toolstexts::kTestDataHint));
    showTestDataState(m_testData);
    connect(m_testData, &QPushButton::toggled, this, [this](bool on) {
        showTestDataState(m_testData);
        // Every toggle, on or off, emits its command at once.
        emit commandsRequested({testDataCommand(on)});
    });

    auto *init = new QPushButton(QString::fromUtf8(toolstexts::kLinkInit), compound);
    init->setObjectName(QStringLiteral("LinkInitButton"));
    init->setToolTip(QString::fromUtf8(toolstexts::kLinkInitHint));
    connect(init, &QPushButton::clicked, this, &CommandPanel::initialiseLinkParameters);

    auto *read = new QPushButton(QString::fromUtf8(toolstexts::kLinkRead), compound);
    read->setObjectName(QStringLiteral("LinkReadButton"));
    read->setToolTip(QString::fromUtf8(toolstexts::kLinkReadHint));
    connect(read, &QPushButton::clicked, this,
            [this] { emit commandsRequested(linkParameterReadCommands()); });

    auto *compoundLayout = new QHBoxLayout(compound);
    compoundLayout->addWidget(m_testData);
    compoundLayout->addWidget(init);
    compoundLayout->addWidget(read);

    rows->setVerticalSpacing(2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(rows);
    layout->addWidget(compound);
    // The panel shares its column with the console; it keeps its height, the console
    // gives way.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CommandPanel::setModelName(const QString &modelName)
{
    const bool offered = modelOffersHighBandButtons(modelName);
    for (QPushButton *button : std::as_const(m_parameterButtons)) {
        if (isHighBandOnly(button->property(kTagProperty).toInt()))
            button->setVisible(offered);
    }
}

QPushButton *CommandPanel::parameterButton(const QString &caption) const
{
    // Matches on caption text and returns the first match, including hidden buttons; returns
    // nullptr when no caption matches.
    for (QPushButton *button : m_parameterButtons) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

void CommandPanel::sendParameterCommand(int tag)
{
    const QByteArray command = commandForTag(tag);
    // A tag with no command does nothing.
    if (command.isEmpty())
        return;
    // The confirmation sounds the warning itself.
    if (tag == kInitialiseTag) {
        // If the confirmation is declined, nothing is sent.
        if (!m_host.confirm(QString::fromUtf8(toolstexts::kInitialiseLine1),
                            QString::fromUtf8(toolstexts::kInitialiseLine2)))
            return;
    }
    m_host.submitConsoleLine(QString::fromLatin1(command));
}

void CommandPanel::initialiseLinkParameters()
{
    // Builds the init commands from the panel's stored lowest channel and emits them through
    // commandsRequested rather than the console.
    emit commandsRequested(linkParameterInitCommands(m_lowestChannel));
}

} // namespace qx7
