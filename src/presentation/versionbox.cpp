/*
 * Builds a fixed-size, non-modal, stay-on-top dialog. It holds eight numbered labels, a picture, a
 * clickable address, a drawn emblem, and an OK button that only hides the dialog. The constructor
 * creates and lays out every widget first, because FillVersionBox then writes into m_labels,
 * m_picture and m_url. The texts, picture and address come from HelpResource::read on the settings
 * file. The version text passed in always ends up in label 7.
 */
#include "versionbox.h"

#include "presentation/objectnames.h"

#include "helpresource.h"
#include "presentationlog.h"
#include "texts.h"
#include "urllabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx7 {

namespace pt = presentationtexts;

namespace {

// The picture label is fixed to this size, and the loaded picture is scaled down or up to fit
// inside it with its aspect ratio kept.
constexpr QSize kPictureSize{64, 64};

/// The box's own small emblem: an antenna sending waves.
QPixmap emblem()
{
    // The emblem is drawn on a transparent 32×32 pixmap. A mast runs from (16,30) up to (16,12),
    // and two legs meet it at (16,18).
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 64, 160), 2));
    painter.drawLine(16, 30, 16, 12);
    painter.drawLine(10, 30, 16, 18);
    painter.drawLine(22, 30, 16, 18);
    // The arcs have radii 5, 9 and 13 and are centred on the mast top at (16,12). Qt measures
    // angles in sixteenths of a degree, so each arc runs from 30° to 150°, over the upper side.
    for (int r : {5, 9, 13})
        painter.drawArc(QRectF(16 - r, 12 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    return pixmap;
}

} // namespace

VersionBox::VersionBox(const QString &settingsPath, const QString &programFolder,
                       const TVersion &version, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("VersionBox"));
    setWindowTitle(QString::fromUtf8(pt::kVersionCaption));
    // Because the box is non-modal, the rest of the program keeps taking input while it is shown.
    setModal(false);

    // The numbers 1 to 8 are used directly as array indices, matching the names HelpLabel1 to
    // HelpLabel8. Index 0 is never filled.
    for (int i = 1; i <= 8; ++i) {
        m_labels[std::size_t(i)] = new QLabel;
        m_labels[std::size_t(i)]->setObjectName(QStringLiteral("HelpLabel%1").arg(i));
    }
    m_labels[1]->setText(QString::fromUtf8(pt::kLabel1Design));
    m_labels[5]->setText(QString::fromUtf8(pt::kLabel5Design));
    m_labels[7]->setText(QString::fromUtf8(pt::kLabel7Design));

    auto *upper = new QFrame;
    upper->setObjectName(QStringLiteral("UpperPanel"));
    upper->setAutoFillBackground(true);
    QPalette sky = upper->palette();
    sky.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    upper->setPalette(sky);
    m_picture = new QLabel;
    m_picture->setObjectName(presentationnames::kHelpPicture);
    m_picture->setFixedSize(kPictureSize);
    m_picture->setAlignment(Qt::AlignCenter);
    auto *upperText = new QVBoxLayout;
    // Labels 1 to 3 stand beside the picture in the coloured upper panel. Labels 4 to 8 go below
    // it.
    for (int i = 1; i <= 3; ++i)
        upperText->addWidget(m_labels[std::size_t(i)]);
    auto *upperLayout = new QHBoxLayout(upper);
    upperLayout->addWidget(m_picture);
    upperLayout->addLayout(upperText, 1);

    m_url = new UrlLabel;
    m_url->setObjectName(QStringLiteral("HelpURL"));
    m_url->setToolTip(QString::fromUtf8(pt::kUrlHint));
    auto *builtIn = new QLabel;
    builtIn->setPixmap(emblem());
    auto *ok = new QPushButton(QString::fromUtf8(pt::kVersionOk));
    ok->setObjectName(QStringLiteral("OkButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    for (int i = 4; i <= 8; ++i)
        layout->addWidget(m_labels[std::size_t(i)], 0, Qt::AlignHCenter);
    layout->addWidget(m_url, 0, Qt::AlignHCenter);
    layout->addWidget(builtIn, 0, Qt::AlignHCenter);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // SetFixedSize makes the dialog always take its layout's size hint. It therefore fits longer
    // texts from the settings file and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This must run after the widgets exist, since it writes into them.
    FillVersionBox(settingsPath, programFolder, version);
}

QLabel *VersionBox::label(int number) const
{
    // Returns null outside 1 to 8, so the unused slot 0 is never handed out.
    return number >= 1 && number <= 8 ? m_labels[std::size_t(number)] : nullptr;
}

void VersionBox::FillVersionBox(const QString &settingsPath, const QString &programFolder,
                                const TVersion &version)
{
    const HelpResource help = HelpResource::read(settingsPath);
    // A picture that cannot be shown leaves its place empty; the box is still useful.
    const QString picturePath = programFolder + help.image;
    QImageReader reader(picturePath);
    const QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcPresentation) << "version box picture" << picturePath
                                  << "not shown:" << reader.errorString();
    } else {
        m_picture->setPixmap(QPixmap::fromImage(
            image.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // Maps the settings file's label texts, in order, to labels 1, 2, 3, 4, 5, 6 and 8, skipping
    // 7, which holds the version. For example, three texts fill labels 1 to 3 and leave the others
    // as they were.
    constexpr int kNumbers[] = {1, 2, 3, 4, 5, 6, 8};
    for (std::size_t i = 0; i < help.labels.size(); ++i)
        m_labels[std::size_t(kNumbers[i])]->setText(help.labels[i]);
    m_url->setAddress(help.url);
    // A default TVersion has empty text, which leaves label 7 blank and replaces its design
    // default.
    m_labels[7]->setText(version.StringVersion);
}

} // namespace qx7
