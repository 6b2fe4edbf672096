/*
 * Builds the generator dialog: a character slider and a size slider with read-only readouts,
 * Random and Same buttons, a read-only preview, and OK. Slider moves go to the owned
 * DataGenerator, which empties its preview, and showSelection() then refreshes every readout and
 * the preview. Random and Same fill the preview and clear the shared generated-data text, so an
 * unconfirmed generation leaves nothing behind. Only OK writes confirmedData() into that text and
 * accepts. The text and the random generator are references held for the dialog's lifetime and
 * belong to the caller.
 */
#include "datageneratordialog.h"

#include "tools/objectnames.h"

#include "link/protocol.h"
#include "texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace qx7 {

namespace {

QLineEdit *readout(QWidget *parent, const char *name, const char *hint)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setToolTip(QString::fromUtf8(hint));
    edit->setMaximumWidth(50);
    return edit;
}

QSlider *slider(QWidget *parent, const char *name, const char *hint, int min, int max, int value)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setToolTip(QString::fromUtf8(hint));
    // The range is set before the value; otherwise the value would be clamped to the slider's
    // default range first.
    s->setRange(min, max);
    // This runs before the valueChanged connections exist, so it does not reach the generator. The
    // generator already holds the same value.
    s->setValue(value);
    return s;
}

} // namespace

DataGeneratorDialog::DataGeneratorDialog(QString &generatedData, QRandomGenerator &random,
                                         QWidget *parent)
    : QDialog(parent)
    , m_generatedData(generatedData)
    , m_random(random)
{
    setObjectName(toolsnames::kGeneratorDialog);
    setWindowTitle(QString::fromUtf8(toolstexts::kAssignTitle));

    // Starts from the generator's defaults, 'P' and a size of 10, so the slider and the generator
    // agree.
    m_characterSlider =
        slider(this, "CharacterSlider", toolstexts::kCharacterSliderHint,
               DataGenerator::kMinCharacter, DataGenerator::kMaxCharacter, m_generator.character());
    m_selectedCharacter = readout(this, "SelectedCharacter", toolstexts::kSelectedCharHint);
    m_selectedCode = readout(this, "SelectedCode", toolstexts::kSelectedCodeHint);
    m_sizeSlider = slider(this, "SizeSlider", toolstexts::kSizeSliderHint, 0,
                          DataGenerator::kMaxSize, m_generator.size());
    m_sizeHex = readout(this, "SizeHex", toolstexts::kSizeHexHint);
    m_sizeDecimal = readout(this, "SizeDecimal", toolstexts::kSizeDecimalHint);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QString::fromUtf8(toolstexts::kCharacterSlider), this), 0, 0, 1, 4);
    grid->addWidget(m_characterSlider, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QString::fromUtf8(toolstexts::kAsciiLabel), this), 2, 0);
    grid->addWidget(m_selectedCharacter, 2, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(toolstexts::kHexLabel), this), 2, 2);
    grid->addWidget(m_selectedCode, 2, 3);
    grid->addWidget(new QLabel(QString::fromUtf8(toolstexts::kSizeSlider), this), 3, 0, 1, 4);
    grid->addWidget(m_sizeSlider, 4, 0, 1, 4);
    grid->addWidget(m_sizeHex, 5, 1);
    grid->addWidget(m_sizeDecimal, 5, 3);

    auto *randomButton = new QPushButton(QString::fromUtf8(toolstexts::kRandomButton), this);
    randomButton->setObjectName(QStringLiteral("RandomButton"));
    randomButton->setToolTip(QString::fromUtf8(toolstexts::kRandomButtonHint));
    // The generate buttons are kept from being auto-default, so Enter goes to OK, the default
    // button.
    randomButton->setAutoDefault(false);
    connect(randomButton, &QPushButton::clicked, this, &DataGeneratorDialog::generateRandom);
    auto *same = new QPushButton(QString::fromUtf8(toolstexts::kSameButton), this);
    same->setObjectName(QStringLiteral("SameButton"));
    same->setToolTip(QString::fromUtf8(toolstexts::kSameButtonHint));
    same->setAutoDefault(false);
    connect(same, &QPushButton::clicked, this, &DataGeneratorDialog::generateSame);

    m_preview = new QLineEdit(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setReadOnly(true);
    m_preview->setToolTip(QString::fromUtf8(toolstexts::kPreviewHint));

    auto *ok = new QPushButton(QString::fromUtf8(toolstexts::kOk), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DataGeneratorDialog::confirm);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(randomButton);
    buttons->addWidget(same);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(m_preview);

    // Each move empties the generator's preview, so showSelection() blanks the preview field until
    // the next generation.
    connect(m_characterSlider, &QSlider::valueChanged, this, [this](int value) {
        m_generator.setCharacter(value);
        showSelection();
    });
    connect(m_sizeSlider, &QSlider::valueChanged, this, [this](int value) {
        m_generator.setSize(value);
        showSelection();
    });
    // Fills the readouts once at start; the preview is still empty here.
    showSelection();
}

QString DataGeneratorDialog::previewText() const
{
    return m_preview->text();
}

void DataGeneratorDialog::generateSame()
{
    m_generator.generateSame();
    m_preview->setText(QString::fromLatin1(m_generator.preview()));
    // Cleared so that closing the dialog without OK leaves no data, even after a generation.
    m_generatedData.clear();
}

void DataGeneratorDialog::generateRandom()
{
    m_generator.generateRandom(m_random);
    m_preview->setText(QString::fromLatin1(m_generator.preview()));
    m_generatedData.clear();
}

void DataGeneratorDialog::confirm()
{
    // After a slider move, or with size 0, the preview is empty and this writes the no-data text
    // instead of a block.
    m_generatedData = m_generator.confirmedData();
    accept();
}

void DataGeneratorDialog::showSelection()
{
    const int character = m_generator.character();
    // The value is shown as the character with that code point, so 1 to 255 stays within Latin-1.
    m_selectedCharacter->setText(QString(QChar(static_cast<char16_t>(character))));
    // Both the code and the size are shown as two hex digits.
    m_selectedCode->setText(QString::fromLatin1(hexByte(character)));
    m_sizeHex->setText(QString::fromLatin1(hexByte(m_generator.size())));
    m_sizeDecimal->setText(QString::number(m_generator.size()));
    m_preview->setText(QString::fromLatin1(m_generator.preview()));
}

} // namespace qx7
