/*
 * Builds a parentless notice that beeps when it is constructed and shows a destination line built
 * from the region, four fixed text lines and a default OK button. Showing it disables the main
 * window, which is held through a QPointer. OK shows and re-enables that window, emits
 * acknowledged() and then accepts.
 */
#include "cautiondialog.h"

#include "widgets/warningbeep.h"

#include "texts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx7 {

CautionDialog::CautionDialog(const QString &region, QWidget *mainWindow)
    : QDialog(nullptr)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("CautionDialog"));
    setWindowTitle(QString::fromUtf8(mainwindowtexts::kCautionCaption));
    warningBeep();

    m_destination = new QLabel(QString::fromUtf8(mainwindowtexts::kCautionDestination) + region);
    m_destination->setObjectName(QStringLiteral("DestinationLabel"));
    auto *ok = new QPushButton(QString::fromUtf8(mainwindowtexts::kCautionOk));
    ok->setObjectName(QStringLiteral("CautionOkButton"));
    ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_destination);
    for (const char *line : {mainwindowtexts::kCautionLine1, mainwindowtexts::kCautionLine2,
                             mainwindowtexts::kCautionLine3, mainwindowtexts::kCautionLine4})
        layout->addWidget(new QLabel(QString::fromUtf8(line)));
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    connect(ok, &QPushButton::clicked, this, &CautionDialog::acknowledge);
}

QString CautionDialog::destinationLine() const
{
    // Returns the label built in the constructor: the destination prefix text followed by the
    // region passed in.
    return m_destination->text();
}

void CautionDialog::showEvent(QShowEvent *event)
{
    // The QPointer becomes null once the main window is destroyed, so this step and the one in
    // acknowledge() are skipped instead of touching a deleted widget.
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
    QDialog::showEvent(event);
}

void CautionDialog::acknowledge()
{
    if (m_mainWindow) {
        m_mainWindow->show();
        m_mainWindow->setEnabled(true);
    }
    // The signal goes out while the main window is already enabled and before accept() closes the
    // dialog.
    emit acknowledged();
    accept();
}

} // namespace qx7
