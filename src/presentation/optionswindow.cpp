/*
 * A non-modal, stay-on-top options dialog with two pages: one of screen colours, and one of
 * frequency and time chart colours plus a clipboard image type. Each colour swatch is registered
 * under its store key in m_swatches. Clicking a swatch opens a colour dialog whose choice goes
 * into the ColorStore and is applied at once, while reset buttons write preset values for one
 * group. Swatches are repainted from the store's values, not from the dialog's. Save writes the
 * colours and image type to the settings file and hides the dialog only on success; OK just hides
 * it without saving.
 */
#include "optionswindow.h"

#include "link/uitext.h"

#include "coloroptions.h"
#include "colorswatch.h"
#include "texts.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qx7 {

namespace pt = presentationtexts;

namespace {

// caption is a text key passed through uiText. key names the colour in the store and also forms
// the swatch's object name.
struct SwatchRow
{
    const char *caption;
    const char *key;
};

constexpr SwatchRow kFrequencyRows[] = {
    {pt::kMainNormal, "c1Main"},       {pt::kMainOver, "c1Over"},
    {pt::kPeakNormal, "c1Peak"},       {pt::kGradientStart, "c1Start"},
    {pt::kGradientEnd, "c1End"},       {pt::kThresholdLine, "c1ThreLine"},
    {pt::kMainAnalysis, "c1AnaLine1"}, {pt::kPeakAnalysis, "c1AnaLine2"},
    {pt::kCentreLine, "c1CenterLine"},
};

constexpr SwatchRow kTimeRows[] = {
    {pt::kMainNormal, "c2Main"},        {pt::kMainOver, "c2Over"},
    {pt::kGradientStart, "c2Start"},    {pt::kGradientEnd, "c2End"},
    {pt::kThresholdLine, "c2ThreLine"}, {pt::kMainAnalysis, "c2AnaLine"},
    {pt::kCentreLine, "c2CenterLine"},  {pt::kPoint, "c2Point"},
    {pt::kBoundaryLine, "c2AreaLine"},
};

} // namespace

// m_imageType is created inside buildAirMonitorPage, so the pages must be built before the stored
// image type is checked at the end.
OptionsWindow::OptionsWindow(const QString &settingsPath, ColorStore store, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_settingsPath(settingsPath)
    , m_store(std::move(store))
{
    setObjectName(QStringLiteral("OptionForm"));
    setWindowTitle(uiText(pt::kOptionsCaption));
    setModal(false);

    auto *pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("OptionPages"));
    pages->addTab(buildConsolePage(), uiText(pt::kConsolePage));
    pages->addTab(buildAirMonitorPage(), uiText(pt::kAirMonitorPage));

    auto *save = new QPushButton(uiText(pt::kSave));
    save->setObjectName(QStringLiteral("SaveButton"));
    save->setToolTip(uiText(pt::kSaveHint));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &OptionsWindow::SaveOptions);
    auto *ok = new QPushButton(uiText(pt::kOk));
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Radio ids run from 0 in the order EMF, WMF, BMP. A stored type with no matching id leaves
    // every radio unchecked.
    const int type = readClipboardImageType(m_settingsPath);
    paintSwatches();
    if (QAbstractButton *item = m_imageType->button(type))
        item->setChecked(true);
}

QWidget *OptionsWindow::buildConsolePage()
{
    auto *page = new QWidget;
    auto *group = new QGroupBox(uiText(pt::kScreenColours));
    auto *grid = new QGridLayout(group);
    addSwatch(grid, 0, pt::kFontColour, "Font");
    addSwatch(grid, 1, pt::kBackColour, "Back");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget *OptionsWindow::buildAirMonitorPage()
{
    auto *page = new QWidget;
    // Rows are numbered from 0, and the reset button goes in the row after the last swatch,
    // spanning both columns and aligned right.
    auto makeGroup = [this](const char *title, const auto &rows, const char *resetName,
                            void (OptionsWindow::*reset)()) {
        auto *group = new QGroupBox(uiText(title));
        auto *grid = new QGridLayout(group);
        int row = 0;
        for (const SwatchRow &r : rows)
            addSwatch(grid, row++, r.caption, r.key);
        auto *button = new QPushButton(uiText(pt::kReset));
        button->setObjectName(QString::fromLatin1(resetName));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, reset);
        grid->addWidget(button, row, 0, 1, 2, Qt::AlignRight);
        return group;
    };
    auto *groups = new QHBoxLayout;
    groups->addWidget(makeGroup(pt::kFrequencyColours, kFrequencyRows, "FrequencyResetButton",
                                &OptionsWindow::ResetFrequencyColours));
    groups->addWidget(makeGroup(pt::kTimeColours, kTimeRows, "TimeResetButton",
                                &OptionsWindow::ResetTimeColours));

    auto *typeGroup = new QGroupBox(uiText(pt::kClipboardImageType));
    typeGroup->setObjectName(QStringLiteral("ClipboardImageTypeGroup"));
    auto *typeLayout = new QHBoxLayout(typeGroup);
    m_imageType = new QButtonGroup(this);
    int id = 0;
    for (const char *item : {pt::kEmf, pt::kWmf, pt::kBmp}) {
        auto *radio = new QRadioButton(uiText(item));
        m_imageType->addButton(radio, id++);
        typeLayout->addWidget(radio);
    }

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(groups);
    layout->addWidget(typeGroup);
    return page;
}

void OptionsWindow::addSwatch(QGridLayout *grid, int row, const char *caption, const char *key)
{
    const QString name = QString::fromLatin1(key);
    auto *swatch = new ColorSwatch;
    swatch->setObjectName(QStringLiteral("Swatch_") + name);
    swatch->setAccessibleName(uiText(caption));
    // The key is captured by value, so each swatch opens the picker for its own colour.
    connect(swatch, &ColorSwatch::clicked, this, [this, name] { PickColour(name); });
    grid->addWidget(swatch, row, 0);
    auto *label = new QLabel(uiText(caption));
    label->setBuddy(swatch);
    grid->addWidget(label, row, 1);
    // Later lookups by key reach only the last swatch added under that key.
    m_swatches[name] = swatch;
}

int OptionsWindow::clipboardImageType() const
{
    // checkedId is −1 when no radio is checked, which becomes 0, the first type.
    return std::max(0, m_imageType->checkedId());
}

ColorSwatch *OptionsWindow::swatch(const QString &key) const
{
    const auto it = m_swatches.find(key);
    return it == m_swatches.end() ? nullptr : it->second;
}

void OptionsWindow::paintSwatches()
{
    for (const auto &[key, swatch] : m_swatches)
        swatch->setColor(colorFromBgrValue(m_store.get(key)));
}

void OptionsWindow::PickColour(const QString &key)
{
    // An unknown key does nothing. The chosen colour is stored as a BGR value and the swatch is
    // repainted from what the store then holds. apply runs even when the dialog is cancelled.
    ColorSwatch *patch = swatch(key);
    if (!patch)
        return;
    QColorDialog dialog(patch->color(), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid()) {
        m_store.set(key, bgrValueFromColor(dialog.selectedColor()));
        patch->setColor(colorFromBgrValue(m_store.get(key)));
    }
    m_store.apply();
}

void OptionsWindow::ResetFrequencyColours()
{
    // Each preset is written into the store, then every swatch is repainted from the store before
    // the change is applied.
    for (const ColorReset &c : kFrequencyResets)
        m_store.set(QString::fromLatin1(c.key), c.value);
    paintSwatches();
    m_store.apply();
}

void OptionsWindow::ResetTimeColours()
{
    for (const ColorReset &c : kTimeResets)
        m_store.set(QString::fromLatin1(c.key), c.value);
    paintSwatches();
    m_store.apply();
}

void OptionsWindow::SaveOptions()
{
    // Any status other than Ok shows a warning and leaves the dialog open, so saving can be tried
    // again.
    if (saveColorOptions(m_settingsPath, m_store.get, clipboardImageType()) !=
        SettingsFile::Status::Ok) {
        QMessageBox::warning(this, windowTitle(), uiText(pt::kNotSaved));
        return;
    }
    hide();
}

} // namespace qx7
