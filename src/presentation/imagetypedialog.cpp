/*
 * Builds a fixed-size, always-on-top dialog with one radio button for each entry of kImageFormats
 * and an OK button. Button ids are the ImageFormat values, so selected() and select() convert
 * directly between the checked button and the format. done() is overridden so that every way of
 * closing reports Accepted.
 */
#include "imagetypedialog.h"

#include "texts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qx7 {

namespace {
constexpr int kColumns = 4;
}

ImageTypeDialog::ImageTypeDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ImageTypeDialog"));
    setWindowTitle(QString::fromUtf8(presentationtexts::kImageTypeCaption));
    auto *group = new QGroupBox(QString::fromUtf8(presentationtexts::kImageTypeGroup));
    auto *grid = new QGridLayout(group);
    m_group = new QButtonGroup(this);
    for (const ImageFormatInfo &info : kImageFormats) {
        const int id = static_cast<int>(info.format);
        auto *radio = new QRadioButton(QString::fromLatin1(info.choice));
        m_group->addButton(radio, id);
        // Four buttons per row: id 5 (Svg) goes to row 1, column 1.
        grid->addWidget(radio, id / kColumns, id % kColumns);
    }
    // The first format (Emf) starts checked, so there is always a checked button from the start.
    m_group->button(0)->setChecked(true);
    auto *ok = new QPushButton(QString::fromUtf8(presentationtexts::kImageTypeOk));
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ImageFormat ImageTypeDialog::selected() const
{
    // checkedId is -1 when no button is checked, and the clamp maps that to the first format.
    return static_cast<ImageFormat>(std::max(0, m_group->checkedId()));
}

void ImageTypeDialog::select(ImageFormat format)
{
    m_group->button(static_cast<int>(format))->setChecked(true);
}

void ImageTypeDialog::done(int)
{
    // Any result, whether from Escape, the title bar's close button or OK, becomes Accepted. A
    // caller's exec therefore always reports acceptance and reads selected().
    QDialog::done(Accepted);
}

} // namespace qx7
